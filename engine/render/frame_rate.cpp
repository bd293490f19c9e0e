/*
 * Keeps one process-wide record of when frames were shown and turns it into a rolling count and
 * interval statistics. FrameShown feeds both a window of timestamps and a list of intervals;
 * TakeTimes drains that list, so a reading covers just the intervals added since the one before.
 */
#include "engine/render/frame_rate.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>

namespace engine {

namespace {
double ProcessorMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
double SteadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameRate::Record& FrameRate::Shown() {
    static Record record;
    return record;
}

void FrameRate::FrameShown(double realSeconds) {
    Record& r = Shown();
    r.lastSecond.push_back(realSeconds);
    while (!r.lastSecond.empty() && r.lastSecond.front() <= realSeconds - 1.0) r.lastSecond.pop_front();
    // The first frame has no predecessor to measure from, so n frames give n - 1 intervals.
    if (r.lastShown >= 0) r.intervals.push_back((realSeconds - r.lastShown) * 1000.0);
    if (r.firstFrameMs == 0 && r.launched >= 0) r.firstFrameMs = SteadyMs() - r.launched;
    r.lastShown = realSeconds;
}

int FrameRate::LastSecond() { return static_cast<int>(Shown().lastSecond.size()); }

FrameRate::Times FrameRate::TakeTimes() {
    std::vector<double> ms = std::move(Shown().intervals);
    Shown().intervals.clear();
    const double cpu = ProcessorMs();
    const double cpuSpent = cpu - Shown().cpuAtStart;
    Shown().cpuAtStart = cpu;
    Times t;
    t.frames = static_cast<int>(ms.size());
    if (ms.empty()) return t;
    t.cpuMs = cpuSpent / static_cast<double>(ms.size());
    const double total = std::accumulate(ms.begin(), ms.end(), 0.0);
    std::sort(ms.begin(), ms.end());
    // The index is clamped to the last element: of 200 sorted intervals, share 0.99 picks index
    // 198, and a single interval answers for every share.
    const auto at = [&ms](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    t.fps = total > 0 ? 1000.0 * static_cast<double>(ms.size()) / total : 0;
    t.medianMs = at(0.5);
    t.p99Ms = at(0.99);
    t.worstMs = ms.back();
    return t;
}

void FrameRate::MarkLaunch() { Shown().launched = SteadyMs(); }

double FrameRate::FirstFrameMs() { return Shown().firstFrameMs; }

// Launch and first-frame times happen once per process, so they are carried across the wipe.
void FrameRate::Reset() {
    const double launched = Shown().launched, first = Shown().firstFrameMs;
    Shown() = {};
    Shown().launched = launched;
    Shown().firstFrameMs = first;
}

}  // namespace engine
