/*
 * Sends log lines to the console streams and copies each into a ring of fixed slots that can be
 * read back later. A flag gates development lines, but callers test it: WriteDev itself writes
 * regardless. LogSummary gathers lines until it is flushed and passes the result to the same two
 * writers.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iostream>

namespace engine {

namespace {
#ifdef QUORRIN_DEV
bool devEnabled = true;
#else
bool devEnabled = false;
#endif
// Fixed memory, never freed or grown, so a signal handler may read it whatever went wrong.
struct RecentLine {
    char text[Log::kRecentLineBytes];
    int length;
};
RecentLine recent[Log::kRecentLines];
std::atomic<unsigned> written{0};

void Keep(const char* tag, const std::string& line) {
    unsigned slot = written.load(std::memory_order_relaxed) % Log::kRecentLines;
    RecentLine& kept = recent[slot];
    int tagLength = static_cast<int>(std::strlen(tag));
    int room = Log::kRecentLineBytes - tagLength;
    // The tag uses up part of the slot: "[dev] " takes 6 of the 240 bytes and leaves 234. No
    // terminator is stored, so readers must go by the length.
    int length = std::min(static_cast<int>(line.size()), room);
    std::memcpy(kept.text, tag, static_cast<std::size_t>(tagLength));
    std::memcpy(kept.text + tagLength, line.data(), static_cast<std::size_t>(length));
    kept.length = tagLength + length;
    // Counted last, with release order, so a reader that acquires the new count also sees this
    // line's text and length.
    written.store(written.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}
}  // namespace

void Log::ForEachRecent(void (*each)(const char*, int, void*), void* context) {
    unsigned total = written.load(std::memory_order_acquire);
    unsigned count = total < static_cast<unsigned>(kRecentLines) ? total : static_cast<unsigned>(kRecentLines);
    // After 250 lines this runs from 50 to 249: slots 50 to 199, then 0 to 49.
    for (unsigned i = total - count; i < total; ++i) {
        const RecentLine& line = recent[i % kRecentLines];
        each(line.text, line.length, context);
    }
}

bool Log::DevEnabled() { return devEnabled; }

void Log::SetDevEnabled(bool enabled) { devEnabled = enabled; }

void Log::WriteDev(const std::string& line) {
    Keep("[dev] ", line);
    std::clog << "[dev] " << line << '\n';
}

void Log::Error(const std::string& line) {
    Keep("[error] ", line);
    std::cerr << line << '\n';
}

void LogSummary::Add(const std::string& line) {
    if (count_++ < kInFull) first_.push_back(line);
}

void LogSummary::Flush() {
    if (count_ <= kInFull) {
        for (const auto& line : first_) Write(line);
    } else {
        // Seven lines become the first one plus "(and 6 more like it)".
        Write(first_.front() + " (and " + std::to_string(count_ - 1) + " more like it)");
    }
    first_.clear();
    count_ = 0;
}

void LogSummary::Write(const std::string& line) const {
    if (!development_) Log::Error(line);
    else if (Log::DevEnabled()) Log::WriteDev(line);
}

}  // namespace engine
