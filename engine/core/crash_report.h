#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// A short report of an unexpected fault, for the people who make the game: the version, the
// random seed, the last development log lines and the stack, written to a new file
// `crash-YYYYMMDD-HHMMSS.txt` in a folder chosen up front. Armed, it catches the fatal signals
// (segmentation fault, bus error, illegal instruction, arithmetic fault, abort) and exceptions
// that nothing caught. It writes nothing else: no save, no settings, so the files on disk stay
// as the last good frame left them. After the report the process ends as the fault would have
// ended it.
class CrashReport {
public:
    // Told the report's path once it is written (to show the player where it went). It runs
    // in the fault's aftermath: it must not count on the game's state.
    using Notify = void (*)(const char* reportPath);

    static void Arm(const std::filesystem::path& folder, const std::string& version, std::uint64_t seed,
                    Notify notify = nullptr);
    static void Disarm();
    static bool Armed();

    // Writes a report now (also what the handlers do); returns its path, empty when the file
    // could not be made. `fault` is one line: what went wrong.
    static std::string Write(const char* fault);
};

}  // namespace engine
