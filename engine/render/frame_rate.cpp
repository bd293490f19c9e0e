/*
 * Queues the time of each shown frame and drops those at least one second older than the newest,
 * leaving the queue's length as the rate.
 */
#include "engine/render/frame_rate.h"

namespace engine {

std::deque<double>& FrameRate::Shown() {
    static std::deque<double> shown;
    return shown;
}

void FrameRate::FrameShown(double realSeconds) {
    auto& shown = Shown();
    shown.push_back(realSeconds);
    while (!shown.empty() && shown.front() <= realSeconds - 1.0) shown.pop_front();
}

int FrameRate::LastSecond() { return static_cast<int>(Shown().size()); }

void FrameRate::Reset() { Shown().clear(); }

}  // namespace engine
