#pragma once
// Private to engine/physics: the Bullet side of colliders and bodies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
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
    bool moved = true;            // placed anew since Bullet last tested its pairs (a new volume too)
    bool movedAfterPass = false;  // moved after this step's test, so its pairs are tested again
    RigidBody* rigidBody = nullptr;  // set when this entry carries the simulated body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;  // dynamic bodies: the shape at its centre offset
    std::unique_ptr<btCollisionObject> body;
    // The object's pose when the volume was last placed.
    glm::mat4 pose{0.f};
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

// Solid static volumes never pair with each other: scenery resting on scenery costs nothing.
// Layers are the broadphase groups and masks.
struct StaticPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const ColliderEntry*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<const ColliderEntry*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return true;
        return !(a->motion == Motion::Static && b->motion == Motion::Static && !a->trigger && !b->trigger);
    }
};

enum Call { Enter, Stay, Exit, CollisionStay };

// A contact call waiting to be sent, for the pair of this key.
struct ContactEvent {
    ColliderEntry* a;
    ColliderEntry* b;
    Call call;
    std::uint64_t key;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // Sweep and prune: volumes that move a little each step cost a few swaps along the axes,
    // and pairs end the moment their boxes part. Volumes beyond the bounds still work, clamped
    // to the edge (they only pair more than they need).
    static constexpr unsigned kMaxVolumes = 65536;
    bt32BitAxisSweep3 broadphase{btVector3(-8000, -2000, -8000), btVector3(8000, 2000, 8000), kMaxVolumes};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    StaticPairFilter staticFilter;

    std::vector<std::unique_ptr<ColliderEntry>> entries;
    // The entries a query may have to place, in the order of `entries`: baked scenery is left
    // out, so a query walks only what can move. Made again when volumes come, go or are rebuilt.
    std::vector<ColliderEntry*> placeable;
    bool placeableStale = true;
    std::unordered_map<const Object*, std::vector<ColliderEntry*>> byObject;
    std::vector<std::unique_ptr<ColliderEntry>> removed;  // freed once no call is in flight
    std::unordered_map<std::uint64_t, ContactPair> pairs;
    std::vector<ColliderEntry*> movedAfterPass;
    btManifoldArray manifolds;  // scratch for reading a pair's contact points
    std::vector<ContactEvent> exits, events, ended;
    std::uint64_t pairsEnded = 0;  // counts pairs ended out of turn (a volume removed mid-call)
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
