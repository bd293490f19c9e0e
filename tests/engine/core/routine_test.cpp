/*
 * Checks when routines run, wait and stop by having a component append a word to its list at each
 * point it reaches. The tests start routines on that component, move the scene on through the
 * harness, and then look at the list or ask the scene which routines still run. LateUpdate writes
 * to the same list, so the order of the words places a resume before or after it within a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using testing_support::Harness;

struct Owner : engine::Component {
    std::vector<std::string> steps;

    engine::Routine GameWait(double seconds) {
        steps.push_back("begin");
        co_await engine::WaitForSeconds(seconds);
        steps.push_back("game");
    }
    engine::Routine RealWait(double seconds) {
        co_await engine::WaitForRealSeconds(seconds);
        steps.push_back("real");
    }
    engine::Routine Frames() {
        co_await engine::NextFrame();
        steps.push_back("next");
        co_await engine::EndOfFrame();
        steps.push_back("end");
    }
    // Condition's lambda reads this through the captured pointer, so a test can flip it between
    // frames to release the wait.
    bool go = false;
    engine::Routine Condition() {
        co_await engine::WaitUntil([this] { return go; });
        steps.push_back("until");
    }
    void LateUpdate() override { steps.push_back("late"); }
};

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    Harness h;
    auto& owner = h.scene.CreateObject("o").AddComponent<Owner>();
    owner.StartRoutine(owner.GameWait(1));
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin"}));
}

TEST(Routines, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    Harness h;
    auto& owner = h.scene.CreateObject("o").AddComponent<Owner>();
    h.Frame();
    owner.steps.clear();
    h.scene.Time().game.timeScale = 0;
    owner.StartRoutine(owner.GameWait(0.5));
    owner.StartRoutine(owner.RealWait(0.5));
    h.RealSeconds(2);
    auto count = [&](const char* s) { return std::count(owner.steps.begin(), owner.steps.end(), s); };
    EXPECT_EQ(count("real"), 1);
    EXPECT_EQ(count("game"), 0);

    h.scene.Time().game.timeScale = 1;
    // The extra 0.05 s is about three frames of margin past the end of the 0.5 s wait.
    h.GameSeconds(0.55);
    EXPECT_EQ(count("game"), 1);
}

TEST(Routines, NextFrameEndOfFrameAndCondition) {
    Harness h;
    auto& owner = h.scene.CreateObject("o").AddComponent<Owner>();
    h.Frame();
    // Drops the "late" that the first frame wrote; the check for an empty list below depends on
    // it.
    owner.steps.clear();
    owner.StartRoutine(owner.Frames());
    EXPECT_TRUE(owner.steps.empty());
    h.Frame();
    // Routines resume after Update and before LateUpdate; end-of-frame waits after LateUpdate.
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"next", "late", "end"}));

    owner.steps.clear();
    owner.StartRoutine(owner.Condition());
    h.Frames(3);
    EXPECT_EQ(std::count(owner.steps.begin(), owner.steps.end(), "until"), 0);
    owner.go = true;
    h.Frame();
    EXPECT_EQ(std::count(owner.steps.begin(), owner.steps.end(), "until"), 1);
}

TEST(Routines, StopWhenTheOwnerIsDeactivatedOrDestroyed) {
    Harness h;
    auto& a = h.scene.CreateObject("a").AddComponent<Owner>();
    auto& b = h.scene.CreateObject("b").AddComponent<Owner>();
    auto idA = a.StartRoutine(a.GameWait(0.1));
    auto idB = b.StartRoutine(b.GameWait(0.1));
    // Deactivating stops the routine at once, with no frame in between. For the destroyed object
    // the check comes after a frame.
    a.GetObject().SetActive(false);
    EXPECT_FALSE(h.scene.RoutineRunning(idA));
    h.scene.Destroy(b.GetObject());
    h.Frame();
    EXPECT_FALSE(h.scene.RoutineRunning(idB));
    // Active again and well past the 0.1 s wait, the object would write "game" if its routine had
    // only been paused.
    a.GetObject().SetActive(true);
    h.GameSeconds(0.5);
    EXPECT_EQ(std::count(a.steps.begin(), a.steps.end(), "game"), 0) << "a stopped routine never resumes";
    EXPECT_EQ(h.scene.RoutineCount(), 0u);
}

TEST(Routines, AStoppedRoutineCanBeStoppedFromInsideAnother) {
    Harness h;
    auto& owner = h.scene.CreateObject("o").AddComponent<Owner>();
    // A 10 s wait cannot run out within the two frames below, so only the stop can end this
    // routine.
    auto id = owner.StartRoutine(owner.GameWait(10));
    struct Stopper {
        // The coroutine keeps the scene by reference across its wait, so the scene has to outlive
        // it.
        static engine::Routine Run(engine::Scene& scene, engine::RoutineId victim) {
            co_await engine::NextFrame();
            scene.StopRoutine(victim);
        }
    };
    owner.StartRoutine(Stopper::Run(h.scene, id));
    h.Frames(2);
    EXPECT_FALSE(h.scene.RoutineRunning(id));
}

}  // namespace
