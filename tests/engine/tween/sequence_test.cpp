/*
 * Plays sequences of tweens on a real scene and checks where the box stands at chosen moments.
 * Each test builds a timeline from moves, scales, intervals and callbacks, advances it with Run in
 * frames of a tenth of a second, then reads the transform, the callback counts or a TweenHandle,
 * which tests false once its tween is gone. Times passed to Run add up within a test, so a check
 * depends on all the runs before it.
 */
#include <stdexcept>
#include <vector>

#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
namespace Tweens = engine::Tweens;

using SequenceTest = TweenFixture;

// Gives each step its own axis, so overlapping steps can be told apart in one position. The linear
// ease makes the expected value plain elapsed time over duration. Any axis other than 0 or 1 means
// z.
engine::Tween& MoveAxis(engine::Object& o, int axis, float to, float duration) {
    engine::Tween& t = axis == 0 ? Tweens::LocalMoveX(o, to, duration)
                       : axis == 1 ? Tweens::LocalMoveY(o, to, duration)
                                   : Tweens::LocalMoveZ(o, to, duration);
    return t.SetEase(Ease::Linear);
}

TEST_F(SequenceTest, AppendJoinIntervalAndInsertLayOutTheTimeline) {
    engine::Object& late = scene.CreateObject("late");
    std::vector<double> calls;
    engine::Sequence& s = Tweens::Sequence(scene);
    s.Append(MoveAxis(box, 0, 1.f, 1.f))          // x: 0 .. 1
        .Join(MoveAxis(box, 1, 1.f, 0.5f))         // y: 0 .. 0.5
        .AppendInterval(0.5f)                      // 1 .. 1.5
        .AppendCallback([&] { calls.push_back(scene.Time().game.time); })
        .Append(MoveAxis(box, 2, 1.f, 1.f))        // z: 1.5 .. 2.5
        .Insert(0.2f, MoveAxis(late, 0, 1.f, 0.2f).SetDelay(0.1f));  // 0.3 .. 0.5
    // The x move takes 1, the interval 0.5 and the z move 1. The joined y move runs beside x and
    // the inserted one is over by 0.5, so neither lengthens the total.
    EXPECT_FLOAT_EQ(s.LoopDuration(), 2.5f);

    // At 0.4 x is 0.4 / 1, y is 0.4 / 0.5 = 0.8, and the late object, which waits out its delay
    // until 0.3, is at 0.1 / 0.2 = 0.5.
    Run(0.4);
    EXPECT_NEAR(transform.localPosition.x, 0.4f, 1e-4f);
    EXPECT_NEAR(transform.localPosition.y, 0.8f, 1e-4f);
    EXPECT_NEAR(late.GetTransform().localPosition.x, 0.5f, 1e-4f);
    Run(0.6);
    EXPECT_NEAR(transform.localPosition.x, 1.f, 1e-5f);
    EXPECT_NEAR(transform.localPosition.y, 1.f, 1e-5f);
    EXPECT_NEAR(late.GetTransform().localPosition.x, 1.f, 1e-5f);
    // Now at 1.5, where the interval ends: the callback has run once and z is only about to leave
    // 0.
    Run(0.5);
    EXPECT_NEAR(transform.localPosition.z, 0.f, 1e-5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.5, 1e-4);
    Run(0.5);
    EXPECT_NEAR(transform.localPosition.z, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(transform.localPosition.z, 1.f, 1e-5f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Running(), 0u);
}

// At 0.3 the second scale is halfway from 1.5 to 1, which is 1.25. Had it read its start when the
// sequence was built, it would run from 0 and show 0.5 here.
TEST_F(SequenceTest, EachStepStartsFromWhereTheLastOneLeftTheValue) {
    transform.localScale = glm::vec3(0.f);
    Tweens::Sequence(scene)
        .Append(Tweens::Scale(box, 1.5f, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(box, 1.f, 0.2f).SetEase(Ease::Linear));
    Run(0.2);
    EXPECT_NEAR(transform.localScale.x, 1.5f, 1e-5f);
    Run(0.1);
    EXPECT_NEAR(transform.localScale.x, 1.25f, 1e-4f);
    Run(0.1);
    EXPECT_NEAR(transform.localScale.x, 1.f, 1e-5f);
}

TEST_F(SequenceTest, CallbacksOfTheSequenceAndItsTweensRunOnceEach) {
    int stepDone = 0, called = 0, done = 0;
    Tweens::Sequence(scene)
        .Append(Tweens::Scale(box, 2.f, 0.2f).OnComplete([&] { ++stepDone; }))
        .AppendCallback([&] { ++called; })
        .OnComplete([&] { ++done; });
    Run(2.0);
    EXPECT_EQ(stepDone, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, EndlessCycleOfRelativeTurnsComesBackUprightEveryPass) {
    // A wiggle: +20 and back, -20 and back, then a pause, for ever.
    int passes = 0;
    // Two yoyo loops of 0.1 make one swing out and back, so a turn takes 0.2 and leaves no
    // rotation behind for the next one.
    auto turn = [&](float degrees) -> engine::Tween& {
        return Tweens::Turn(box, {0.f, 0.f, 1.f}, degrees, 0.1f).SetLoops(2, LoopType::Yoyo);
    };
    engine::TweenHandle wiggle = &Tweens::Sequence(scene)
                                      .Append(turn(20.f))
                                      .Append(turn(-20.f))
                                      .AppendInterval(0.6f)
                                      .AppendCallback([&] { ++passes; })
                                      .SetLoops(-1);
    Run(0.1);
    EXPECT_NEAR(transform.Right().y, std::sin(glm::radians(20.f)), 1e-3f);
    // A pass lasts 0.2 + 0.2 + 0.6 = 1 second, so the upright checks fall at 1, 2 and 3 seconds.
    // The count is read a frame later, when the callback at the end of the pass has run whichever
    // way the frame times round.
    for (int pass = 1; pass <= 3; ++pass) {
        Run(0.9);  // to the pause of this pass
        EXPECT_NEAR(transform.Right().x, 1.f, 1e-5f);
        EXPECT_NEAR(transform.Right().y, 0.f, 1e-5f);
        Run(0.1);
        EXPECT_EQ(passes, pass);
    }
    EXPECT_TRUE(wiggle);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToTheStart) {
    Tweens::Sequence(scene)
        .Append(MoveAxis(box, 0, 1.f, 0.5f))
        .Append(MoveAxis(box, 1, 1.f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Run(1.0);
    EXPECT_NEAR(transform.localPosition.x, 1.f, 1e-5f);
    EXPECT_NEAR(transform.localPosition.y, 1.f, 1e-5f);
    // On the way back the steps play in reverse order: y goes first and is at 1 - 0.3 / 0.5 = 0.4,
    // while x has not moved yet.
    Run(0.3);
    EXPECT_NEAR(transform.localPosition.x, 1.f, 1e-5f);
    EXPECT_NEAR(transform.localPosition.y, 0.4f, 1e-4f);
    Run(0.7);
    EXPECT_NEAR(transform.localPosition.x, 0.f, 1e-5f);
    EXPECT_NEAR(transform.localPosition.y, 0.f, 1e-5f);
}

TEST_F(SequenceTest, CompleteAppliesEveryEndAndKillStopsEverything) {
    int childDone = 0, done = 0;
    engine::Tween& last = MoveAxis(box, 1, 3.f, 1.f).OnComplete([&] { ++childDone; });
    // The handle, not the reference, is what can still be asked about the child after the sequence
    // has finished.
    engine::TweenHandle child = &last;
    engine::Sequence& s = Tweens::Sequence(scene);
    s.Append(MoveAxis(box, 0, 2.f, 1.f)).Append(last).OnComplete([&] { ++done; });
    Run(0.5);
    // At 0.5 the second move has not even begun, yet Complete must apply its end and run its
    // callback too.
    s.Complete();
    EXPECT_FLOAT_EQ(transform.localPosition.x, 2.f);
    EXPECT_FLOAT_EQ(transform.localPosition.y, 3.f);
    EXPECT_EQ(childDone, 1);
    EXPECT_EQ(done, 1);
    Run(0.1);
    EXPECT_FALSE(child);

    engine::Sequence& killed = Tweens::Sequence(scene);
    killed.Append(MoveAxis(box, 0, 0.f, 1.f)).OnComplete([&] { ++done; });
    Run(0.5);
    killed.Kill();
    Run(1.0);
    // The move from 2 to 0 was cut off halfway, so x stays at 1, and done keeps its earlier count
    // of 1 because Kill runs no completion callback.
    EXPECT_NEAR(transform.localPosition.x, 1.f, 1e-4f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, KillingATargetStopsTheSequencesThatMoveIt) {
    engine::Object& other = scene.CreateObject("other");
    engine::TweenHandle s = &Tweens::Sequence(scene).Append(Tweens::Scale(other, 2.f, 1.f)).Append(
        Tweens::Scale(box, 2.f, 1.f));
    Run(0.5);
    // The step that scales the box would start only at 1 second, but its target already counts.
    // The result is 1 because the whole sequence is counted, not its steps.
    EXPECT_EQ(Tweens::Kill(box), 1);
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, DiesWhenEveryTargetIsGoneButNotBefore) {
    engine::Object& other = scene.CreateObject("other");
    bool called = false;
    engine::TweenHandle s = &Tweens::Sequence(scene)
                                 .Append(Tweens::Scale(box, 2.f, 1.f))
                                 .Append(Tweens::Scale(other, 2.f, 1.f))
                                 .AppendCallback([&] { called = true; });
    scene.Destroy(box);
    Run(0.5);
    EXPECT_TRUE(s);
    scene.Destroy(other);
    // Runs well past 2 seconds, where the callback would have come, to show that it went with the
    // sequence.
    Run(3.0);
    EXPECT_FALSE(s);
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, RunsOnRealTimeWhenAsked) {
    scene.Time().game.timeScale = 0;
    Tweens::Sequence(scene).Append(Tweens::Scale(box, 2.f, 0.5f)).AppendInterval(0.2f).SetUpdate(true);
    // With game time frozen only the real clock can move this on. The closing interval counts
    // towards the length, so the sequence is finished at 0.5 + 0.2 = 0.7.
    Run(0.7);
    EXPECT_FLOAT_EQ(transform.localScale.x, 2.f);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneStepOfItsParent) {
    engine::Sequence& inner = Tweens::Sequence(scene);
    inner.Append(MoveAxis(box, 0, 1.f, 0.5f)).Append(MoveAxis(box, 0, 0.f, 0.5f));
    int loops = 0;
    Tweens::Sequence(scene)
        .Append(inner)
        .Append(MoveAxis(box, 1, 1.f, 0.5f))
        .SetLoops(2)
        .OnComplete([&] { ++loops; });
    // The inner sequence lasts 1 second and the y move 0.5, so one pass of the parent takes 1.5.
    // At 1.4 y is at 0.4 / 0.5 = 0.8; at 1.7 the inner one is 0.2 into its second run and x is at
    // 0.4.
    Run(0.5);
    EXPECT_NEAR(transform.localPosition.x, 1.f, 1e-5f);
    Run(0.9);
    EXPECT_NEAR(transform.localPosition.x, 0.f, 1e-5f);
    EXPECT_NEAR(transform.localPosition.y, 0.8f, 1e-4f);
    Run(0.3);  // the second pass starts over: y is back at its start
    EXPECT_NEAR(transform.localPosition.x, 0.4f, 1e-4f);
    EXPECT_NEAR(transform.localPosition.y, 0.f, 1e-5f);
    Run(1.3);
    EXPECT_NEAR(transform.localPosition.y, 1.f, 1e-5f);
    // The completion callback belongs to the whole run of two passes, not to each pass.
    EXPECT_EQ(loops, 1);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayedOrBelongElsewhere) {
    engine::Tween& playing = Tweens::Scale(box, 2.f, 1.f);
    Run(0.1);
    // Append accepts only a tween that has not advanced yet and has no parent; both refusals are a
    // std::logic_error.
    EXPECT_THROW(Tweens::Sequence(scene).Append(playing), std::logic_error);

    engine::Tween& fresh = Tweens::Scale(box, 3.f, 1.f);
    Tweens::Sequence(scene).Append(fresh);
    EXPECT_THROW(Tweens::Sequence(scene).Append(fresh), std::logic_error);
}

}  // namespace
}  // namespace tween_test
