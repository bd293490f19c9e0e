/*
 * Gives the wall-clock time, from the system clock or from a fixed moment when one is set.
 */
#include "engine/core/clock.h"

namespace engine {

WallClock::TimePoint WallClock::Now() const {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::tm WallClock::LocalNow() const {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void WallClock::Advance(std::chrono::seconds by) {
    // Advancing a running clock also fixes it, so it then stands still at the new moment.
    fixed_ = Now() + by;
}

}  // namespace engine
