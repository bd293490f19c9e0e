#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

using testing_support::Harness;

struct StepCounter : engine::Component {
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

TEST(Clocks, FixedStepsAreFiftyPerGameSecondAndStopAtTimeScaleZero) {
    Harness h;
    auto& counter = h.scene.CreateObject("c").AddComponent<StepCounter>();
    h.Frames(60);
    EXPECT_NEAR(counter.fixedSteps, 50, 1);
    h.scene.Time().game.timeScale = 0;
    int before = counter.fixedSteps;
    h.Frames(60);
    EXPECT_EQ(counter.fixedSteps, before);
    EXPECT_NEAR(h.scene.Time().real.time, 2.0, 1e-3);
    EXPECT_NEAR(h.scene.Time().game.time, 1.0, 1e-3);
}

TEST(Clocks, WallClockCanBeFixedAndAdvanced) {
    engine::WallClock wall;
    auto moment = std::chrono::system_clock::from_time_t(1'700'000'000);
    wall.Fix(moment);
    EXPECT_EQ(wall.Now(), moment);
    wall.Advance(std::chrono::hours(24));
    EXPECT_EQ(wall.Now(), moment + std::chrono::hours(24));
}

TEST(Timers, OneShotAndRepeatingStandStillAtTimeScaleZeroAndCancel) {
    Harness h;
    int once = 0, repeats = 0;
    h.scene.GetTimers().Start("once", 1.0, [&] { ++once; });
    h.scene.GetTimers().StartRepeating("tick", 0.5, 0.5, [&] { ++repeats; });
    h.scene.Time().game.timeScale = 0;
    h.RealSeconds(3);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeats, 0);

    h.scene.Time().game.timeScale = 1;
    h.GameSeconds(2.01);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);
    EXPECT_FALSE(h.scene.GetTimers().IsRunning("once"));

    h.scene.GetTimers().Cancel("tick");
    h.GameSeconds(1);
    EXPECT_EQ(repeats, 4);
}

TEST(Timers, AreKeyedByOwnerAndDieWithIt) {
    Harness h;
    auto& a = h.scene.CreateObject("a");
    auto& b = h.scene.CreateObject("b");
    int calls = 0;
    h.scene.GetTimers().StartRepeating("check", 0.1, 0.1, [&] { ++calls; }, &a);
    h.scene.GetTimers().StartRepeating("check", 0.1, 0.1, [&] { calls += 100; }, &b);
    h.scene.Destroy(a);
    h.GameSeconds(0.15);
    EXPECT_EQ(calls, 100);
}

}  // namespace

namespace {

struct TimerStarter : engine::Component {
    double firedAfter = -1;
    double startedAt = 0;
    void Start() override {
        startedAt = GetScene().Time().game.time;
        GetScene().GetTimers().Start("half", 0.5, [this] { firedAfter = GetScene().Time().game.time - startedAt; }, this);
    }
};

TEST(Timers, CountFromTheFrameTheyWereStartedIn) {
    testing_support::Harness h;
    auto& starter = h.scene.CreateObject("s").AddComponent<TimerStarter>();
    h.GameSeconds(1);
    EXPECT_GE(starter.firedAfter, 0.5 - 1e-6);
    EXPECT_LT(starter.firedAfter, 0.5 + 1.0 / 60);
}

}  // namespace
