/*
 * Checks how long visual effects live, how they are placed and what they follow. Each test creates
 * an effect through ParticleCreator or puts a component on a bare object, advances the harness
 * clock, and looks at transforms, sprite frames or signals. Effects that should vanish are held
 * through engine::Handle, which turns false once its object is gone, where a plain reference would
 * dangle.
 */
#include <glm/gtc/quaternion.hpp>

#include "effects_fixture.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "game/effects/particle_creator.h"
#include "game/effects/spawn_smoke.h"
#include "game/effects/texture_cycle.h"

namespace {

using namespace quorrin;
using testing_support::EffectsTest;

// The waits add up to 1.95, 2.5, 2.97 and 3.03 seconds, which puts one reading just before and one
// just after each end of the shrinking second.
TEST_F(EffectsTest, AHitShrinksAwayFromTwoSecondsAndIsGoneAtThree) {
    engine::Handle<engine::Object> hit = &ParticleCreator::CreateHit({3, 1, 4});
    EXPECT_EQ(hit->GetTransform().Position(), glm::vec3(3, 1, 4));
    h.GameSeconds(1.95);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->GetTransform().localScale.x, 1.f);
    h.GameSeconds(0.55);
    ASSERT_TRUE(hit);
    float halfway = hit->GetTransform().localScale.x;
    // The wide bounds ask only that the shrinking is under way at 2.5 seconds, so the shape of its
    // curve may change without breaking the test.
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    h.GameSeconds(0.47);
    EXPECT_TRUE(hit) << "still shrinking just before three seconds";
    h.GameSeconds(0.06);
    EXPECT_FALSE(hit);
}

TEST_F(EffectsTest, APlainEffectRemovesItselfWhenItsParticlesEnd) {
    engine::Handle<engine::Object> blast = &ParticleCreator::SpellBlast({0, 0, 0});
    h.Frame();
    ASSERT_TRUE(blast);
    std::size_t particles = 0;
    // The particles sit on the effect's direct children, not on its root, and each child must
    // carry a ParticleSystem because the result is used without a null check.
    for (auto* child : blast->Children()) particles += child->GetComponent<engine::ParticleSystem>()->ParticleCount();
    EXPECT_GT(particles, 20u) << "a blast is a burst of particles";
    h.GameSeconds(3);
    EXPECT_FALSE(blast);
}

TEST_F(EffectsTest, EffectsAreSpawnedUprightUnlessTheirTemplateIsTurned) {
    engine::Object& cloud = ParticleCreator::CreateCloud({1, 0, 1});
    // glm takes w first, so this is the identity rotation.
    EXPECT_EQ(cloud.GetTransform().localRotation, glm::quat(1, 0, 0, 0));
    h.scene.Templates().Register("turnedBurst", [](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        auto& o = s.CreateObject("turnedBurst", parent);
        o.GetTransform().SetLocalEulerAngles({0, 90, 0});
        return o;
    });
    // The creator looks the template up by name when it spawns, so changing the name is enough to
    // swap in the turned one.
    ParticleCreator::Instance().explosionParticles = "turnedBurst";
    engine::Object& explosion = ParticleCreator::CreateExplosion({0, 0, 0});
    EXPECT_NEAR(glm::degrees(glm::angle(explosion.GetTransform().localRotation)), 90.f, 0.01f);
}

TEST_F(EffectsTest, AnExclamationMarkFollowsItsEnemyAndGoesWithIt) {
    auto& enemy = h.scene.CreateObject("Goblin");
    enemy.GetTransform().localPosition = {5, 0, 5};
    engine::Handle<engine::Object> mark = &ParticleCreator::Exclamation({5, 2.5f, 5}, enemy);
    enemy.GetTransform().localPosition = {8, 0, 5};
    h.Frame();
    ASSERT_TRUE(mark);
    // The enemy moved from x 5 to x 8 and the mark went with it, while its own height of 2.5 above
    // the enemy was kept.
    EXPECT_EQ(mark->GetTransform().Position(), glm::vec3(8, 2.5f, 5));
    h.scene.Destroy(enemy);
    h.Frame();
    EXPECT_FALSE(mark);
}

