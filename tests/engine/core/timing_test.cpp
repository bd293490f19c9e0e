/*
 * Checks the scene's clocks, fixed steps and timers by running frames of known length and counting
 * the calls that come back. Components count fixed steps and lambdas count timer calls, and the
 * totals are compared with game and real time. The game time scale is the shared control: at zero,
 * fixed steps and timers stand still while real time runs on.
 */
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
    // Both runs of 60 frames count here, but only the first counts for game time, as the scale was
    // zero in the second.
    EXPECT_NEAR(h.scene.Time().real.time, 2.0, 1e-3);
    EXPECT_NEAR(h.scene.Time().game.time, 1.0, 1e-3);
}

TEST(Clocks, ALongFrameRunsAtMostFourFixedStepsAndGameTimeRunsSlowInstead) {
    Harness h;
    auto& counter = h.scene.CreateObject("c").AddComponent<StepCounter>();
    // A quarter second would need 12 steps of 0.02 s. The cap allows four, so game time moves by 4
    // x 0.02 = 0.08 s.
    h.Frame(0.25f);
    EXPECT_EQ(counter.fixedSteps, 4);
    EXPECT_NEAR(h.scene.Time().game.deltaTime, 0.08, 1e-6);
    EXPECT_NEAR(h.scene.Time().game.time, 0.08, 1e-6);
    EXPECT_NEAR(h.scene.Time().real.time, 0.25, 1e-6) << "real time is not slowed";

    // Steady frames afterwards keep fifty steps per game second, the remainder carried over.
    h.Frames(120);
    EXPECT_NEAR(counter.fixedSteps, 4 + 100, 1);

    h.scene.Time().game.maxFixedStepsPerFrame = 100;
    counter.fixedSteps = 0;
    h.Frame(1.f);
    // With the step cap out of the way the frame limit decides: a third of a second holds 16 whole
    // steps of 0.02 s, or 0.32 s.
    EXPECT_EQ(counter.fixedSteps, 16) << "a frame still counts for at most a third of a second";
}

// Each fixed step costs 20 ms of real time, so a slow frame makes the next one slower. The cap
// keeps the frames bounded and game time moving.
TEST(Clocks, ExpensiveFixedStepsCannotSnowball) {
    Harness h;
    auto& counter = h.scene.CreateObject("c").AddComponent<StepCounter>();
    float frame = 0.05f;
    for (int i = 0; i < 200; ++i) {
        int before = counter.fixedSteps;
        double gameBefore = h.scene.Time().game.time;
        h.Frame(frame);
        int steps = counter.fixedSteps - before;
        ASSERT_LE(steps, 4);
        ASSERT_GT(h.scene.Time().game.time, gameBefore);
        // With four steps at most, this settles at 0.05 + 0.08 = 0.13 s. Uncapped, a 0.13 s frame
        // would ask for six steps, the next for more, and so on.
        frame = 0.05f + 0.02f * steps;
    }
    EXPECT_LE(frame, 0.05f + 0.02f * 4 + 1e-6f);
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
    // The repeating timer fires at 0.5, 1.0, 1.5 and 2.0 s; the extra 0.01 s covers rounding at
    // the last one.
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
    // Both timers share a name, so the different increments tell whose callback ran: exactly 100
    // means one call for b and none for a.
    h.scene.GetTimers().StartRepeating("check", 0.1, 0.1, [&] { calls += 100; }, &b);
    h.scene.Destroy(a);
    h.GameSeconds(0.15);
    EXPECT_EQ(calls, 100);
}

}  // namespace

namespace {

struct TimerStarter : engine::Component {
    // Stays at -1 if the timer never fires, which fails the lower bound in the test.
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
    // Timers fire during frames, so this one may be late, but by less than one frame.
    EXPECT_LT(starter.firedAfter, 0.5 + 1.0 / 60);
}

}  // namespace
