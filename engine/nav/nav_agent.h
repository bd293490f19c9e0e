#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class Navigation;

// Walks its object over the navigation mesh, steered by the crowd of the Navigation system.
// The agent owns its object's position (on the mesh surface, plus `baseOffset`) and, with
// `updateRotation`, its heading; moving the object by code warps the agent there. It makes
// its object kinematic for physics.
class NavAgent : public Component {
public:
    // Tuning; changes apply at once.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    AreaMask Areas() const { return areaMask_; }
    void SetAreas(AreaMask mask);
    float angularSpeed = 120.f;   // degrees per second, with updateRotation
    float stoppingDistance = 0.f;
    float baseOffset = 0.f;       // height of the object's origin above the mesh
    bool updateRotation = true;

    // Plans a path to the nearest mesh point of `target`. False when the agent is not on the
    // mesh or no mesh point lies near the target.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return destination_; }
    void ResetPath();
    // A path is being planned: remaining distance is only the straight-line estimate.
    bool PathPending() const;
    // It has a path (it may have arrived and stay on it until a new destination or ResetPath).
    bool HasPath() const;
    // Along the path to its end; 0 without a path.
    float RemainingDistance() const { return remaining_; }
    glm::vec3 Velocity() const { return velocity_; }

    // Stops where it is and resumes along the same destination when released.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // Moves to the nearest mesh point of `position` and forgets the path.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    void PushParameters();

    Navigation* nav_ = nullptr;
    int crowdIndex_ = -1;
    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    AreaMask areaMask_ = AllAreas;
    glm::vec3 destination_{0.f};
    bool hasDestination_ = false;
    bool pathFound_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    float remaining_ = 0.f;
    glm::vec3 velocity_{0.f};
    glm::vec3 placedAt_{0.f};  // where the agent last put its object
};

}  // namespace engine