// The second book starts 0.37 seconds after the first. Equal frames therefore mean that the frame
// comes from the shared game clock and not from the age of each component.
TEST_F(EffectsTest, FlipBooksAtTheSameRateShowTheSameFrameAndFreezeWhilePaused) {
    std::vector<FlipFrame> frames;
    auto sheet = engine::Pictures::PuffSheet(8, 8);
    for (int i = 0; i < 8; ++i) frames.push_back({sheet, i, ""});
    auto make = [&](const char* name) -> engine::SpriteRenderer& {
        auto& o = h.scene.CreateObject(name);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        o.AddComponent<TextureCycle>().SetSprites(frames);
        return sprite;
    };
    engine::SpriteRenderer& first = make("First");
    h.GameSeconds(0.37);
    engine::SpriteRenderer& second = make("Second");
    h.GameSeconds(0.5);
    EXPECT_EQ(first.frame, second.frame);
    int shown = first.frame;
    h.GameSeconds(0.1);
    EXPECT_NE(first.frame, shown) << "a tenth of a second later, the next frame";
    EXPECT_EQ(first.frame, second.frame);

    h.scene.Time().game.timeScale = 0;
    int paused = first.frame;
    // Real time has to pass here, since the game clock stands still at a time scale of 0.
    h.RealSeconds(0.5);
    EXPECT_EQ(first.frame, paused);
    EXPECT_EQ(second.frame, paused);
    h.scene.Time().game.timeScale = 1;

    // No frames or no rate: nothing breaks and the picture keeps what it had.
    auto& empty = h.scene.CreateObject("Empty");
    auto& still = empty.AddComponent<engine::SpriteRenderer>();
    still.frame = 3;
    empty.AddComponent<TextureCycle>();
    auto& stopped = make("Stopped");
    // The rate is set to 0 before a frame has run, so the sprite is still on its first picture
    // when the check comes.
    stopped.GetObject().GetComponent<TextureCycle>()->framesPerSecond = 0;
    h.GameSeconds(0.3);
    EXPECT_EQ(still.frame, 3);
    EXPECT_EQ(stopped.frame, 0);
}

TEST_F(EffectsTest, NestSmokeWakesItsSpawnerNearAndAsksToGoFarAway) {
    int near = 0, gone = 0;
    auto nearListener = SpawnSmoke::OnPlayerNear().Connect([&] { ++near; });
    auto goneListener = SpawnSmoke::OnDespawn().Connect([&] { ++gone; });
    auto& smoke = h.scene.CreateObject("Smoke").AddComponent<SpawnSmoke>();
    // Both distances are stored squared. The player at 5 gives 25, under 100, and counts as near;
    // at 20 it gives 400, between the two limits, and nothing fires; at 45 it gives 2025, over
    // 1600, and asks for the despawn.
    smoke.activationDistance = 10 * 10;
    smoke.despawnDistance = 40 * 40;
    // The smoke is handed no reference to the player, and the player is created after it, so the
    // smoke has to find it later by itself.
    auto& player = h.scene.CreateObject("Player");
    struct Case {
        glm::vec3 at;
        int nearFrames, goneFrames;
    };
    for (const Case& c : {Case{{5, 0, 0}, 3, 0}, Case{{20, 0, 0}, 0, 0}, Case{{0, 0, 45}, 0, 3}}) {
        near = gone = 0;
        player.GetTransform().localPosition = c.at;
        // The signals repeat on every frame while the condition holds, which is why three frames
        // give a count of 3 and not 1.
        h.Frames(3);
        EXPECT_EQ(near, c.nearFrames) << c.at.x << "," << c.at.z;
        EXPECT_EQ(gone, c.goneFrames) << c.at.x << "," << c.at.z;
    }
}

}  // namespace
