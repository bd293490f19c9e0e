/*
 * Steps a particle system through short stretches of scene time and checks how many particles are
 * alive and how they look. The fixture gives particles a life of 10 seconds, so counts change only
 * by emission unless a test shortens it or clears them. Particles come from the steady rate, timed
 * bursts or a direct Emit, which acts at once without a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {
struct ParticleFixture : ::testing::Test {
    Scene scene;
    Object* object = nullptr;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        object = &scene.CreateObject("Effect");
        ps = &object->AddComponent<ParticleSystem>();
        ps->startLifetimeMin = ps->startLifetimeMax = 10.f;
    }
    void Run(float seconds, float step = 0.05f) {
        // The slack keeps rounding in the summed steps from adding a frame: 2 seconds at 0.05 are
        // 40 frames even if t ends just short of 2.
        for (float t = 0; t < seconds - 1e-4f; t += step) scene.RunFrame(step);
    }
};
}  // namespace

TEST_F(ParticleFixture, RateOverTimeEmitsThatManyPerSecond) {
    ps->rateOverTime = 20.f;
    Run(2.f);
    EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 40, 1);
}

TEST_F(ParticleFixture, EmissionOffStopsNewParticlesButKeepsLiveOnes) {
    ps->rateOverTime = 20.f;
    Run(1.f);
    std::size_t count = ps->ParticleCount();
    ps->SetEmission(false);
    Run(1.f);
    EXPECT_EQ(ps->ParticleCount(), count);
    ps->SetEmission(true);
    Run(1.f);
    EXPECT_GT(ps->ParticleCount(), count);
}

TEST_F(ParticleFixture, BurstsFireOncePerCycle) {
    ps->rateOverTime = 0.f;
    ps->duration = 1.f;
    // The times are not sorted, so firing must not depend on list order. By 0.1 s there are 25, by
    // 0.6 s 7 more, and by 1.1 s the new cycle adds another 25: 57.
    ps->bursts = {{0.5f, 7}, {0.f, 25}};
    Run(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 25u);
    Run(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 32u);
    Run(0.5f);  // the next cycle begins with its own first burst
    EXPECT_EQ(ps->ParticleCount(), 57u);
}

TEST_F(ParticleFixture, ParticlesDieAtTheEndOfTheirLifetime) {
    ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
    ps->rateOverTime = 0.f;
    ps->Emit(10);
    Run(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 10u);
    Run(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleFixture, StopLetsParticlesFinishAndStopWithClearRemovesThem) {
    ps->rateOverTime = 20.f;
    Run(0.5f);
    ps->Stop();
    std::size_t count = ps->ParticleCount();
    EXPECT_GT(count, 0u);
    Run(0.5f);
    EXPECT_EQ(ps->ParticleCount(), count);
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, OneShotEndsAfterItsDurationAndCanRemoveItsObject) {
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 10.f;
    ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
    ps->stopAction = ParticleStopAction::Destroy;
    // The object is destroyed during the second run, so only the handle may be looked at
    // afterwards; ps would dangle. Emission ends at 0.5 s and the last particles 0.3 s later, well
    // before 1.1 s.
    Handle<Object> handle(object);
    Run(0.6f);
    EXPECT_FALSE(ps->IsPlaying());
    Run(0.5f);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleFixture, MaxParticlesCapsEmission) {
    ps->maxParticles = 30;
    ps->Emit(100);
    EXPECT_EQ(ps->ParticleCount(), 30u);
}

TEST_F(ParticleFixture, GravityPullsAndSizeAndColourChangeOverLife) {
    ps->rateOverTime = 0.f;
    ps->startSpeedMin = ps->startSpeedMax = 0.f;
    ps->gravity = {0.f, -10.f, 0.f};
    ps->startLifetimeMin = ps->startLifetimeMax = 2.f;
    ps->sizeOverLifetimeStart = 1.f;
    ps->sizeOverLifetimeEnd = 0.f;
    ps->Emit(1);
    const Particle& p = ps->Particles()[0];
    float startSize = ps->SizeOf(p);
    Run(1.f);
    // Falling from rest for 1 s at 10 gives about -5, so -3 leaves room for stepping error and the
    // start position.
    EXPECT_LT(ps->Particles()[0].position.y, -3.f);
    EXPECT_LT(ps->SizeOf(ps->Particles()[0]), startSize);
    EXPECT_LT(ps->ColorOf(ps->Particles()[0]).a, 1.f);
}

TEST_F(ParticleFixture, ConeShapeSendsParticlesUpItsAxis) {
    ps->shape = ParticleShape::Cone;
    ps->coneAngle = 20.f;
    ps->Emit(50);
    // The cosine of 20 degrees is about 0.94, so a particle at the cone's edge still passes 0.9.
    for (const Particle& p : ps->Particles()) EXPECT_GT(p.velocity.y, 0.9f * glm::length(p.velocity));
}

TEST_F(ParticleFixture, FlipBookFramesFollowLifetime) {
    ps->texture = Pictures::PuffSheet(8, 4);
    ps->framesOverLifetime = true;
    ps->startLifetimeMin = ps->startLifetimeMax = 1.f;
    ps->Emit(1);
    EXPECT_EQ(ps->FrameOf(ps->Particles()[0], 0.0), 0);
    // 0.8 of the life over 4 frames is 3.2, so frame 3, the last quarter of the sheet.
    Run(0.8f);
    EXPECT_EQ(ps->FrameOf(ps->Particles()[0], 0.0), 3);
    glm::vec2 uvMin, uvMax;
    ps->texture->FrameRect(3, uvMin, uvMax);
    EXPECT_FLOAT_EQ(uvMin.x, 0.75f);
    EXPECT_FLOAT_EQ(uvMax.x, 1.f);
}

TEST_F(ParticleFixture, SimulationDoesNotDrawFromTheGameRandomSource) {
    scene.GetRandom().Script({0.25f});
    // About 25 particles are emitted, yet the one scripted number stays unused, so effects cannot
    // shift the game's random sequence.
    ps->rateOverTime = 50.f;
    Run(0.5f);
    EXPECT_EQ(scene.GetRandom().ScriptLeft(), 1u);
}
