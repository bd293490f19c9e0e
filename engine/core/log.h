#pragma once
#include <sstream>
#include <string>

namespace engine {

// Development log lines: written only in development builds, and only while enabled.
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
#ifdef QUORRIN_DEV
    if (!Log::DevEnabled()) return;
    std::ostringstream out;
    (out << ... << args);
    Log::WriteDev(out.str());
#else
    ((void)args, ...);
#endif
}

}  // namespace engine
