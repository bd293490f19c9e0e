#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

constexpr float kMinimumMove = 1e-5f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
constexpr float kSettleLookUp = 8.f;  // above the highest mound a character may be placed in

// Walks up the parents, so colliders on child objects count as the character's own and do not
// block it.
bool IsSelf(const Object* candidate, const Object* self) {
    for (const Object* o = candidate; o; o = o->Parent())
        if (o == self) return true;
    return false;
}

bool Blocks(const btBroadphaseProxy* proxy, const Object* self, LayerMask mask) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
    if (!entry || !entry->collider || entry->trigger) return false;
    if (!(mask & LayerBit(entry->layer))) return false;
    return !IsSelf(entry->object, self);
}

// The nearest blocking surface along a cast; surfaces the capsule is already leaving do not
// count, so a character touching a wall can always walk away from it.
struct CastQuery : btCollisionWorld::ClosestConvexResultCallback {
    CastQuery(const btVector3& from, const btVector3& to, const Object* self, LayerMask mask)
        : ClosestConvexResultCallback(from, to), self(self), mask(mask), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // The normal faces the capsule, so a surface in the way gives a negative product. A
        // straight drop along a wall gives 0 and is passed over; returning without the base call
        // leaves the closest hit as it was.
        if (normal.dot(direction) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Object* self;
    LayerMask mask;
    btVector3 direction;
};

// The deepest overlap of the probe with a blocking volume: the way out and how far. Surfaces
// of triangles do not count: a capsule through a thin sheet has no good way out of it (the
// contact may point sideways or down through the sand); the casts keep it on top of them.
// Nor do moving bodies: a character walked into by another is not shoved across the sand by
// it (its own moves are still stopped by them).
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const btCollisionObject& probe, const Object* self, LayerMask mask)
        : probe(probe), self(self), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Blocks(proxy, self, mask)) return false;
        auto* entry = static_cast<const ColliderEntry*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        return entry->collider->Shape() != ColliderShape::Mesh && entry->motion == Motion::Static;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        btVector3 out = point.m_normalWorldOnB;
        if (a->getCollisionObject() != &probe) out = -out;
        deepest = depth;
        way = ToGlm(out);
        return 0;
    }
    const btCollisionObject& probe;
    const Object* self;
    LayerMask mask;
    float deepest = 0.f;
    glm::vec3 way{0.f};
};

}  // namespace

// The capsule as the world sees it, cast from the object's position.
struct CharacterMover::Sweep {
    struct Hit {
        bool hit = false;
        float fraction = 1.f;
        glm::vec3 normal{0.f};
        bool surface = false;  // a surface of triangles (sand, a mound) rather than a solid
    };

    btCollisionWorld& world;
    btCapsuleShape shape;
    glm::vec3 offset;  // from the object's position to the capsule's centre
    const Object* self;
    LayerMask mask;

    Hit Cast(const glm::vec3& from, const glm::vec3& move) const {
        Hit hit;
        if (glm::length(move) < kMinimumMove) return hit;
        btTransform a(btQuaternion::getIdentity(), ToBullet(from + offset));
        btTransform b(btQuaternion::getIdentity(), ToBullet(from + offset + move));
        CastQuery query(a.getOrigin(), b.getOrigin(), self, mask);
        world.convexSweepTest(&shape, a, b, query);
        if (!query.hasHit()) return hit;
        hit.hit = true;
        hit.fraction = std::clamp(static_cast<float>(query.m_closestHitFraction), 0.f, 1.f);
        hit.normal = glm::normalize(ToGlm(query.m_hitNormalWorld));
        auto* entry = static_cast<const ColliderEntry*>(query.m_hitCollisionObject->getUserPointer());
        hit.surface = entry && entry->collider && entry->collider->Shape() == ColliderShape::Mesh;
        return hit;
    }

    // How far and which way the capsule at `at` must move to leave what it overlaps.
    glm::vec3 Escape(const glm::vec3& at) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape));
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at + offset)));
        OverlapQuery query(probe, self, mask);
        world.contactTest(&probe, query);
        return query.way * query.deepest;
    }
};

CapsuleCollider* CharacterMover::Capsule() const { return GetObject().GetComponent<CapsuleCollider>(); }

std::unique_ptr<CharacterMover::Sweep> CharacterMover::MakeSweep() const {
    auto* physics = GetScene().GetSystem<PhysicsWorld>();
    CapsuleCollider* capsule = Capsule();
    if (!physics || !capsule) return nullptr;
    physics->SyncTransforms();
    const Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.LossyScale());
    float radius = std::max(capsule->Radius() * std::max(scale.x, scale.z), 1e-3f);
    // A capsule cannot be shorter than its two caps, and Bullet takes the length between their
    // centres. Radius 0.5 and height 2 under a scale of (1,2,3) give 1.5, 4 and a middle part of
    // 1.
    float height = std::max(capsule->Height() * scale.y, 2.f * radius);
    return std::unique_ptr<Sweep>(new Sweep{physics->impl_->world, btCapsuleShape(radius, height - 2.f * radius),
                                            transform.Rotation() * (capsule->Center() * scale), &GetObject(),
                                            solidLayers});
}

CharacterMover::~CharacterMover() = default;

