#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "automation.h"
#include "engine/core/random.h"

namespace quorrin_app {

// What the autoplay's rules act through: the automation's commands (the stick, taps, clicks,
// the walks that hold the stick) and the automation state. It never reaches into the game.
class Bot {
public:
    using StateReader = std::function<nlohmann::json()>;

    Bot(Automation& automation, StateReader read, std::uint64_t seed)
        : automation_(automation), read_(std::move(read)), random_(seed) {}

    const nlohmann::json& State() const { return state_; }
    void Refresh() { state_ = read_(); }
    // Game seconds (they stand still while a window stops the game).
    double Now() const { return state_.value("time", 0.0); }
    // Seconds of the loop, which always run: rests and the stuck watch count these.
    double Clock() const { return state_.value("realTime", 0.0); }

    // One automation command; false when it failed (the reason is kept in LastProblem()).
    bool Try(const std::string& command);
    const std::string& LastProblem() const { return problem_; }

    // Lets the game run, refreshing the state; stops early once `done` holds.
    void RunFor(double seconds, const std::function<bool(const nlohmann::json&)>& done = {});
    // Holds the stick towards (x, z) until within `radius` or the time is up; true when there.
    bool WalkTo(float x, float z, float radius, double seconds);
    bool HasScreen(const std::string& screen) const;
    // A window or dialogue that wants an answer (the corner cards of pickups and tooltips do not).
    bool WindowOpen() const;
    bool HasText(const std::string& text) const;

    engine::Random& Random() { return random_; }
    // Walks (`collect`, `goto`) that ran out of time one after another, without one arriving.
    int FailedWalks() const { return failedWalks_; }
    void ForgetFailedWalks() { failedWalks_ = 0; }

private:
    Automation& automation_;
    StateReader read_;
    engine::Random random_;
    nlohmann::json state_;
    std::string problem_;
    int failedWalks_ = 0;
};

}  // namespace quorrin_app
