#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/save/save_records.h"
#include "game/save/world_record.h"

namespace quorrin {

// The last good saves, kept beside the live one: quorrin.dat.copy-<seconds since 1970> holds a
// save as it was when the copy was taken, and quorrin.world.json.copy-<the same> its world
// record (when there was one). A copy is only ever taken of a save that reads back, and only
// copies that read back are offered or restored.
class SaveCopies {
public:
    static constexpr std::size_t Kept = 3;
    // At most this many copies are read when looking for one that reads back.
    static constexpr std::size_t MaxTried = 16;
    using Clock = std::chrono::system_clock;

    struct Copy {
        std::filesystem::path save;
        std::filesystem::path world;  // may not exist: the copy then has a fresh world
        Clock::time_point taken;
    };

    // The copies of `saveFile`, newest first: only files named exactly as copies are.
    static std::vector<Copy> List(const std::filesystem::path& saveFile);

    // Copies the save as it is on disk now (and its world record) under the time `now`, then
    // lets go of all but the newest `Kept` copies. False when the save does not read back (no copy
    // is taken of it). Throws SaveFileError (Unwritable) when a copy cannot be written.
    static bool Take(const std::filesystem::path& saveFile, Clock::time_point now);

    // A copy read back: the record and, when it had a readable one, its world.
    struct Read {
        Copy copy;
        std::unique_ptr<GlobalSaveData> record;
        std::optional<WorldRecord> world;
    };
    // The copy as it reads back; nothing when its save does not.
    static std::optional<Read> ReadCopy(const Copy& copy);
    // The newest copy whose save reads back; damaged copies are skipped.
    static std::optional<Read> NewestReadable(const std::filesystem::path& saveFile);

    // Puts a copy read back in place of the live save and world record (each replaced durably;
    // a copy with no world removes the live world record). Throws SaveFileError (Unwritable).
    static void Restore(const Read& copy, const std::filesystem::path& saveFile);

    // Removes the temporary files interrupted copies left behind; returns how many.
    static int RemoveLeftovers(const std::filesystem::path& saveFile);
};

}  // namespace quorrin
