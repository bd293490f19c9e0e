/*
 * Keeps a few time-stamped copies of the save file and of the world record beside it, and can put
 * one back. Take writes a pair under one stamp and then trims the old ones; NewestReadable goes
 * through List from the newest, and Restore writes a copy over the live files. The stamp in the
 * file name is the only index, so the folder is read anew for each listing.
 */
#include "game/save/save_copies.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/durable_file.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_file_error.h"
#include "game/save/world_record_file.h"

namespace quorrin {

namespace {

constexpr std::string_view kInfix = ".copy-";

std::filesystem::path CopyPath(const std::filesystem::path& file, long long seconds) {
    return file.parent_path() / (file.filename().string() + std::string(kInfix) + std::to_string(seconds));
}

// The seconds in a copy's name, or -1 for a name that is not a copy of `file`.
long long StampOf(const std::string& name, const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kInfix);
    // At most 18 digits are taken, which fit a long long, so stoll below cannot overflow. For the
    // file "a.dat", "a.dat.copy-250" gives 250, while "a.dat.copy-" and "a.dat.copy-2x" give -1.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 18 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) return -1;
    return std::stoll(name.substr(prefix.size()));
}

std::vector<long long> Stamps(const std::filesystem::path& file) {
    std::vector<long long> stamps;
    std::error_code error;
    std::filesystem::directory_iterator entries(file.parent_path(), error);
    if (error) return stamps;
    for (const auto& entry : entries) {
        const long long stamp = StampOf(entry.path().filename().string(), file);
        if (stamp >= 0 && entry.is_regular_file(error) && !error) stamps.push_back(stamp);
    }
    // Newest first: Take's trimming and NewestReadable rely on this order.
    std::sort(stamps.rbegin(), stamps.rend());
    return stamps;
}

long long Seconds(SaveCopies::Clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

void Remove(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::vector<SaveCopies::Copy> SaveCopies::List(const std::filesystem::path& saveFile) {
    const auto world = WorldRecordFile::BesideSave(saveFile);
    std::vector<Copy> copies;
    for (long long stamp : Stamps(saveFile))
        copies.push_back({CopyPath(saveFile, stamp), CopyPath(world, stamp), Clock::time_point(std::chrono::seconds(stamp))});
    return copies;
}

// The save is read and written out again, not copied as bytes, so a missing or unreadable one
// makes no copy and pushes no older copy out. Only the reads are caught here; an error from a
// write goes to the caller.
bool SaveCopies::Take(const std::filesystem::path& saveFile, Clock::time_point now) {
    std::unique_ptr<GlobalSaveData> record;
    try {
        record = BinaryDataSaver::ReadFile(saveFile);
    } catch (const SaveFileError&) {
        return false;
    }
    if (!record) return false;
    const auto worldFile = WorldRecordFile::BesideSave(saveFile);
    std::optional<WorldRecord> world;
    try {
        if (auto read = WorldRecordFile::Read(worldFile)) world = std::move(read->record);
    } catch (const SaveFileError&) {
        // A world record that does not read back is not copied; the copy has a fresh world.
    }
    // Stamps are whole seconds, so a second copy within the same second replaces the first. If it
    // has no world, the earlier world is removed, or it would be paired with the wrong save.
    const long long stamp = Seconds(now);
    // The world goes first: a copy counts once its save is there, and then its world is whole.
    if (world)
        WorldRecordFile::Write(CopyPath(worldFile, stamp), *world);
    else
        Remove(CopyPath(worldFile, stamp));
    BinaryDataSaver::WriteFile(CopyPath(saveFile, stamp), *record);

    // Listed after the write, so the new copy counts towards the limit: with four stamps and three
    // kept, index 3, the oldest, goes.
    const std::vector<long long> stamps = Stamps(saveFile);
    for (std::size_t i = Kept; i < stamps.size(); ++i) {
        Remove(CopyPath(saveFile, stamps[i]));
        Remove(CopyPath(worldFile, stamps[i]));
    }
    // A world copy whose save never made it (a kill in between) goes too.
    for (long long stamp : Stamps(worldFile))
        if (std::find(stamps.begin(), stamps.end(), stamp) == stamps.end()) Remove(CopyPath(worldFile, stamp));
    return true;
}

std::optional<SaveCopies::Read> SaveCopies::ReadCopy(const Copy& copy) {
    Read read{copy, nullptr, std::nullopt};
    try {
        read.record = BinaryDataSaver::ReadFile(copy.save);
    } catch (const SaveFileError&) {
        return std::nullopt;
    }
    if (!read.record) return std::nullopt;
    // The save decides whether there is a copy at all; a world that is missing or unreadable just
    // leaves world empty, which Restore takes as none.
    try {
        if (auto world = WorldRecordFile::Read(copy.world)) read.world = std::move(world->record);
    } catch (const SaveFileError&) {
    }
    return read;
}

std::optional<SaveCopies::Read> SaveCopies::NewestReadable(const std::filesystem::path& saveFile) {
    // The game keeps three; a folder full of names shaped like copies is not read end to end.
    std::size_t tried = 0;
    for (const Copy& copy : List(saveFile)) {
        if (++tried > MaxTried) break;
        if (auto read = ReadCopy(copy)) return read;
    }
    return std::nullopt;
}

void SaveCopies::Restore(const Read& copy, const std::filesystem::path& saveFile) {
    // The record must not be null, which ReadCopy sees to. A copy without a world removes the live
    // one below, so that the restored save does not meet a world from later play.
    BinaryDataSaver::WriteFile(saveFile, *copy.record);
    const auto worldFile = WorldRecordFile::BesideSave(saveFile);
    if (copy.world)
        WorldRecordFile::Write(worldFile, *copy.world);
    else
        Remove(worldFile);
}

int SaveCopies::RemoveLeftovers(const std::filesystem::path& saveFile) {
    const auto worldFile = WorldRecordFile::BesideSave(saveFile);
    std::error_code error;
    std::filesystem::directory_iterator entries(saveFile.parent_path(), error);
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The target's name stands between a leading dot and the last ".partial-":
        // ".a.dat.copy-250.partial-7" gives "a.dat.copy-250".
        const auto partial = name.rfind(".partial-");
        if (name.empty() || name[0] != '.' || partial == std::string::npos || partial < 1) continue;
        const std::string target = name.substr(1, partial - 1);
        // Only leftovers of copies get past this. One for the save itself has the target "a.dat",
        // which bears no stamp, and stays.
        if (StampOf(target, saveFile) < 0 && StampOf(target, worldFile) < 0) continue;
        if (!engine::IsTemporaryNameFor(name, target) || !entry.is_regular_file(error) || error) continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

}  // namespace quorrin
