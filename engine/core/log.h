#pragma once
#include <sstream>
#include <string>

namespace engine {

// Development log lines: on by default in a debug build, or turned on with --dev; silent otherwise.
class Log {
public:
    static bool DevEnabled();
    static void SetDevEnabled(bool enabled);
    static void WriteDev(const std::string& line);
    static void Error(const std::string& line);

    // The last lines written (development lines and errors), oldest first, kept in fixed
    // memory so a crash report can read them from a signal handler. Long lines are cut.
    static constexpr int kRecentLines = 200;
    static constexpr int kRecentLineBytes = 240;
    // Calls `each(text, length, context)` for every kept line; safe inside a signal handler.
    static void ForEachRecent(void (*each)(const char* text, int length, void* context), void* context);
};

template <class... Args>
void DevLog(const Args&... args) {
    if (!Log::DevEnabled()) return;
    std::ostringstream out;
    (out << ... << args);
    Log::WriteDev(out.str());
}

}  // namespace engine
