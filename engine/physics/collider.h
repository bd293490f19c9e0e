#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"

namespace engine {

class PhysicsWorld;
struct ColliderEntry;

enum class ColliderShape { Sphere, Capsule, Box, Mesh };

// A collision volume on its object. Solid volumes block bodies and report collision stays;
// trigger volumes block nothing and report enter / stay / exit. Sizes are in the object's
// local space and follow its lossy scale. Without a RigidBody on the object the volume is
// static (it still follows its object when code moves it).
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;
    // Half the size of the volume's local box, before the object's scale.
    virtual glm::vec3 LocalExtents() const = 0;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    glm::vec3 WorldCenter() const;
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A size or kind changed: the physics world rebuilds the volume at its next step.
    void Changed();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;   // set while the world holds the volume
    ColliderEntry* entry_ = nullptr;
    glm::vec3 center_{0.f};
    bool trigger_ = false;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    glm::vec3 LocalExtents() const override { return glm::vec3(radius_); }
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_;
};

// Upright (local y) capsule; `height` is the whole height, caps included.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f) : radius_(radius), height_(height) {}
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    glm::vec3 LocalExtents() const override;
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    void SetRadius(float radius);
    void SetHeight(float height);

private:
    float radius_;
    float height_;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.f)) : size_(size) {}
    ColliderShape Shape() const override { return ColliderShape::Box; }
    glm::vec3 LocalExtents() const override { return size_ * 0.5f; }
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    glm::vec3 size_;
};

// A solid surface of triangles in the object's local space (the drawn ground, a mound): what
// is drawn is what holds. Always static or kinematic, never a simulated body; only its faces
// block, so it suits open surfaces as well as closed shapes.
class MeshCollider : public Collider {
public:
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices);
    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    // Half the size of the box around the origin that holds every vertex.
    glm::vec3 LocalExtents() const override { return extents_; }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    glm::vec3 extents_{0.f};
};

}  // namespace engine
