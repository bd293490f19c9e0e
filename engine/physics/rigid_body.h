#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

struct ColliderEntry;

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Makes the colliders on its object move: simulated (dynamic) by default, or kinematic (moved
// by code or a navigation agent, pushing dynamic bodies aside). The first solid collider on
// the object carries the simulated body; its pose is written back to the object every step.
class RigidBody : public Component {
public:
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Drag as a rate per second: velocity shrinks by about e^-drag each second.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }  // radians per second
    void SetMaxAngularVelocity(float radiansPerSecond);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // At rest: the simulation put it to sleep. A push wakes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Refresh();

    ColliderEntry* body_ = nullptr;  // the entry carrying the simulated body, while there is one
    bool kinematic_ = false;
    float mass_ = 1.f;
    bool useGravity_ = true;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.f;
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    glm::vec3 pendingForce_{0.f};    // newtons, applied over the next step
    glm::vec3 pendingTorque_{0.f};
    glm::vec3 pendingImpulse_{0.f};  // newton-seconds
    glm::vec3 pendingAngularImpulse_{0.f};
    glm::vec3 pendingVelocityChange_{0.f};
    glm::vec3 pendingAngularVelocityChange_{0.f};
};

}  // namespace engine
