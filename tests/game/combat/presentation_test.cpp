/*
 * Checks what the player sees and hears of the fighter: walk cycle, gestures, face, footsteps,
 * dust and healing glow. The tests act through keys, the controller, the combat code or the
 * animation switches, let frames pass, and then read the state of the animator, materials,
 * particles and audio source instead of pictures or sound. Several of them bracket an effect in
 * time, with one check while it must still last and one after it must be over.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/facial_expression.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_figure.h"
#include "game/combat/player_particles.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PlayerTest;

// The shortcuts look their component up on each call and dereference it unchecked, so they need
// the world that SetUp has started.
class PresentationTest : public PlayerTest {
protected:
    engine::Animator& Anim() { return *PlayerAnimation::Instance().anim; }
    FacialExpression& Face() { return *PlayerAnimation::Instance().GetObject().GetComponent<FacialExpression>(); }
    engine::AudioSource& Footsteps() { return *Player().playerSounds->footsteps; }
    engine::ParticleSystem& Dust() { return *PlayerParticles::Instance().walkParticles; }
    engine::ParticleSystem& Glow() { return *PlayerParticles::Instance().healing; }
};

TEST_F(PresentationTest, WalkingSwingsTheLegsRaisesDustAndTurnsTheFootstepsUp) {
    Teleport(25, -45);
    EXPECT_FALSE(Anim().GetBool(PlayerAnimation::Moving));
    // Standing still is silent through the volume, not by stopping the sound, so that walking can
    // fade it in without starting the clip again.
    EXPECT_FLOAT_EQ(Footsteps().Volume(), 0.f);
    EXPECT_TRUE(Footsteps().IsPlaying() || Footsteps().loop) << "the loop runs all the time";
    EXPECT_FALSE(Dust().IsEmitting());

    Hold(engine::Key::D);
    Seconds(0.3);
    EXPECT_TRUE(Anim().GetBool(PlayerAnimation::Moving));
    EXPECT_TRUE(Anim().IsPlaying("Moving"));
    EXPECT_GT(Footsteps().Volume(), 0.f);
    EXPECT_TRUE(Dust().IsEmitting());

    Release(engine::Key::D);
    Seconds(0.2);
    EXPECT_FALSE(Anim().GetBool(PlayerAnimation::Moving));
    EXPECT_FLOAT_EQ(Footsteps().Volume(), 0.f);
    EXPECT_TRUE(Footsteps().loop);
    EXPECT_FALSE(Dust().IsEmitting());
}

TEST_F(PresentationTest, TheWalkCycleKeepsPaceWithTheWalkingSpeed) {
    // Faster walking takes more strides a second, in proportion.
    EXPECT_FLOAT_EQ(PlayerFigure::WalkCadence(10.8f), 2 * PlayerFigure::WalkCadence(5.4f));
    float cadence = PlayerFigure::WalkCadence(Player().moveSpeed);
    // Without this flag a renamed clip or part would let the loop check nothing and still pass.
    bool found = false;
    for (const auto& clip : Anim().clips)
        if (clip.parameter == "Moving" && clip.part == "LegL") {
            EXPECT_FLOAT_EQ(clip.speed, cadence);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(PresentationTest, EachSwitchSetsItsNamedParameter) {
    PlayerAnimation::AttackAni();
    // Read before a frame runs: the trigger is set at once, while the gesture starts with the next
    // frame.
    EXPECT_TRUE(Anim().IsTriggerSet("Attack"));
    Frames(1);
    EXPECT_TRUE(Anim().IsPlaying("Attack")) << "the casting gesture";
    PlayerAnimation::RideAni();
    EXPECT_TRUE(Anim().GetBool("Riding"));
    PlayerAnimation::DismountAni();
    EXPECT_FALSE(Anim().GetBool("Riding"));
    // Clears what may be left from the calls above, so the flags checked next can come from
    // StunAni and SkillAni alone. No frame runs in between that could use them up.
    for (int id : {PlayerAnimation::Skill, PlayerAnimation::Stun, PlayerAnimation::Damage, PlayerAnimation::Idle}) {
        Anim().ResetTrigger(id);
    }
    PlayerAnimation::StunAni();
    PlayerAnimation::SkillAni();
    EXPECT_TRUE(Anim().IsTriggerSet("Stun"));
    EXPECT_TRUE(Anim().IsTriggerSet("Skill"));

    PlayerCombat::Instance().Damage(5, false);
    Frames(1);
    EXPECT_TRUE(Anim().IsPlaying("Damage")) << "a flinch";

    PlayerCombat::Instance().Die();
    Frames(2);
    EXPECT_TRUE(Anim().IsPlaying("Death")) << "the fall, held until the respawn";
    // Looked at 1.5 s and again 3.5 s after the death: the pose must be held at the first and
    // given up by the second.
    Seconds(1.5);
    EXPECT_TRUE(Anim().IsPlaying("Death"));
    Seconds(2);
    EXPECT_FALSE(Anim().IsPlaying("Death"));
}

TEST_F(PresentationTest, TheSpinPlaysWithASmileThatOutlastsABlink) {
    // Wait for a blink: the eyes close for a tenth of a second every four to six seconds.
    FacialExpression& face = Face();
    // The limit of seven seconds is longer than the longest gap between blinks, so a face that
    // does not blink fails instead of looping forever.
    int frames = 0;
    while (face.mat->mainTexture != face.closedEyes && ++frames < 60 * 7) Frames(1);
    ASSERT_EQ(face.mat->mainTexture, face.closedEyes);
    Player().Spin();
    EXPECT_EQ(face.mat->mainTexture, face.happyEyes) << "happy at once, even mid-blink";
    EXPECT_EQ(face.state, FacialExpression::Expression::Happy);
    Frames(1);
    EXPECT_TRUE(Anim().IsPlaying("Spin"));
    // The blink would open the eyes again after a tenth of a second, well inside this wait. The
    // smile lasts about two seconds: still there at 1.9, gone at 2.1.
    Seconds(1.9);
    EXPECT_EQ(face.mat->mainTexture, face.happyEyes) << "the blink does not reopen the eyes";
    Seconds(0.2);
    EXPECT_EQ(face.mat->mainTexture, face.openEyes);
    EXPECT_EQ(face.state, FacialExpression::Expression::Idle);
}

TEST_F(PresentationTest, FacesBlinkOnTheirOwnAndNeverShareAMaterial) {
    auto& other = Scene().CreateObject("Twin");
    // Starts from the very material of the player's face, so a different one after the first frame
    // means that the twin made its own.
    auto& face = other.AddComponent<engine::MeshRenderer>(engine::Shapes::Quad(),
                                                          Face().rend->SharedMaterial());
    auto& twin = other.AddComponent<FacialExpression>();
    twin.openEyes = Face().openEyes;
    twin.closedEyes = Face().closedEyes;
    twin.happyEyes = Face().happyEyes;
    twin.rend = &face;
    Frames(1);
    EXPECT_NE(twin.mat, Face().mat);
    int together = 0, apart = 0;
    // Twelve seconds hold at least one blink of each face, with gaps of four to six seconds.
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        bool a = Face().mat->mainTexture == Face().closedEyes, b = twin.mat->mainTexture == twin.closedEyes;
        if (a && b) ++together;
        if (a != b) ++apart;
    }
    EXPECT_GT(apart, 0);
    // Chance overlaps are allowed; what must not happen is that both faces mostly blink in step,
    // as they would with one shared material.
    EXPECT_LT(together, apart);
}

TEST_F(PresentationTest, HealingGlowsInAndFadesAway) {
    Teleport(40, 60);  // out of the village, whose safe area would heal on
    PlayerCombat::Instance().Damage(40, false);
    PlayerCombat::Instance().StartHealing();
    EXPECT_TRUE(Glow().GetObject().ActiveSelf());
    Seconds(1);
    EXPECT_NEAR(Glow().GetTransform().localScale.x, 1.f, 1e-3f);
    // One second at 20 would leave the player 20 short of full; 5 are allowed for the timing.
    // Damage of 40 keeps the healing from finishing within that second.
    EXPECT_GT(PlayerCombat::Health(), PlayerCombat::MaxHealth() - 40 + 15) << "20 health a second";
    PlayerCombat::Instance().StopHealing();
    // The fade takes between 0.5 and 1.1 s, and the object is switched off at its end.
    Seconds(0.5);
    EXPECT_TRUE(Glow().GetObject().ActiveSelf());
    Seconds(0.6);
    EXPECT_FALSE(Glow().GetObject().ActiveSelf());
}

}  // namespace
