/*
 * Keeps a body's settings and motion in fields and mirrors them to a Bullet body while one exists.
 * Changes of kinematic state, mass or gravity ask the physics world to refresh the whole object,
 * while damping and velocities are written straight to the live body. Forces and torques only add
 * to pending sums, which wait here for the world.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics_internal.h"

namespace engine {

void RigidBody::OnEnable() { Refresh(); }
void RigidBody::OnDisable() {
    // Read before Refresh, while the live body can still be asked, so its motion outlasts it in
    // the fields.
    if (body_) {
        velocity_ = Velocity();
        angularVelocity_ = AngularVelocity();
    }
    Refresh();
}

// Without a physics world in the scene this does nothing; the setters still keep their values in
// the fields.
void RigidBody::Refresh() {
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->RefreshObject(GetObject());
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    Refresh();
}

void RigidBody::SetMass(float mass) {
    // Bullet takes a mass of zero as static, so SetMass(0) stores 0.0001 instead.
    mass_ = std::max(mass, 1e-4f);
    Refresh();
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    Refresh();
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    // Bullet sets linear and angular damping in one call, so the unchanged one is passed again.
    if (auto* b = body_ ? body_->Dynamic() : nullptr) b->setDamping(DampingOfDrag(drag_), DampingOfDrag(angularDrag_));
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (auto* b = body_ ? body_->Dynamic() : nullptr) b->setDamping(DampingOfDrag(drag_), DampingOfDrag(angularDrag_));
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.f, radiansPerSecond); }

glm::vec3 RigidBody::Velocity() const {
    if (auto* b = body_ ? body_->Dynamic() : nullptr) return ToGlm(b->getLinearVelocity());
    return velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (auto* b = body_ ? body_->Dynamic() : nullptr) {
        b->setLinearVelocity(ToBullet(velocity));
        // A sleeping body is not moved by the simulation, so it must be woken for the new velocity
        // to show.
        b->activate(true);
    }
}

glm::vec3 RigidBody::AngularVelocity() const {
    if (auto* b = body_ ? body_->Dynamic() : nullptr) return ToGlm(b->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (auto* b = body_ ? body_->Dynamic() : nullptr) {
        b->setAngularVelocity(ToBullet(radiansPerSecond));
        b->activate(true);
    }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Calls add up: two impulses of 3 along x leave 6 pending. The modes have separate sums
    // because mass and step length affect them differently.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
}

bool RigidBody::IsSleeping() const {
    auto* b = body_ ? body_->Dynamic() : nullptr;
    // Without a dynamic body the answer is false.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (auto* b = body_ ? body_->Dynamic() : nullptr) b->activate(true);
}

}  // namespace engine
