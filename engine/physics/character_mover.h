#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/layers.h"

namespace engine {

class CapsuleCollider;

// Walks an upright capsule through the world the way a character walks: a move slides along
// solid volumes instead of entering them, climbs ledges up to `stepHeight`, keeps the capsule
// standing on the ground below it, and falls under gravity where there is none. The capsule is
// the object's CapsuleCollider; its object should carry a kinematic RigidBody so triggers and
// contacts see it. Trigger volumes and the object's own volumes never block.
class CharacterMover : public Component {
public:
    ~CharacterMover() override;

    LayerMask solidLayers = AllLayers;
    float stepHeight = 0.35f;
    float maxSlope = 50.f;     // degrees; steeper ground is a wall
    float skin = 0.01f;        // gap kept between the capsule and what it touches
    float gravity = 20.f;      // units per second squared while airborne
    float maxFallSpeed = 40.f;

    // Moves the object by the horizontal part of `motion` (its vertical part is ignored: height
    // follows the ground), then settles it over `dt` seconds of gravity. Returns the distance
    // actually travelled horizontally.
    float Move(const glm::vec3& motion, float dt);
    // Pushes the capsule out of the solid volumes it overlaps, then sets it on the ground below
    // (within `searchDown` units). A placed character (a teleport, a respawn) calls this.
    void Settle(float searchDown = 4.f);

    bool IsGrounded() const { return grounded_; }
    float FallSpeed() const { return fallSpeed_; }
    // The last solid surface the horizontal move was stopped by (zero when none).
    const glm::vec3& BlockingNormal() const { return blockingNormal_; }

private:
    struct Sweep;
    CapsuleCollider* Capsule() const;
    std::unique_ptr<Sweep> MakeSweep() const;
    glm::vec3 Slide(const Sweep& sweep, glm::vec3 from, glm::vec3 move);
    void Depenetrate(const Sweep& sweep);

    bool grounded_ = false;
    float fallSpeed_ = 0.f;
    glm::vec3 blockingNormal_{0.f};
};

}  // namespace engine
