/*
 * These tests check that entering an animator state spawns the particles and sounds listed for it,
 * at the right time and place, and that nothing is left over afterwards. The fixture builds a
 * character with three triggers and registers bare templates, so a spawned effect can be found by
 * its name. A test attaches a listener with a set of entries, fires a trigger and steps the scene;
 * the trigger takes effect as frames run. Sounds are read from the audio log, and their lifetime
 * is followed through a handle.
 */
#include <glm/gtc/quaternion.hpp>

#include "effects_fixture.h"
#include "engine/core/handle.h"
#include "game/effects/animation_effects.h"

namespace {

using namespace AnimationEffects;
using testing_support::EffectsTest;

class AnimationEffectsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // As many samples as the sample rate make exactly one second of sound, which the lifetime
        // checks below build on.
        audio->Clips().Register("one_second", [] { return std::vector<float>(engine::AudioClip::kSampleRate, 0.2f); });
        character = &h.scene.CreateObject("Hero");
        character->GetTransform().localPosition = {10, 0, 0};
        character->GetTransform().SetLocalEulerAngles({0, 90, 0});
        // The animator clips move a part called Body, so the character needs a child of that name.
        h.scene.CreateObject("Body", character);
        animator = &character->AddComponent<engine::Animator>();
        for (const char* trigger : {"Attack", "Damage", "Wave"}) {
            animator->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
            animator->AddClip({.parameter = trigger, .motion = engine::Motion::Lunge, .part = "Body", .duration = 0.3f});
        }
        // Each template makes an empty object bearing its own name, so FindObject tells which
        // entry was spawned. The name is captured by value because the function is called long
        // after this loop has ended.
        for (const char* name : {"sparkA", "sparkB", "sparkC"})
            h.scene.Templates().Register(name, [name](engine::Scene& s, engine::Object* parent) -> engine::Object& {
                return s.CreateObject(name, parent);
            });
    }

    std::shared_ptr<CharacterEffectSet> Set(std::vector<AnimationEffectsData> effects) {
        auto set = std::make_shared<CharacterEffectSet>();
        set->effects = std::move(effects);
        return set;
    }
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        // Looping plays are left out, so just one-off sounds are compared.
        for (const auto& play : audio->Log().plays)
            if (!play.loop) names.push_back(play.clip);
        return names;
    }

    engine::Object* character = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationEffectsTest, EnteringAStatePlaysOnlyTheFirstMatchingEntryAtItsDelays) {
    // The spark has an offset of (0, 1, 2) and a delay of 0.5 s; the sound waits 0.25 s. With the
    // character at x = 10 and turned 90 degrees, the offset's two forward units lead to x = 12.
    AnimationEffectsData first{"Attack", {{"sparkA", {0, 1, 2}, 0.5f, false, true}}, {{"one_second", 0.25f}}};
    AnimationEffectsData second{"Attack", {{"sparkB"}}, {{"click"}}};
    AnimationListener::Attach(*animator, Set({first, second}));
    animator->SetTrigger("Attack");
    h.Frame();
    EXPECT_EQ(h.scene.FindObject("sparkA"), nullptr) << "not before its delay";
    // By 0.3 s the first entry's sound is due but its spark is not. The list holding one name also
    // shows that the second entry's click never played.
    h.GameSeconds(0.3);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"one_second"});
    h.GameSeconds(0.25);
    engine::Object* spark = h.scene.FindObject("sparkA");
    ASSERT_NE(spark, nullptr);
    // In the character's own space: turned a quarter about y, two forward is two along +x.
    glm::vec3 at = spark->GetTransform().Position();
    EXPECT_NEAR(at.x, 12, 1e-4);
    EXPECT_NEAR(at.y, 1, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
    EXPECT_EQ(h.scene.FindObject("sparkB"), nullptr);
}

TEST_F(AnimationEffectsTest, AStateWithNoEntrySpawnsNothing) {
    AnimationListener::Attach(*animator, Set({{"Attack", {{"sparkA"}}, {{"click"}}}}));
    // The count is taken after attaching, so whatever that may add isn't mistaken for a spawned
    // effect.
    std::size_t objects = h.scene.ObjectCount();
    animator->SetTrigger("Wave");
    h.GameSeconds(0.5);
    EXPECT_EQ(h.scene.ObjectCount(), objects);
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(AnimationEffectsTest, AnEffectParentedToTheCharacterMovesWithIt) {
    // Here the two flags are the other way round from the first test: the spark becomes a child of
    // the character, and its offset follows the world's axes.
    AnimationListener::Attach(*animator, Set({{"Damage", {{"sparkC", {0, 2, 0}, 0, true, false}}, {}}}));
    animator->SetTrigger("Damage");
    h.Frames(2);
    engine::Object* spark = h.scene.FindObject("sparkC");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetTransform().Position(), glm::vec3(10, 2, 0)) << "beside the character, world axes";
    // No frame runs between the move and the check, so the spark must follow through its parent
    // and not through an update.
    character->GetTransform().localPosition = {0, 0, -4};
    EXPECT_EQ(spark->GetTransform().Position(), glm::vec3(0, 2, -4));
}

TEST_F(AnimationEffectsTest, ASoundPlaysAtItsPitchAndGoesThreeTenthsAfterItEnds) {
    SoundEffectData plain{"one_second"};
    EXPECT_FALSE(plain.useRandomPitch);
    EXPECT_EQ(plain.randomPitch, glm::vec2(0.7f, 1.4f));
    // The handle can be tested after the object is gone, which a plain reference would not allow.
    engine::Handle<engine::Object> sound = &AudioCreator::CreateTemporarySound(plain).GetObject();
    EXPECT_FLOAT_EQ(audio->Log().plays.back().pitch, 1.f);
    // One second of sound plus 0.3 s makes 1.3 s. The checks at 1.25 s and 1.35 s lie on either
    // side of it.
    h.GameSeconds(1.25);
    EXPECT_TRUE(sound);
    h.GameSeconds(0.1);
    EXPECT_FALSE(sound);

    // A lowered pitch plays for longer, and is kept until it has ended.
    SoundEffectData low{"one_second", 0, true, {0.5f, 0.5f}};
    // Equal ends of the range fix the pitch at 0.5, so the one-second clip lasts 2 s and the
    // object 2.3 s. The checks fall at 2.25 s and 2.35 s.
    sound = &AudioCreator::CreateTemporarySound(low).GetObject();
    EXPECT_FLOAT_EQ(audio->Log().plays.back().pitch, 0.5f);
    h.GameSeconds(2.25);
    EXPECT_TRUE(sound);
    h.GameSeconds(0.1);
    EXPECT_FALSE(sound);

    SoundEffectData varied{"click", 0, true, {0.8f, 1.2f}};
    // The pitch is random, so a single draw would say little; twenty must all stay within the
    // range, ends included.
    for (int i = 0; i < 20; ++i) {
        AudioCreator::CreateTemporarySound(varied);
        float pitch = audio->Log().plays.back().pitch;
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
}

TEST_F(AnimationEffectsTest, AFightersDeathBeforeTheDelayLeavesNothingBehind) {
    AnimationListener::Attach(*animator, Set({{"Attack", {{"sparkA", {}, 0.5f}}, {}}}));
    animator->SetTrigger("Attack");
    // This frame lets the state be entered, so the delayed spawn is already waiting when the
    // character is destroyed. Without it the test would pass for the wrong reason.
    h.Frame();
    h.scene.Destroy(*character);
    h.GameSeconds(1);
    EXPECT_EQ(h.scene.FindObject("sparkA"), nullptr);
}

}  // namespace
