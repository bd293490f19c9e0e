#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ray.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"

struct btBroadphasePair;

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

// The physics scene system. Each fixed step it moves static and kinematic volumes to their
// objects, simulates, writes simulated poses back, and then sends the contact calls to the
// components of both objects of every pair:
//   OnTriggerEnter / Stay / Exit  for pairs with at least one trigger (any motion kinds);
//   OnCollisionStay               for touching solid pairs that are not both static.
// A pair first seen gets Enter and then Stay in the same step. A volume that is disabled,
// deactivated or destroyed ends its pairs at once: the other side gets OnTriggerExit.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(const glm::vec3& gravity = {0.f, -9.81f, 0.f});
    ~PhysicsWorld() override;

    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;

    // Layers that do not collide neither block each other nor report contacts.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // First solid volume along the ray within `maxDistance`. Volumes that contain the origin
    // are not hit.
    std::optional<RaycastHit> RayCast(const Ray& ray, float maxDistance, LayerMask mask = AllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Volumes overlapping the sphere, each once.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // The volume of the other object in the contact call being delivered now (null outside
    // one): tells a receiver whether the body that entered is itself a trigger.
    const Collider* OtherCollider() const { return otherCollider_; }

    // Brings every volume to its object's current transform; queries do this themselves.
    void SyncTransforms();

    std::size_t ColliderCount() const;
    std::uint64_t StepCount() const { return steps_; }
    // Work of the last step: pairs whose bounds overlap, and volumes moved to their objects
    // since it began (queries after it included).
    struct StepWork {
        std::size_t candidatePairs = 0;
        std::size_t volumesPlaced = 0;
    };
    const StepWork& LastStep() const { return lastStep_; }

    void BeginFrame(Scene& scene) override;
    void FixedStep(Scene& scene, float dt) override;
    void Clearing(Scene& scene) override;

    // Called by colliders and bodies.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void RefreshObject(Object& object);

    struct Impl;

private:
    // Casts the character capsule through the simulated world.
    friend class CharacterMover;
    void Build(ColliderEntry& entry);
    void Detach(ColliderEntry& entry);
    // Brings a volume to its object. Within a step Bullet refreshes the bounds of what moved
    // (`refreshBounds` false); queries and riders refresh them at once.
    void Place(ColliderEntry& entry, bool refreshBounds);
    void PlaceForStep();
    static bool Baked(const ColliderEntry& entry);
    void PlaceRiders(Object& object);
    void ApplyPushes(float dt);
    void WriteBackPoses();
    void DeliverContacts();
    bool Touching(btBroadphasePair& pair, const ColliderEntry& a, const ColliderEntry& b);
    void SendCall(ColliderEntry& to, ColliderEntry& other, int call);

    std::unique_ptr<Impl> impl_;
    std::array<LayerMask, LayerCount> layerMatrix_;
    const Collider* otherCollider_ = nullptr;
    std::uint64_t steps_ = 0;
    StepWork lastStep_;
    bool adoptedScene_ = false;
    bool quiet_ = false;  // the scene is being cleared: no calls
};

}  // namespace engine
