#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>

#include "game/save/world_record.h"

namespace quorrin {

// The world record's file, beside the save it belongs to: quorrin.dat keeps its world in
// quorrin.world.json. Written like the save (a whole new file renamed over the old one), read
// with a bound on its size decided before anything is read.
class WorldRecordFile {
public:
    // An honest record is a few kilobytes; anything past this is not one.
    static constexpr std::size_t MaxBytes = 256 * 1024;

    static std::filesystem::path BesideSave(const std::filesystem::path& saveFile);

    // Nothing when there is no file. Throws SaveFileError: Damaged when the file is not a world
    // record (too large, not a regular file, not JSON, nested too deep, not an object),
    // Unreadable when the system would not hand it over.
    static std::optional<WorldRecordRead> Read(const std::filesystem::path& path);
    // Throws SaveFileError (Unwritable); the old file stays as it was.
    static void Write(const std::filesystem::path& path, const WorldRecord& record);
};

}  // namespace quorrin
