#pragma once
#include <sstream>
#include <string>
#include <vector>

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

// Faults found in a batch (the lines of a saved list), told in few lines however many there
// are: a handful each in full, and more than that as one line, the first with how many followed.
class LogSummary {
public:
    static constexpr std::size_t kInFull = 5;
    // A development summary is made of development lines, silent unless those are on.
    explicit LogSummary(bool development = false) : development_(development) {}
    void Add(const std::string& line);
    std::size_t Count() const { return count_; }
    // Writes what there is to say and starts over.
    void Flush();

private:
    void Write(const std::string& line) const;
    bool development_;
    std::vector<std::string> first_;
    std::size_t count_ = 0;
};

template <class... Args>
void DevLog(const Args&... args) {
    if (!Log::DevEnabled()) return;
    std::ostringstream out;
    (out << ... << args);
    Log::WriteDev(out.str());
}

}  // namespace engine
