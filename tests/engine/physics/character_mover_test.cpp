/*
 * Walks a kinematic capsule into walls, ledges, triggers and open air by calling Move directly,
 * with no scene frame run, so what happens depends on the mover and its queries alone. The fixture
 * settles the walker on the ground first, so a test begins with it standing at height 1. Tests
 * that then set its position by hand call Settle again before judging the result.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Flat ground with its top at y = 0 and a walker whose origin is its capsule's centre.
class CharacterMoverTest : public ::testing::Test {
protected:
    // The capsule is 2 tall, so at 1.2 its bottom hangs 0.2 above the ground and Settle has to
    // bring the centre down to 1.
    CharacterMoverTest() {
        scene.AddSystem<PhysicsWorld>();
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        walker = &scene.CreateObject("Walker");
        walker->GetTransform().localPosition = {0, 1.2f, 0};
        capsule = &walker->AddComponent<CapsuleCollider>(0.4f, 2.f);
        walker->AddComponent<RigidBody>().SetKinematic(true);
        mover = &walker->AddComponent<CharacterMover>();
        mover->Settle();
    }

    Object& Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        Object& o = scene.CreateObject(name);
        o.GetTransform().localPosition = at;
        o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
        return o;
    }
    glm::vec3 At() const { return walker->GetTransform().Position(); }
    // Walks `perStep` each fixed step for `steps` steps.
    void Walk(glm::vec3 perStep, int steps) {
        for (int i = 0; i < steps; ++i) mover->Move(perStep, 0.02f);
    }

    Scene scene;
    Object* walker = nullptr;
    CapsuleCollider* capsule = nullptr;
    CharacterMover* mover = nullptr;
};

TEST_F(CharacterMoverTest, StandsOnTheGroundAndWalksTheWholeWayOnOpenGround) {
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(At().y, 1.f, 0.02f);
    Walk({0.1f, 0.f, 0.f}, 50);
    EXPECT_NEAR(At().x, 5.f, 1e-3f);
    EXPECT_NEAR(At().y, 1.f, 0.02f);
}

TEST_F(CharacterMoverTest, AWallStopsTheWalkAndASlantedApproachSlidesAlongIt) {
    Box("Wall", {3, 1.5f, 0}, {1, 3, 20});
    Walk({0.1f, 0.f, 0.f}, 60);
    // The near face is at 2.5 and the radius is 0.4, so the centre stops at 2.1; unblocked, 60
    // steps would reach 6.
    EXPECT_NEAR(At().x, 3.f - 0.5f - 0.4f, 0.03f) << "stops with the capsule against the wall";
    EXPECT_LT(mover->BlockingNormal().x, -0.9f);

    Walk({0.1f, 0.f, 0.1f}, 30);
    EXPECT_LT(At().x, 2.11f) << "never enters the wall";
    EXPECT_NEAR(At().z, 3.f, 0.05f) << "the part of the move along the wall is kept";
}

TEST_F(CharacterMoverTest, TriggersAndItsOwnVolumesNeverBlock) {
    Box("Zone", {2, 1, 0}, {1, 2, 1}, true);
    walker->AddComponent<SphereCollider>(0.6f);  // a second volume on the walker itself
    Walk({0.1f, 0.f, 0.f}, 40);
    EXPECT_NEAR(At().x, 4.f, 1e-3f);
}

TEST_F(CharacterMoverTest, ClimbsALowLedgeButNotAHighOne) {
    Box("Kerb", {2, 0.1f, 0}, {1, 0.2f, 20});
    // The kerb spans x 1.5 to 2.5 with its top at 0.2, so the walk ends on it with the centre at
    // 1.2.
    Walk({0.1f, 0.f, 0.f}, 25);
    EXPECT_NEAR(At().x, 2.5f, 1e-3f);
    EXPECT_NEAR(At().y, 1.2f, 0.03f) << "stands on the kerb";

    Box("Step", {5, 0.5f, 0}, {1, 1, 20});
    Walk({0.1f, 0.f, 0.f}, 40);
    EXPECT_LT(At().x, 4.5f - 0.4f + 0.02f);
}

TEST_F(CharacterMoverTest, FallsOffTheEdgeOfTheGroundUnderGravity) {
    // The ground ends at x = 50. Ten steps lead to 50.5, further past the edge than the radius of
    // 0.4.
    walker->GetTransform().localPosition = {49.5f, 1.f, 0};
    mover->Settle();
    Walk({0.1f, 0.f, 0.f}, 10);
    EXPECT_FALSE(mover->IsGrounded());
    float before = At().y;
    Walk({0.f, 0.f, 0.f}, 50);
    EXPECT_LT(At().y, before - 5.f) << "about 10 units in a second";
}

TEST_F(CharacterMoverTest, AGrownCapsuleRisesOutOfTheGroundAndAPlacedOneLeavesAWall) {
    // The half height becomes 1.5 while the centre is still at 1, which buries the bottom by 0.5.
    // One move of zero length must lift it out.
    capsule->SetHeight(3.f);
    Walk({0.f, 0.f, 0.f}, 1);
    EXPECT_NEAR(At().y, 1.5f, 0.03f);

    Box("Rock", {6, 1, 0}, {2, 2, 2});
    walker->GetTransform().localPosition = {5.5f, 1.5f, 0};  // half inside the rock
    // The rock spans x 5 to 7, so the nearest way out is back through its face at 5, leaving the
    // centre at about 4.6.
    mover->Settle();
    EXPECT_LT(At().x, 5.f - 0.4f + 0.02f);
}

}  // namespace
}  // namespace engine
