/*
 * Fits the collider and body when asked, then pushes and spins the object.
 */
#include "game/economy/physics_tools.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace quorrin {

void PhysicsTools::RandomThrow(engine::Object& target, bool addCollider, bool addRigidbody, float forceMultiplier) {
    if (addCollider) target.AddComponent<engine::SphereCollider>(0.35f).SetCenter({0, 0.35f, 0});
    if (addRigidbody) target.AddComponent<engine::RigidBody>().SetMass(ThrownMass);
    // Looked up afresh, so a body the target already had is thrown too.
    auto* body = target.GetComponent<engine::RigidBody>();
    if (!body) return;
    body->SetDrag(1);
    body->SetAngularDrag(1);
    auto& random = target.GetScene().GetRandom();
    // At multiplier 1 the scatter of 80 cannot cancel the 1000 upward.
    body->AddForce(glm::vec3(0, 1, 0) * 1000.f * forceMultiplier + random.OnUnitSphere() * 80.f * forceMultiplier);
    body->AddTorque(random.OnUnitSphere() * 10000.f);
}

}  // namespace quorrin
