/*
 * Drives an Animator through whole scene frames and reads back the transforms it writes. The
 * fixture builds a model with one child leg and gives the model's animator five clips, each bound
 * to a parameter by name. A test sets parameters, runs frames of 0.05 s, then compares positions
 * and rotations with the rest pose; frame counts are picked against clip durations, so changing
 * either one breaks the arithmetic. Later tests cover the state-entered event and lookups that
 * must follow destroyed parts and renamed clips.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/animator.h"

using namespace engine;

namespace {
struct AnimatorFixture : ::testing::Test {
    Scene scene;
    Object* model = nullptr;
    Object* leg = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        model = &scene.CreateObject("Model");
        leg = &scene.CreateObject("Leg", model);
        anim = &model->AddComponent<Animator>();
        // This clip has to stay first: the last test reaches it as clips[0] to rename its
        // parameter.
        anim->AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "Leg", .speed = 2.f});
        anim->AddClip({.parameter = "Attack", .motion = Motion::Lunge, .duration = 0.4f});
        anim->AddClip({.parameter = "Die", .motion = Motion::Fall, .duration = 0.5f, .hold = true});
        anim->AddClip({.parameter = "Spin", .motion = Motion::Spin, .duration = 1.f});
        anim->AddClip({.parameter = "MoveSpeed", .motion = Motion::Walk, .floatFull = 4.f});
    }
    // Clip times turn into frames here: a 0.4 s clip lasts 8 frames at the default step, so
    // running 10 or 11 is sure to pass its end.
    void Run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(dt);
    }
    // The angle is that of the rotation leading from a to b, in degrees and without a sign, so a
    // check on it tells how far a limb turned but not which way.
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(glm::angle(glm::inverse(a) * b));
    }
};
}  // namespace

TEST(AnimatorHash, SameNameSameIdAndNamesDiffer) {
    // Needs the hash to be usable at compile time, so ids can be constants.
    static_assert(Animator::StringToHash("Moving") == Animator::StringToHash("Moving"));
    const char* names[] = {"Riding", "Skill", "Death", "Stun", "Damage", "Attack", "Moving", "Spin", "Idle",
                           "Die", "CastSpell", "TakeDamage", "MoveSpeed"};
    // 13 names give 156 ordered pairs. The string_view makes the comparison one of text rather
    // than of pointers, so only a name paired with itself is skipped.
    for (const char* x : names)
        for (const char* y : names)
            if (std::string_view(x) != y) {
                EXPECT_NE(Animator::StringToHash(x), Animator::StringToHash(y)) << x << " " << y;
            }
}

TEST_F(AnimatorFixture, ParametersKeepTheirValuesByNameOrId) {
    anim->SetBool("Riding", true);
    anim->SetInteger("Level", 3);
    // Written by id here and read by name below, while "Riding" goes the other way round: both
    // spellings must reach the same stored value.
    anim->SetFloat(Animator::StringToHash("MoveSpeed"), 2.5f);
    EXPECT_TRUE(anim->GetBool(Animator::StringToHash("Riding")));
    EXPECT_EQ(anim->GetInteger("Level"), 3);
    EXPECT_FLOAT_EQ(anim->GetFloat("MoveSpeed"), 2.5f);
    EXPECT_FALSE(anim->GetBool("Unknown"));
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheClipItStarts) {
    anim->SetTrigger("Attack");
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    Run(1);
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
    EXPECT_TRUE(anim->IsPlaying("Attack"));
    EXPECT_LT(model->GetTransform().localPosition.z, -0.01f);  // lunging forward
    // Together with the first frame this makes 0.55 s, past the 0.4 s lunge, so the offset it
    // added must be gone again.
    Run(10);
    EXPECT_FALSE(anim->IsPlaying("Attack"));
    EXPECT_NEAR(glm::length(model->GetTransform().localPosition), 0.f, 1e-4f);
}

TEST_F(AnimatorFixture, TriggerWithoutAClipStaysSetUntilReset) {
    // No clip in the fixture listens to "Stun", so no frame has a reason to consume the trigger.
    anim->SetTrigger("Stun");
    Run(2);
    EXPECT_TRUE(anim->IsTriggerSet("Stun"));
    anim->ResetTrigger("Stun");
    EXPECT_FALSE(anim->IsTriggerSet("Stun"));
}

TEST_F(AnimatorFixture, BoolMovesItsPartWhileTrueAndRestoresIt) {
    // A copy, not a reference: the frames below overwrite localRotation, and the comparison needs
    // the value from before.
    glm::quat rest = leg->GetTransform().localRotation;
    anim->SetBool("Moving", true);
    Run(3);  // a quarter of a swing
    EXPECT_GT(AngleBetween(rest, leg->GetTransform().localRotation), 5.f);
    anim->SetBool("Moving", false);
    // The limb is put back by a frame, not by SetBool itself, so one has to run before the check.
    Run(1);
    EXPECT_NEAR(AngleBetween(rest, leg->GetTransform().localRotation), 0.f, 0.01f);
}

TEST_F(AnimatorFixture, PoseHoldsALimbWhileOnAndRaiseLiftsItOnce) {
    // The amounts count in quarter turns: 0.5 gives the 45 degrees checked below and 1 gives 90.
    anim->AddClip({.parameter = "Riding", .motion = Motion::Pose, .part = "Leg", .amount = 0.5f});
    anim->AddClip({.parameter = "Cast", .motion = Motion::Raise, .part = "Leg", .amount = 1.f, .duration = 0.4f});
    glm::quat rest = leg->GetTransform().localRotation;
    anim->SetBool("Riding", true);
    Run(5);
    EXPECT_NEAR(AngleBetween(rest, leg->GetTransform().localRotation), 45.f, 0.01f);
    anim->SetBool("Riding", false);
    anim->SetTrigger("Cast");
    // Four frames are 0.2 s, half of the clip's 0.4 s; the five after them bring it to 0.45 s,
    // when the limb must be back at rest.
    Run(4);  // the top of the lift
    EXPECT_NEAR(AngleBetween(rest, leg->GetTransform().localRotation), 90.f, 1.f);
    // A limb hanging down lifts towards the front (-z).
    EXPECT_LT((leg->GetTransform().localRotation * glm::vec3(0, -1, 0)).z, -0.9f);
    Run(5);
    EXPECT_NEAR(AngleBetween(rest, leg->GetTransform().localRotation), 0.f, 0.01f);
}

TEST_F(AnimatorFixture, FloatScalesItsLoop) {
    anim->SetFloat("MoveSpeed", 0.f);
    Run(1);
    EXPECT_FALSE(anim->IsPlaying("MoveSpeed"));
    anim->SetFloat("MoveSpeed", 2.f);
    // No frame runs between the set and this check, so the answer has to follow the parameter's
    // present value.
    EXPECT_TRUE(anim->IsPlaying("MoveSpeed"));
}

TEST_F(AnimatorFixture, HeldFallStaysUntilAnotherOneShot) {
    anim->SetTrigger("Die");
    // One second, twice the length of the fall: a clip without hold would have let the model stand
    // up again.
    Run(20);
    glm::vec3 euler = glm::degrees(glm::eulerAngles(model->GetTransform().localRotation));
    EXPECT_NEAR(std::abs(euler.z), 90.f, 1.f);
    anim->SetTrigger("Spin");
    // 1.25 s outlasts the 1 s spin. Ending at the identity rotation (w comes first in the
    // constructor) shows that the held fall was dropped too, not resumed after the spin.
    Run(25);
    EXPECT_NEAR(AngleBetween(glm::quat(1, 0, 0, 0), model->GetTransform().localRotation), 0.f, 0.05f);
}

TEST_F(AnimatorFixture, CodeThatMovesAnAnimatedPartKeepsItsMove) {
    anim->SetBool("Moving", true);
    anim->SetTrigger("Attack");
    Run(3);
    // The lunge is still under way here, 0.15 s into 0.4 s. The animator may take back only the
    // offset it added itself; restoring a position saved at the start would wipe out this move.
    model->GetTransform().localPosition.y -= 0.1f;  // like lowering a rider onto a mount
    Run(20);
    anim->SetBool("Moving", false);
    Run(1);
    EXPECT_NEAR(model->GetTransform().localPosition.y, -0.1f, 1e-4f);
}

TEST_F(AnimatorFixture, ListenersHearEachStateAsItIsEntered) {
    anim->AddParameter("Moving", AnimatorParameterType::Bool);
    anim->AddParameter("Attack", AnimatorParameterType::Trigger);
    anim->AddParameter("Wave", AnimatorParameterType::Trigger);
    anim->AddClip({.parameter = "Wave", .motion = Motion::Hop, .duration = 1.f, .state = "Twirl"});
    std::vector<std::string> entered;
    auto listening = anim->onStateEnter.Connect([&](Animator&, const std::string& state) { entered.push_back(state); });
    Run(2);
    EXPECT_TRUE(entered.empty()) << "standing still enters nothing";

    anim->SetTrigger("Attack");
    // The one-shot is reported before the loop within a frame. Here the trigger is also set first,
    // but further down the bool is set before "Wave" and "Twirl" still precedes "Moving".
    anim->SetBool("Moving", true);
    Run(3);
    EXPECT_EQ(entered, (std::vector<std::string>{"Attack", "Moving"})) << "a held bool enters its state once";
    anim->SetBool("Moving", false);
    // A frame has to see the bool off, so that turning it on again counts as a new entry.
    Run(1);
    anim->SetBool("Moving", true);
    anim->SetTrigger("Wave");
    Run(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"Attack", "Moving", "Twirl", "Moving"}))
        << "a clip may name its state; turning a loop on again enters it again";
    EXPECT_EQ(anim->CurrentState(), "Moving");

    listening.Disconnect();
    anim->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(entered.size(), 4u);
}

// What a clip names is looked up once and kept: a part made again under the same name, and a
// clip given another parameter, are followed all the same.
TEST_F(AnimatorFixture, APartMadeAgainAndAClipRenamedAreFollowed) {
    anim->SetBool("Moving", true);
    Run(3);
    scene.Destroy(*leg);
    // Runs a frame while the clip's part does not exist, which the animator must get through
    // before the new leg appears. The fixture's leg pointer is stale from the Destroy on, so the
    // rest of the test uses newLeg.
    Run(1);
    Object& newLeg = scene.CreateObject("Leg", model);
    const glm::quat rest = newLeg.GetTransform().localRotation;
    Run(2);
    EXPECT_GT(AngleBetween(rest, newLeg.GetTransform().localRotation), 5.f) << "the new leg swings";
    // "Moving" stays true throughout. The leg can only come to rest if the clip's new name is
    // noticed, since "Running" has not been set yet.
    anim->clips[0].parameter = "Running";
    Run(1);
    EXPECT_NEAR(AngleBetween(rest, newLeg.GetTransform().localRotation), 0.f, 0.01f) << "'Moving' no longer drives it";
    anim->SetBool("Running", true);
    Run(2);
    EXPECT_GT(AngleBetween(rest, newLeg.GetTransform().localRotation), 5.f) << "'Running' does";
}
