/*
 * Loads and stores the world record's file, turning the engine's file and JSON errors into
 * SaveFileError so that callers handle one type. Reading goes from bounded bytes to parsed JSON to
 * WorldRecordFromJson; writing runs the other way and ends in a durable replace.
 */
#include "game/save/world_record_file.h"

#include <string>
#include <string_view>

#include "engine/core/durable_file.h"
#include "engine/core/json_text.h"
#include "game/save/save_file_error.h"

namespace quorrin {

namespace {
// A record is five lists of flat entries: three levels, with room to spare.
constexpr engine::JsonLimits kLimits{8, 1u << 16};
}  // namespace

std::filesystem::path WorldRecordFile::BesideSave(const std::filesystem::path& saveFile) {
    std::filesystem::path path = saveFile;
    // Replaces just the last extension, so quorrin.dat gives quorrin.world.json. A name ending in
    // .dat.copy-5 would give .dat.world.json, the same for each copy number.
    path.replace_extension(".world.json");
    return path;
}

std::optional<WorldRecordRead> WorldRecordFile::Read(const std::filesystem::path& path) {
    engine::BoundedRead file;
    try {
        file = engine::ReadFileBounded(path, MaxBytes);
    } catch (const engine::FileReadError& e) {
        throw SaveFileError(SaveFileError::Kind::Unreadable, e.what(), e.Reason());
    }
    switch (file.outcome) {
        case engine::BoundedRead::Outcome::Missing: return std::nullopt;
        case engine::BoundedRead::Outcome::NotAFile: throw SaveFileError(path.string() + ": not a regular file");
        case engine::BoundedRead::Outcome::TooLarge:
            throw SaveFileError(path.string() + ": " + std::to_string(file.size) + " bytes, more than a world record holds (" +
                                std::to_string(MaxBytes) + ")");
        case engine::BoundedRead::Outcome::Read: break;
    }
    // A view into file.bytes, not a copy, so `file` must outlive the parsing below.
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    try {
        return WorldRecordFromJson(engine::ParseJsonText(text, kLimits));
    } catch (const engine::JsonTextError& e) {
        throw SaveFileError(path.string() + ": " + e.what());
    } catch (const SaveFileError& e) {
        // WorldRecordFromJson does not know the path, so it is added here with the kind kept. The
        // throws in the switch lie outside this try and name the path themselves.
        throw SaveFileError::InFile(path.string(), e);
    }
}

void WorldRecordFile::Write(const std::filesystem::path& path, const WorldRecord& record) {
    const std::string text = engine::ToJsonText(WorldRecordToJson(record)) + "\n";
    try {
        engine::ReplaceFileDurably(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const engine::FileWriteError& e) {
        throw SaveFileError(SaveFileError::Kind::Unwritable, e.what(), e.Reason());
    }
}

}  // namespace quorrin
