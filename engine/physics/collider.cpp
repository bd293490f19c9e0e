/*
 * Joins collider components to the scene's PhysicsWorld and works out where they lie in world
 * space. Enabling adds the collider to the world, and disabling or destroying takes it out.
 * Setters store their value and end in Changed, which rebuilds the volumes of the whole object, or
 * does nothing while no world holds the collider.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
    // The pointer is already null here if the collider was disabled first or if the world was
    // destroyed before it.
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::Changed() {
    if (world_) world_->RefreshObject(GetObject());
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    Changed();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    Changed();
}

glm::vec3 Collider::WorldCenter() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * (center_ * t.LossyScale());
}

Bounds Collider::WorldBounds() const {
    const Transform& t = GetTransform();
    glm::vec3 extents = LocalExtents() * glm::abs(t.LossyScale());
    // A sphere stays round under uneven scale by taking the largest axis, as MakeShape does.
    if (Shape() == ColliderShape::Sphere) extents = glm::vec3(std::max({extents.x, extents.y, extents.z}));
    glm::mat3 r = glm::mat3_cast(t.Rotation());
    glm::vec3 world{0.f};
    // Sums what each rotated axis adds to the world box: extents (1, 2, 3) turned 90 degrees about
    // y give (3, 2, 1).
    for (int axis = 0; axis < 3; ++axis) world += glm::abs(r[axis]) * extents[axis];
    return {WorldCenter(), world};
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

glm::vec3 CapsuleCollider::LocalExtents() const {
    // A height below the diameter leaves a sphere: radius 0.5 with height 0.6 gives a half height
    // of 0.5.
    return {radius_, std::max(height_ * 0.5f, radius_), radius_};
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Changed();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    Changed();
}

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    indices_.resize(indices_.size() / 3 * 3);
    std::erase_if(indices_, [&](int i) { return i < 0 || static_cast<std::size_t>(i) >= vertices_.size(); });
    indices_.resize(indices_.size() / 3 * 3);
    // Measured from the origin, not from the middle of the vertices: x values from 2 to 6 give an
    // extent of 6.
    for (const glm::vec3& v : vertices_) extents_ = glm::max(extents_, glm::abs(v));
}

}  // namespace engine
