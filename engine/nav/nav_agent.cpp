/*
 * Keeps one agent's tuning and destination state and leaves the movement itself to the Navigation
 * system, which is looked up when the agent is enabled. Setters clamp, store and push values; a
 * destination is first snapped to the mesh, then requested. Until OnEnable has found that system
 * nav_ is null: tuning is merely stored and destinations are refused.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void NavAgent::Awake() {
    // Agents are moved by the crowd, never by the simulation.
    auto* body = GetObject().GetComponent<RigidBody>();
    if (!body) body = &GetObject().AddComponent<RigidBody>();
    body->SetKinematic(true);
}

void NavAgent::OnEnable() {
    nav_ = GetScene().GetSystem<Navigation>();
    if (nav_) nav_->Add(*this);
}

void NavAgent::OnDisable() {
    if (nav_) nav_->Remove(*this);
    velocity_ = glm::vec3(0.f);
}

void NavAgent::PushParameters() {
    if (nav_) nav_->PushParameters(*this);
}

void NavAgent::SetSpeed(float speed) {
    speed_ = std::max(0.f, speed);
    PushParameters();
}

void NavAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(0.f, acceleration);
    PushParameters();
}

void NavAgent::SetRadius(float radius) {
    radius_ = std::max(0.01f, radius);
    PushParameters();
}

void NavAgent::SetHeight(float height) {
    height_ = std::max(0.01f, height);
    PushParameters();
}

void NavAgent::SetAreas(AreaMask mask) {
    areaMask_ = mask;
    PushParameters();
    // A path already planned may cross areas the new mask excludes, so the move is requested
    // again.
    if (hasDestination_ && nav_) nav_->RequestMove(*this);
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (!IsOnNavMesh()) return false;
    // IsOnNavMesh has proved nav_ non-null. A target with no permitted mesh within 5 units is
    // refused before any state changes, so the old destination survives.
    NavMeshHit hit = nav_->SamplePosition(target, 5.f, areaMask_);
    if (!hit.found) return false;
    destination_ = hit.position;
    hasDestination_ = true;
    pathFound_ = false;
    arrived_ = false;
    // Straight-line estimate from the agent's foot point: an object at height 1.5 with baseOffset
    // 0.5 is measured from 1.0.
    remaining_ = glm::distance(GetTransform().Position() - glm::vec3(0.f, baseOffset, 0.f), destination_);
    nav_->RequestMove(*this);
    return true;
}

void NavAgent::ResetPath() {
    hasDestination_ = pathFound_ = arrived_ = false;
    remaining_ = 0;
    if (nav_) nav_->Halt(*this);
}

bool NavAgent::PathPending() const {
    return hasDestination_ && !arrived_ && !stopped_ && nav_ && nav_->AgentPlanning(*this);
}

bool NavAgent::HasPath() const { return hasDestination_ && pathFound_ && !PathPending(); }

void NavAgent::SetStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!nav_) return;
    // The destination is kept while stopped, so a release can request it anew.
    if (stopped)
        nav_->Halt(*this);
    else if (hasDestination_)
        nav_->RequestMove(*this);
}

bool NavAgent::Warp(const glm::vec3& position) {
    if (!nav_ || !nav_->Mesh()) return false;
    hasDestination_ = pathFound_ = arrived_ = false;
    remaining_ = 0;
    nav_->Place(*this, position);
    return IsOnNavMesh();
}

bool NavAgent::IsOnNavMesh() const { return nav_ && nav_->AgentOnMesh(*this); }

}  // namespace engine
