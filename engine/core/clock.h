#pragma once
#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

// Scaled game time: stands still while the time scale is 0.
struct GameClock {
    double time = 0;        // seconds since the scene started
    float deltaTime = 0;    // seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // At most this many fixed steps run in one frame. A frame that would need more advances
    // game time by only that many steps: a slow machine sees the game run slow instead of
    // spending ever longer frames catching up.
    int maxFixedStepsPerFrame = 4;
};

// Unscaled real time, for interface motion that plays while game time stands still.
struct RealClock {
    double time = 0;
    float deltaTime = 0;
};

// The wall clock: local date and time. Tests fix it to a chosen moment.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const;
    std::tm LocalNow() const;
    void Fix(TimePoint moment) { fixed_ = moment; }
    void Advance(std::chrono::seconds by);
    void Release() { fixed_.reset(); }
    bool IsFixed() const { return fixed_.has_value(); }

private:
    std::optional<TimePoint> fixed_;
};

struct Clocks {
    GameClock game;
    RealClock real;
    WallClock wall;
};

}  // namespace engine
