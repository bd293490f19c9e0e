/*
 * Covers single tweens from start to end: easing, loops, delays, relative and reversed ends,
 * completing, killing and pausing, and what happens when the target goes away. Most tests start a
 * tween on the fixture's box, step the scene with Run and compare the transform with a value
 * worked out by hand. Callbacks count what was reported, while handles and Running() tell whether
 * the tween system still holds anything.
 */
#include <vector>

#include "engine/core/component.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens::Scale;

using TweenTest = TweenFixture;

// The box starts at scale 1, so halfway along a linear run to 3 it is at 2.
TEST_F(TweenTest, ReachesTheEndAfterItsDurationPassingThroughTheEase) {
    Scale(box, 3.f, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(transform.localScale.x, 2.f, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(transform.localScale.y, 3.f, 1e-5f);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, EasesOutQuadUnlessToldOtherwise) {
    Scale(box, 0.f, 1.f);
    Run(0.5);
    // An out-quad curve has covered 0.75 of the way at half time, and 1 - 0.75 leaves 0.25. A
    // linear default would show 0.5.
    EXPECT_NEAR(transform.localScale.x, 0.25f, 1e-4f);
}

struct LoopCase {
    int loops;
    LoopType type;
    float endScale;
};

TEST_F(TweenTest, FiniteLoopsEndWhereTheyShould) {
    // From scale 1 towards 2: an even number of back-and-forth loops comes home.
    const LoopCase cases[] = {
        {1, LoopType::Yoyo, 2.f}, {2, LoopType::Yoyo, 1.f}, {3, LoopType::Yoyo, 2.f},
        {4, LoopType::Yoyo, 1.f}, {2, LoopType::Restart, 2.f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.loops);
        // The cases share one box, so each has to undo the scale the last one ended on.
        transform.localScale = glm::vec3(1.f);
        int steps = 0, completions = 0;
        Scale(box, 2.f, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completions;
        });
        // The extra second would expose a loop or a completion too many.
        Run(0.5 * c.loops + 1.0);
        EXPECT_NEAR(transform.localScale.x, c.endScale, 1e-5f);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, YoyoLoopComesBackOnTheSameCurve) {
    Scale(box, 2.f, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 0.3 into the second loop, which runs from 2 back to 1: 2 - 0.3 = 1.7.
    Run(1.3);
    EXPECT_NEAR(transform.localScale.x, 1.7f, 1e-4f);
}

TEST_F(TweenTest, RestartLoopJumpsBackToTheStart) {
    Scale(box, 2.f, 1.f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    // 0.3 into the second loop, which starts again from 1 instead of turning round: 1.3.
    Run(1.3);
    EXPECT_NEAR(transform.localScale.x, 1.3f, 1e-4f);
}

TEST_F(TweenTest, EndlessYoyoPulsesAfterItsDelayAndNeverCompletes) {
    bool completed = false;
    engine::TweenHandle pulse =
        &Scale(box, 1.1f, 1.f).SetEase(Ease::Linear).SetDelay(4).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    Run(4.0);
    EXPECT_FLOAT_EQ(transform.localScale.x, 1.f);
    // 1.5 past the delay is halfway through the first loop back, so the scale is 1.1 - 0.05 =
    // 1.05.
    Run(1.5);
    EXPECT_NEAR(transform.localScale.x, 1.05f, 1e-4f);
    Run(100.0);
    EXPECT_TRUE(pulse);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    Scale(box, 2.f, 1.f).SetEase(Ease::Linear).SetDelay(1);
    Run(0.5);
    transform.localScale = glm::vec3(0.f);  // changed during the delay: the tween starts from here
    Run(0.5);
    EXPECT_NEAR(transform.localScale.x, 0.f, 1e-5f);
    // Halfway from 0 to 2 gives 1. A start read when the tween was made would give 1.5.
    Run(0.5);
    EXPECT_NEAR(transform.localScale.x, 1.f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    transform.localPosition = {100.f, 5.f, 0.f};
    // The offset lands at 100 - 250 = -150. Out-back overshoots on the way but ends exactly on its
    // target, and a move along x must leave y alone.
    engine::Tweens::LocalMoveX(box, -250.f, 0.5f).SetRelative().SetEase(Ease::OutBack);
    Run(0.5);
    EXPECT_NEAR(transform.localPosition.x, -150.f, 1e-3f);
    EXPECT_FLOAT_EQ(transform.localPosition.y, 5.f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysToTheCurrentOne) {
    transform.localScale = glm::vec3(2.f);
    // From turns the tween round: 0 becomes the start and the scale of 2 found on the box becomes
    // the end, so a tenth of the way shows 0.2.
    Scale(box, 0.f, 1.f).From().SetEase(Ease::Linear);
    Run(0.1);
    EXPECT_NEAR(transform.localScale.x, 0.2f, 1e-4f);
    Run(0.9);
    EXPECT_NEAR(transform.localScale.x, 2.f, 1e-5f);
}

TEST_F(TweenTest, DiesSilentlyWithItsObject) {
    int updates = 0;
    bool completed = false;
    engine::TweenHandle handle =
        &Scale(box, 2.f, 1.f).OnComplete([&] { completed = true; }).OnUpdate([&] { ++updates; });
    Run(0.5);
    scene.Destroy(box);  // gone at the end of this frame
    Run(0.1);
    // Destroy takes effect only when the frame ends, so the tween may still update once more; the
    // count is taken after that frame.
    const int updatesWhileAlive = updates;
    Run(2.0);
    EXPECT_EQ(updates, updatesWhileAlive);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, ValueTweenDiesWithItsLifetime) {
    auto holder = std::make_unique<Holder>();
    Holder* raw = holder.get();
    int sets = 0;
    // The getter and setter reach the holder through a bare pointer. Passing the holder as the
    // lifetime is what keeps them from being called once it is gone.
    engine::Tweens::To<float>(
        scene, *holder, [raw] { return raw->value; }, [raw, &sets](const float& v) { raw->value = v, ++sets; }, 1.f,
        1.f);
    Run(0.5);
    const int setsWhileAlive = sets;
    EXPECT_GT(setsWhileAlive, 0);
    holder.reset();
    Run(1.0);
    EXPECT_EQ(sets, setsWhileAlive);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeDoesNot) {
    engine::Object& other = scene.CreateObject("other");
    scene.Time().game.timeScale = 0;
    Scale(box, 2.f, 1.f);
    Scale(other, 2.f, 1.f).SetUpdate(true);
    Run(1.0);
    EXPECT_FLOAT_EQ(transform.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(other.GetTransform().localScale.x, 2.f);
    // The box's tween was held, not dropped: it still needs its full second once game time moves
    // again.
    scene.Time().game.timeScale = 1;
    Run(1.0);
    EXPECT_FLOAT_EQ(transform.localScale.x, 2.f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    int completions = 0, steps = 0;
    engine::Tween& tween = Scale(box, 2.f, 1.f).SetDelay(1).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    }).OnStepComplete([&] { ++steps; });
    engine::TweenHandle handle = &tween;
    Run(0.5);
    // Called while the delay is still running. Three yoyo loops end on the far side, at 2, and the
    // loops skipped over still report their steps, so steps is 3.
    tween.Complete();
    EXPECT_FLOAT_EQ(transform.localScale.x, 2.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle);
    Run(5.0);
    EXPECT_EQ(completions, 1);
}

// An endless tween has no last loop to jump to, so Complete uses the end of the current one. At
// 1.5 that is the loop back, which ends at scale 1.
TEST_F(TweenTest, CompletingAnEndlessTweenFinishesTheLoopUnderWay) {
    engine::Tween& tween = Scale(box, 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    Run(1.5);  // on the way back
    tween.Complete();
    EXPECT_FLOAT_EQ(transform.localScale.x, 1.f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacksUnlessAskedToComplete) {
    bool completed = false;
    engine::Tween& stopped = Scale(box, 2.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(0.5);
    stopped.Kill();
    Run(1.0);
    EXPECT_NEAR(transform.localScale.x, 1.5f, 1e-4f);
    EXPECT_FALSE(completed);

    // Kill(true) finishes the tween before removing it, even though it has not had a single frame:
    // the end value is applied and the callback runs at once.
    engine::Tweens::LocalMoveY(box, 4.f, 1.f).OnComplete([&] { completed = true; }).Kill(true);
    EXPECT_FLOAT_EQ(transform.localPosition.y, 4.f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillingAnObjectsTweensLeavesOthersRunning) {
    engine::Object& other = scene.CreateObject("other");
    Scale(box, 2.f, 1.f);
    engine::Tweens::LocalMoveX(box, 2.f, 1.f);
    engine::TweenHandle survivor = &Scale(other, 2.f, 1.f);
    Run(0.5);
    EXPECT_TRUE(engine::Tweens::IsTweening(box));
    // Kill and Complete return how many tweens they affected: the scale and the move of the box
    // here, then the single scale of the other object below.
    EXPECT_EQ(engine::Tweens::Kill(box), 2);
    EXPECT_FALSE(engine::Tweens::IsTweening(box));
    EXPECT_TRUE(survivor);
    EXPECT_EQ(engine::Tweens::Complete(other), 1);
    EXPECT_FLOAT_EQ(other.GetTransform().localScale.x, 2.f);
}

TEST_F(TweenTest, PausedTweenHolds) {
    engine::Tween& tween = Scale(box, 2.f, 1.f).SetEase(Ease::Linear);
    Run(0.3);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Run(1.0);
    EXPECT_NEAR(transform.localScale.x, 1.3f, 1e-4f);
    // Time spent paused does not count: 0.3 had been played, so 0.7 more reaches the end.
    tween.Play();
    Run(0.7);
    EXPECT_FLOAT_EQ(transform.localScale.x, 2.f);
}

// Makes its tween in Update, as game code does.
struct Instant : engine::Component {
    bool made = false;
    // The flag lets only the first Update create the tweens; otherwise each frame would add
    // another 300 to x.
    void Update() override {
        if (made) return;
        made = true;
        engine::Tweens::LocalMoveX(GetObject(), 300.f, 0.f).SetRelative();
        engine::Tweens::Scale(GetObject(), 3.f, 0.5f).SetEase(Ease::Linear);
    }
};

// A tween made during Update does not take that frame's 0.1 as played, so the scale is still 1
// after it and needs the whole 0.5 from there. A tween with no duration has nothing to wait for
// and applies its end in the same frame.
TEST_F(TweenTest, TweensMadeInUpdateShowInThatFrameAndCountFromThen) {
    box.AddComponent<Instant>();
    scene.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(transform.localPosition.x, 300.f);  // a zero-length tween lands at once
    EXPECT_FLOAT_EQ(transform.localScale.x, 1.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(transform.localScale.x, 3.f);
}

// The callback changes the set of tweens while the system is working through it. The box's tween
// ends in the fifth and last frame of the run, so the zero-length one it starts must also land and
// call back within that frame.
TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidPass) {
    engine::Object& other = scene.CreateObject("other");
    engine::TweenHandle victim = &Scale(other, 2.f, 10.f);
    std::vector<int> order;
    Scale(box, 2.f, 0.5f).OnComplete([&] {
        order.push_back(1);
        victim->Kill();
        Scale(box, 0.f, 0.f).OnComplete([&] { order.push_back(2); });
    });
    Run(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(victim);
    EXPECT_FLOAT_EQ(transform.localScale.x, 0.f);
}

TEST_F(TweenTest, FadeStaysWithinZeroAndOneWhateverTheEase) {
    Holder group;
    group.value = 1;
    float lowest = 1;
    engine::Tweens::Fade(
        scene, group, [&] { return group.value; }, [&](const float& a) { group.value = a; }, 0.f, 1.f)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .OnUpdate([&] { lowest = std::min(lowest, group.value); });
    Run(1.0);
    EXPECT_GE(lowest, 0.f);
    EXPECT_FLOAT_EQ(group.value, 0.f);
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAParent) {
    engine::Object& parent = scene.CreateObject("parent");
    parent.GetTransform().localPosition = {10.f, 0.f, 0.f};
    box.SetParent(&parent, false);
    engine::Tweens::Move(box, {0.f, 2.f, 0.f}, 1.f);
    Run(1.0);
    // The target is a world position. With the parent at x = 10, reaching world x = 0 takes a
    // local x of -10.
    EXPECT_NEAR(transform.Position().x, 0.f, 1e-4f);
    EXPECT_NEAR(transform.localPosition.x, -10.f, 1e-4f);
    EXPECT_NEAR(transform.localPosition.y, 2.f, 1e-4f);
}

TEST_F(TweenTest, RotateTakesTheShortWayAndTurnGoesAllTheWayRound) {
    engine::Tweens::Rotate(box, glm::vec3(0.f, 90.f, 0.f), 1.f);
    Run(1.0);
    EXPECT_NEAR(transform.Forward().x, -1.f, 1e-4f);  // forward -z turned left by 90 degrees

    // A full turn ends in the rotation it began with, so blending between start and end would not
    // move at all. The check at half time proves that the angle itself is being played.
    engine::Tweens::Turn(box, {0.f, 1.f, 0.f}, 360.f, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(transform.Forward().x, 1.f, 1e-4f);  // half a turn on
    Run(0.5);
    EXPECT_NEAR(transform.Forward().x, -1.f, 1e-4f);
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesWhereItBegan) {
    transform.localScale = glm::vec3(1.f);
    float highest = 1;
    engine::Tweens::PunchScale(box, glm::vec3(0.5f), 1.f, 4).OnUpdate([&] {
        highest = std::max(highest, transform.localScale.x);
    });
    // Steps of 0.01 instead of the usual 0.1, so that the peak of a quick swing is not stepped
    // over. The peak must pass 1.3 with a punch of 0.5 on a scale of 1, and the end must be
    // exactly the start.
    Run(1.0, 0.01f);
    EXPECT_GT(highest, 1.3f);
    EXPECT_FLOAT_EQ(transform.localScale.x, 1.f);
}

}  // namespace
}  // namespace tween_test
