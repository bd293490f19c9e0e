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