// Returns the distance covered on the ground plane, without the push out of overlaps; motion.y is
// ignored, as height comes from steps and gravity. Without a physics world or capsule the object
// just shifts across with no collision.
float CharacterMover::Move(const glm::vec3& motion, float dt) {
    Transform& transform = GetTransform();
    auto made = MakeSweep();
    if (!made) {
        transform.SetPosition(transform.Position() + glm::vec3(motion.x, 0.f, motion.z));
        return glm::length(glm::vec2(motion.x, motion.z));
    }
    const Sweep& sweep = *made;
    Depenetrate(sweep);
    const glm::vec3 start = transform.Position();
    const bool wasGrounded = grounded_;

    // Up by a step, across, then down onto whatever lies below.
    glm::vec3 lifted = start;
    if (wasGrounded) {
        auto up = sweep.Cast(start, {0.f, stepHeight, 0.f});
        lifted.y += std::max(0.f, up.fraction * stepHeight - skin);
    }
    glm::vec3 across = Slide(sweep, lifted, {motion.x, 0.f, motion.z});

    if (!wasGrounded) fallSpeed_ = std::min(maxFallSpeed, fallSpeed_ + gravity * dt);
    // Takes back the lift and, when grounded, searches one step further so that walking down
    // stairs keeps contact. With a stepHeight of 0.3 and a skin of 0.01, a free lift is 0.29 and
    // the drop 0.59.
    float drop = (across.y - start.y) + (wasGrounded ? stepHeight : 0.f) + fallSpeed_ * dt;
    auto down = sweep.Cast(across, {0.f, -drop, 0.f});
    glm::vec3 end = across;
    end.y -= down.hit ? std::max(0.f, down.fraction * drop - skin) : drop;
    // The upward part of the normal is the cosine of the slope: with maxSlope at 45 the limit is
    // about 0.71, so 0.8 is ground and 0.6 is not.
    grounded_ = down.hit && down.normal.y >= std::cos(glm::radians(maxSlope));
    if (grounded_) fallSpeed_ = 0.f;

    transform.SetPosition(end);
    return glm::length(glm::vec2(end.x - start.x, end.z - start.z));
}

glm::vec3 CharacterMover::Slide(const Sweep& sweep, glm::vec3 from, glm::vec3 move) {
    blockingNormal_ = glm::vec3(0.f);
    const glm::vec3 wanted = move;
    for (int i = 0; i < kSlideIterations && glm::length(move) > kMinimumMove; ++i) {
        auto hit = sweep.Cast(from, move);
        float length = glm::length(move);
        float travel = hit.hit ? std::max(0.f, hit.fraction * length - skin) : length;
        from += move / length * travel;
        if (!hit.hit) break;
        // Whatever stops a walk across is a wall: keep the part of the move along it.
        glm::vec3 wall(hit.normal.x, 0.f, hit.normal.z);
        if (glm::length(wall) < 1e-3f) break;
        wall = glm::normalize(wall);
        blockingNormal_ = wall;
        move *= 1.f - travel / length;
        // A move of (1,0,1) stopped halfway by a wall facing (-1,0,0) has (0.5,0,0.5) left, and
        // losing the part into the wall leaves (0,0,0.5) to go on with.
        move -= wall * glm::dot(move, wall);
        // In a corner the second wall can turn the rest back against the wanted way; stopping
        // there prevents jitter.
        if (glm::dot(move, wanted) <= 0.f) break;
    }
    return from;
}

// Each pass undoes the deepest overlap, which can leave or cause another, hence the few repeats.
void CharacterMover::Depenetrate(const Sweep& sweep) {
    Transform& transform = GetTransform();
    for (int i = 0; i < kDepenetrateIterations; ++i) {
        glm::vec3 escape = sweep.Escape(transform.Position());
        if (glm::length(escape) < 1e-4f) return;
        // The extra hundredth and the skin leave a small gap: a depth of 0.1 with a skin of 0.01
        // moves 0.111.
        transform.SetPosition(transform.Position() + escape * 1.01f + glm::normalize(escape) * skin);
    }
}

void CharacterMover::Settle(float searchDown) {
    auto made = MakeSweep();
    if (!made) return;
    const Sweep& sweep = *made;
    Transform& transform = GetTransform();
    Depenetrate(sweep);
    // Placed at or under the ground's surface (a point on a mound, a spot given at the sand's
    // level): drop from higher up. A cast that starts inside a surface learns nothing useful,
    // so the drop starts from a free spot above when there is one. Only sand is landed on that
    // way: a roof or a fence beside the spot is not where a placed character belongs.
    const glm::vec3 at = transform.Position();
    const float lookUp = std::max(searchDown, kSettleLookUp);
    const glm::vec3 above = at + glm::vec3(0.f, lookUp, 0.f);
    auto fromAbove = sweep.Cast(above, {0.f, -(lookUp + searchDown), 0.f});
    glm::vec3 end = at;
    Sweep::Hit down;
    if (fromAbove.hit && fromAbove.fraction > 0.f && fromAbove.surface) {
        down = fromAbove;
        end.y = above.y - std::max(0.f, fromAbove.fraction * (lookUp + searchDown) - skin);
    } else {
        down = sweep.Cast(at, {0.f, -searchDown, 0.f});
        if (down.hit) end.y -= std::max(0.f, down.fraction * searchDown - skin);
    }
    grounded_ = down.hit && down.normal.y >= std::cos(glm::radians(maxSlope));
    fallSpeed_ = 0.f;
    transform.SetPosition(end);
}

}  // namespace engine
