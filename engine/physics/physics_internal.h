#pragma once
// Private to engine/physics: the Bullet side of colliders and bodies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

namespace engine {

enum class Motion { Static, Kinematic, Dynamic };

// One collider as the simulation holds it.
struct ColliderEntry {
    Collider* collider = nullptr;  // null once removed (the entry outlives a call in flight)
    Object* object = nullptr;
    std::uint32_t id = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    bool dirty = false;
    RigidBody* rigidBody = nullptr;  // set when this entry carries the simulated body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;  // dynamic bodies: the shape at its centre offset
    std::unique_ptr<btCollisionObject> body;
    // The object's pose when the volume was last placed.
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};

    btRigidBody* Dynamic() const { return motion == Motion::Dynamic ? static_cast<btRigidBody*>(body.get()) : nullptr; }
};

struct ContactPair {
    ColliderEntry* a = nullptr;  // the lower id
    ColliderEntry* b = nullptr;
    bool trigger = false;
    std::uint64_t lastStep = 0;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::unique_ptr<ColliderEntry>> removed;  // freed once no call is in flight
    std::map<std::uint64_t, ContactPair> pairs;
    std::uint32_t nextId = 1;
    int dispatching = 0;
};

// Drag is a rate (velocity falls by e^-drag per second); Bullet's damping is the fraction lost
// per second.
inline btScalar DampingOfDrag(float drag) { return btScalar(1.0 - std::exp(-std::max(0.f, drag))); }

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine
