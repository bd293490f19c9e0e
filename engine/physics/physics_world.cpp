/*
 * Runs the simulation on top of Bullet: it keeps one entry per held collider, steps the bodies and
 * turns touching pairs into component calls. Build makes an entry's Bullet object and Detach takes
 * it apart, so a change of shape, layer or kind passes through both. A fixed step places volumes
 * that code has moved, applies stored pushes, steps Bullet, writes poses back and then delivers
 * contacts, each stage relying on the one before. Calls may remove colliders, so removed entries
 * are kept while the dispatching count is above zero. Queries first place what has moved, then ask
 * Bullet.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {


// Surfaces closer than this count as touching, so resting and sliding contacts are reported.
constexpr btScalar ContactOffset = 0.01f;
// Floor for sizes handed to Bullet, so a zero radius or a zero scale still makes a shape with some
// volume.
constexpr float MinimumSize = 1e-4f;

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-6f))); }
// The absolute value is needed because q and -q are the same rotation, with a dot product near -1.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.f - 1e-7f; }

// Gives the same key whichever way round the pair is passed. The lower id fills the upper 32 bits,
// so ids 7 and 3 give (3 << 32) | 7, and sorting by key orders pairs by their older volume first.
std::uint64_t PairKey(const ColliderEntry& a, const ColliderEntry& b) {
    auto lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    return (std::uint64_t(lo) << 32) | hi;
}

// A triangle mesh shape that keeps its triangles.
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> triangles;
};
// The holder is the first base, so the triangles exist before the Bullet shape is built from them
// and outlive it on destruction. The Bullet shape only points at them; swapping the bases would
// break both.
struct OwnedMeshShape : MeshHolder, btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : MeshHolder{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

// Scale is multiplied into the vertices with its sign, so a negative scale mirrors the surface. A
// change of scale therefore needs a new shape.
std::unique_ptr<btCollisionShape> MakeMeshShape(const MeshCollider& c, const glm::vec3& scale) {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto& v = c.Vertices();
    const auto& i = c.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3)
        mesh->addTriangle(ToBullet(v[i[t]] * scale), ToBullet(v[i[t + 1]] * scale), ToBullet(v[i[t + 2]] * scale), false);
    // With no triangles there is nothing to build a tree from, so a tiny box keeps the entry
    // supplied with a shape.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btBoxShape>(btVector3(MinimumSize, MinimumSize, MinimumSize));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const glm::vec3& lossyScale) {
    glm::vec3 s = glm::abs(lossyScale);
    switch (c.Shape()) {
        case ColliderShape::Sphere: {
            float r = static_cast<const SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
            return std::make_unique<btSphereShape>(std::max(r, MinimumSize));
        }
        case ColliderShape::Capsule: {
            auto& capsule = static_cast<const CapsuleCollider&>(c);
            float r = std::max(capsule.Radius() * std::max(s.x, s.z), MinimumSize);
            // Bullet's capsule height is only the straight part between the caps. Radius 0.5 and
            // height 2 pass 1; height 0.6 is first raised to 1 and passes 0, which is a sphere.
            float h = std::max(capsule.Height() * s.y, 2.f * r);
            return std::make_unique<btCapsuleShape>(r, h - 2.f * r);
        }
        case ColliderShape::Box: {
            glm::vec3 half = glm::max(c.LocalExtents() * s, glm::vec3(MinimumSize));
            return std::make_unique<btBoxShape>(ToBullet(half));
        }
        case ColliderShape::Mesh:
            return MakeMeshShape(static_cast<const MeshCollider&>(c), lossyScale);
    }
    return nullptr;
}

btTransform VolumeTransform(const ColliderEntry& e) {
    glm::vec3 origin = e.position;
    // A dynamic body keeps its origin at the object's position and carries the centre offset
    // inside its compound shape, so WriteBackPoses can copy the body's pose straight to the
    // object. Other volumes have no compound and take the offset here.
    if (e.motion != Motion::Dynamic) origin += e.rotation * (e.collider->Center() * e.scale);
    return btTransform(ToBullet(e.rotation), ToBullet(origin));
}

// The first solid collider of the object that the world holds carries a dynamic body.
bool CarriesBody(const ColliderEntry& e) {
    for (const auto& c : e.object->Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        // Component order decides, so a second solid box answers false and becomes kinematic. A
        // mesh in first place answers true, but Build still makes it kinematic, and the object
        // then has no simulated body.
        return collider == e.collider;
    }
    return false;
}

// A disabled RigidBody counts as none, which makes the object's volumes static.
RigidBody* LiveBody(const Object& object) {
    auto* body = object.GetComponent<RigidBody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can report points that are still slightly apart, so the distance is compared with
        // the same offset ManifoldsTouch uses. Both routes through Touching then agree on what a
        // touch is.
        if (point.getDistance() <= ContactOffset) touching = true;
        return 0;
    }
};

// Shared filter of the ray and overlap queries. Bullet asks it per bounding box, before any exact
// test, so refused volumes cost little.
bool Accepts(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
    if (!entry || !entry->collider) return false;
    if (!(mask & LayerBit(entry->layer))) return false;
    return triggers == QueryTriggers::Collide || !entry->trigger;
}

struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
    LayerMask mask;
    QueryTriggers triggers;
};

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(LayerMask mask, QueryTriggers triggers) : mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Unlike step contacts, an overlap needs real contact or penetration: a gap of 0.005
        // counts as touching in a step but not here.
        if (point.getDistance() > 0) return 0;
        for (auto* wrapper : {a, b}) {
            // One of the two objects is the query's own probe. It has no user pointer, so its
            // entry is null and it never lands in the result.
            auto* entry = static_cast<ColliderEntry*>(wrapper->getCollisionObject()->getUserPointer());
            // A volume can give several contact points, and the search keeps it in the list once.
            if (entry && entry->collider && std::find(found.begin(), found.end(), entry->collider) == found.end())
                found.push_back(entry->collider);
        }
        return 0;
    }
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

// Bullet takes groups as int, so layer 31 lands on the sign bit. The filters only use bitwise
// tests, which still read it as that layer.
int Group(int layer) { return static_cast<int>(LayerBit(layer)); }

// Whether the contact points Bullet keeps for a pair touch. Points of simulated bodies are first
// brought to where the step left them.
bool ManifoldsTouch(btCollisionAlgorithm& algorithm, bool refresh, btManifoldArray& manifolds) {
    manifolds.resize(0);  // keeps its storage: this runs for every pair every step
    algorithm.getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        btPersistentManifold& m = *manifolds[i];
        // Bullet measures the points before it moves the bodies, so without this a body that left
        // a surface during the step would still be judged by its old distance.
        if (refresh) m.refreshContactPoints(m.getBody0()->getWorldTransform(), m.getBody1()->getWorldTransform());
        for (int p = 0; p < m.getNumContacts(); ++p)
            if (m.getContactPoint(p).getDistance() <= ContactOffset) return true;
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : impl_(std::make_unique<Impl>()) {
    // Every layer collides with every other until SetLayerCollision clears a bit.
    layerMatrix_.fill(AllLayers);
    impl_->world.setGravity(ToBullet(gravity));
    // The callback takes the place of Bullet's own group and mask test, which is why
    // StaticPairFilter has to make that test itself.
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->staticFilter);
    // Bounds are refreshed for what moved only: awake bodies by Bullet, the rest as we place them.
    impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->entries) {
        // Bullet's world holds plain pointers to the bodies, so they leave it before the entries
        // that own them are freed.
        if (e->body) impl_->world.removeCollisionObject(e->body.get());
        if (e->collider) {
            // A collider may outlive the world. With its pointer cleared, its own destructor and
            // its setters no longer reach for the world.
            e->collider->world_ = nullptr;
            e->collider->entry_ = nullptr;
        }
        if (e->rigidBody) e->rigidBody->body_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->world.setGravity(ToBullet(gravity)); }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }
std::size_t PhysicsWorld::ColliderCount() const { return impl_->entries.size(); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    const auto before = std::array{layerMatrix_[layerA], layerMatrix_[layerB]};
    // The matrix is kept symmetric because the pair filter wants both sides to agree. For layers 1
    // and 3, row 1 changes bit 3 and row 3 changes bit 1.
    if (collide) {
        layerMatrix_[layerA] |= LayerBit(layerB);
        layerMatrix_[layerB] |= LayerBit(layerA);
    } else {
        layerMatrix_[layerA] &= ~LayerBit(layerB);
        layerMatrix_[layerB] &= ~LayerBit(layerA);
    }
    // Setting a pair to what it already was ends here, before any volume is rebuilt.
    if (layerMatrix_[layerA] == before[0] && layerMatrix_[layerB] == before[1]) return;
    // A volume's mask is its own layer's row: only volumes on the two layers see the change.
    std::vector<ColliderEntry*> touched;
    for (auto& e : impl_->entries)
        if (e->collider && (e->layer == layerA || e->layer == layerB)) touched.push_back(e.get());
    // Bullet reads group and mask when an object is added, so a new mask takes effect by building
    // the volume again.
    for (ColliderEntry* e : touched) Build(*e);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const { return layerMatrix_[layerA] & LayerBit(layerB); }

// ---- holding colliders ----

void PhysicsWorld::Detach(ColliderEntry& e) {
    if (e.rigidBody) {
        if (auto* b = e.Dynamic()) {
            // The velocity moves back to the component before the body goes, and Build hands it to
            // the next body. Without this, changing a size in flight would stop the object dead.
            e.rigidBody->velocity_ = ToGlm(b->getLinearVelocity());
            e.rigidBody->angularVelocity_ = ToGlm(b->getAngularVelocity());
        }
        e.rigidBody->body_ = nullptr;
        e.rigidBody = nullptr;
    }
    if (e.body) impl_->world.removeCollisionObject(e.body.get());
    // Released from the outside in: the body points at the compound, and the compound points at
    // the shape.
    e.body.reset();
    e.compound.reset();
    e.shape.reset();
}

void PhysicsWorld::Build(ColliderEntry& e) {
    // A triangle mesh's tree takes long to make and its triangles never change: a rebuild at the
    // same scale (another volume joining the object, a layer's collisions changed) keeps it.
    std::unique_ptr<btCollisionShape> kept;
    const glm::vec3 scale = e.object->GetTransform().LossyScale();
    // The shape must be moved out before Detach, which would free it. At this point e.scale still
    // holds the scale the old shape was made with.
    if (e.shape && e.collider->Shape() == ColliderShape::Mesh && scale == e.scale) kept = std::move(e.shape);
    Detach(e);
    // The rebuild may turn a baked volume into one that moves, or the reverse, so the list used by
    // queries has to be made again.
    impl_->placeableStale = true;
    Transform& t = e.object->GetTransform();
    e.pose = t.WorldMatrix();
    e.position = t.Position();
    e.rotation = t.Rotation();
    e.scale = scale;
    e.trigger = e.collider->IsTrigger();
    e.moved = true;
    e.layer = std::clamp(e.object->layer, 0, LayerCount - 1);
    e.shape = kept ? std::move(kept) : MakeShape(*e.collider, e.scale);

    // Without a live body the volume is static. With one, only the first solid, non-mesh volume of
    // a non-kinematic body is simulated; the rest become kinematic and ride along. A falling crate
    // with a solid box and a trigger sphere gets a dynamic box and a kinematic sphere.
    RigidBody* rb = LiveBody(*e.object);
    if (!rb)
        e.motion = Motion::Static;
    else if (rb->IsKinematic() || e.trigger || !CarriesBody(e) || e.collider->Shape() == ColliderShape::Mesh)
        e.motion = Motion::Kinematic;
    else
        e.motion = Motion::Dynamic;

    auto& world = impl_->world;
    const int group = Group(e.layer);
    const int mask = static_cast<int>(layerMatrix_[e.layer]);
    if (e.motion == Motion::Dynamic) {
        // The compound shifts the shape by the collider's centre while the body's origin stays on
        // the object's position, so the body also turns about that position.
        e.compound = std::make_unique<btCompoundShape>(false, 1);
        e.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(e.collider->Center() * e.scale)),
                                  e.shape.get());
        btVector3 inertia(0, 0, 0);
        e.shape->calculateLocalInertia(rb->Mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->Mass(), nullptr, e.compound.get(), inertia);
        info.m_startWorldTransform = VolumeTransform(e);
        info.m_friction = 0.6f;
        info.m_rollingFriction = 0.02f;
        info.m_spinningFriction = 0.02f;
        info.m_linearDamping = DampingOfDrag(rb->Drag());
        info.m_angularDamping = DampingOfDrag(rb->AngularDrag());
        auto body = std::make_unique<btRigidBody>(info);
        glm::vec3 extents = e.collider->LocalExtents() * glm::abs(e.scale);
        float size = std::max({extents.x, extents.y, extents.z, MinimumSize});
        // Continuous collision starts when one step moves the body further than this, and stops it
        // from tunnelling through thin volumes. A unit cube has a largest extent of 0.5, which
        // gives a threshold of 0.25 and a swept sphere of radius 0.2.
        body->setCcdMotionThreshold(size * 0.5f);
        body->setCcdSweptSphereRadius(size * 0.4f);
        body->setUserPointer(&e);
        // The flag has to be set before addRigidBody, which otherwise gives the body the world's
        // gravity. It also keeps a later SetGravity from reaching this body.
        if (!rb->UseGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(body.get(), group, mask);
        if (!rb->UseGravity()) body->setGravity(btVector3(0, 0, 0));
        // These are the velocities saved by Detach or stored on the component while it had no
        // body.
        body->setLinearVelocity(ToBullet(rb->velocity_));
        body->setAngularVelocity(ToBullet(rb->angularVelocity_));
        e.body = std::move(body);
        e.rigidBody = rb;
        rb->body_ = &e;
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.shape.get());
        object->setWorldTransform(VolumeTransform(e));
        int flags = e.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        // Contacts with a trigger are still found, so its calls can be sent, but they push
        // nothing.
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setUserPointer(&e);
        world.addCollisionObject(object.get(), group, mask);
        e.body = std::move(object);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    // Adding twice does nothing, so the first step's search may come across colliders that are
    // already held.
    if (collider.world_) return;
    if (impl_->entries.size() >= Impl::kMaxVolumes) {
        Log::Error("physics: more than " + std::to_string(Impl::kMaxVolumes) + " volumes; '" +
                   collider.GetObject().Name() + "' collides with nothing");
        return;
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->object = &collider.GetObject();
    // Ids rise in order of arrival, and both pair keys and the order of calls follow from them.
    entry->id = impl_->nextId++;
    collider.world_ = this;
    collider.entry_ = entry.get();
    // The entry has no body yet. It must be listed under its object first, because RefreshObject
    // finds it through this table and builds it.
    impl_->byObject[entry->object].push_back(entry.get());
    impl_->entries.push_back(std::move(entry));
    impl_->placeableStale = true;
    // Its arrival may change which volume carries the object's body.
    RefreshObject(collider.GetObject());
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    Object& object = *entry->object;
    // Bullet lets go of the volume at once, while the entry itself lives on for calls that still
    // point to it.
    Detach(*entry);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;

    // End its pairs now; the survivor hears of trigger pairs.
    std::vector<ContactPair> ended;
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        if (it->second.a == entry || it->second.b == entry) {
            ended.push_back(it->second);
            it = impl_->pairs.erase(it);
            // Tells a delivery in progress that its collected events may be out of date, so it
            // starts looking pairs up before each call.
            ++impl_->pairsEnded;
        } else {
            ++it;
        }
    }
    // In the order the pairs were made, whatever the table's order.
    std::sort(ended.begin(), ended.end(), [](const ContactPair& x, const ContactPair& y) {
        return PairKey(*x.a, *x.b) < PairKey(*y.a, *y.b);
    });

    auto& entries = impl_->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; });
    // Ownership moves here before the erase, since the entry is still used below and events being
    // delivered may hold its address.
    std::unique_ptr<ColliderEntry> owned = std::move(*it);
    entries.erase(it);
    impl_->placeableStale = true;
    auto onObject = impl_->byObject.find(&object);
    std::erase(onObject->second, entry);
    if (onObject->second.empty()) impl_->byObject.erase(onObject);
    // An exit call may remove further colliders. The raised count keeps that nested Remove from
    // freeing entries this loop still has to visit.
    ++impl_->dispatching;
    for (auto& pair : ended) {
        ColliderEntry* survivor = pair.a == entry ? pair.b : pair.a;
        // Solid pairs end silently; they have no exit call. A survivor that was itself removed by
        // an earlier call in this loop has a null collider and is skipped.
        if (pair.trigger && survivor->collider) SendCall(*survivor, *entry, Exit);
    }
    --impl_->dispatching;
    // Cleared after the exit calls, so during them the leaving collider can still be named as the
    // other one.
    entry->collider = nullptr;
    impl_->removed.push_back(std::move(owned));
    // Only the outermost caller frees the entries; inside a delivery they wait until it has
    // finished.
    if (!impl_->dispatching) impl_->removed.clear();

    // Another volume of the object may now be the first solid one, and has to take over the
    // simulated body.
    if (!object.IsDestroying()) RefreshObject(object);
}

void PhysicsWorld::RefreshObject(Object& object) {
    // Rebuilds all volumes of the object rather than one, because which of them carries the body
    // depends on the whole set. An object without held volumes is left alone.
    auto it = impl_->byObject.find(&object);
    if (it == impl_->byObject.end()) return;
    const std::vector<ColliderEntry*> entries = it->second;
    for (ColliderEntry* e : entries)
        if (e->collider) Build(*e);
}

// ---- placing volumes ----

void PhysicsWorld::SyncTransforms() {
    // Every query brings the world up to date, so the walk leaves out what never moves.
    if (impl_->placeableStale) {
        impl_->placeable.clear();
        for (auto& e : impl_->entries)
            if (e->collider && !Baked(*e)) impl_->placeable.push_back(e.get());
        impl_->placeableStale = false;
    }
    // A volume rebuilt by an earlier one's placing was placed by its rebuild.
    for (ColliderEntry* e : impl_->placeable)
        if (e->collider && !Baked(*e)) Place(*e, true);
}

// Both conditions count: an object marked static that has a live RigidBody is still followed. A
// baked volume picks up a new pose only when it is rebuilt.
bool PhysicsWorld::Baked(const ColliderEntry& e) { return e.motion == Motion::Static && e.object->isStatic; }

void PhysicsWorld::PlaceForStep() {
    for (auto& entry : impl_->entries) {
        ColliderEntry& e = *entry;
        if (!e.collider) continue;
        // Scenery promised static stays where it was built.
        if (!Baked(e)) Place(e, false);
        // Bullet tests the pairs of awake volumes only: what did not move keeps its contacts.
        if (!e.Dynamic()) e.body->forceActivationState(e.moved ? ACTIVE_TAG : ISLAND_SLEEPING);
        // Cleared after the activation state is set. A rider placed later in the step sets it
        // again and so starts the next step awake.
        e.moved = false;
    }
}

void PhysicsWorld::Place(ColliderEntry& e, bool refreshBounds) {
    Transform& t = e.object->GetTransform();
    const glm::mat4 pose = t.WorldMatrix();
    // The usual case for a resting object: one matrix comparison, with no scale or rotation taken
    // out of it.
    if (pose == e.pose && e.object->layer == e.layer) return;
    e.pose = pose;
    glm::vec3 scale = t.LossyScale();
    // Scale is part of the shape and the layer is part of Bullet's filter, so neither can be
    // changed by moving the volume. The rebuild also places it.
    if (!Near(scale, e.scale) || e.object->layer != e.layer) {
        RefreshObject(*e.object);
        return;
    }
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    // Rounding noise does not count as a move. The stored position stays as it was, so slow drift
    // still adds up: at 4e-7 per step, the third step is 1.2e-6 away and gets placed.
    if (Near(position, e.position) && Near(rotation, e.rotation)) return;
    e.position = position;
    e.rotation = rotation;
    e.moved = true;
    ++lastStep_.volumesPlaced;
    e.body->setWorldTransform(VolumeTransform(e));
    // A sleeping body moved by code has to wake, or it would hang where it was put.
    if (auto* b = e.Dynamic()) b->activate(true);
    // Within a step the volume is awake and Bullet's pass refreshes its bounds.
    if (refreshBounds) impl_->world.updateSingleAabb(e.body.get());
}

void PhysicsWorld::PlaceRiders(Object& object) {
    if (auto it = impl_->byObject.find(&object); it != impl_->byObject.end()) {
        const std::vector<ColliderEntry*> entries = it->second;
        for (ColliderEntry* e : entries) {
            // Dynamic bodies below a moved object keep their own simulated pose; only static and
            // kinematic volumes follow their parent here.
            if (!e->collider || e->Dynamic()) continue;
            Place(*e, true);
            // A volume can be reached more than once, through its own object and through a moved
            // ancestor, and the flag keeps it in the list once.
            if (e->moved && !e->movedAfterPass) {
                e->movedAfterPass = true;
                impl_->movedAfterPass.push_back(e);
            }
        }
    }
    // Goes down the whole tree, since a trigger may sit several levels below the simulated object.
    for (Object* child : object.Children()) PlaceRiders(*child);
}

void PhysicsWorld::BeginFrame(Scene& scene) { quiet_ = false; }

// While quiet, SendCall drops everything, so clearing a scene sends no exit calls. Pairs are still
// ended, and the next frame or step turns calls on again.
void PhysicsWorld::Clearing(Scene& scene) { quiet_ = true; }

// ---- the step ----

namespace {

void ClampSpin(float maxAngularVelocity, btRigidBody& b) {
    btVector3 w = b.getAngularVelocity();
    btScalar length = w.length();
    // Shortens the spin without turning its axis: a spin of 14 with a limit of 7 is multiplied by
    // 0.5.
    if (length > maxAngularVelocity && length > 0) b.setAngularVelocity(w * (maxAngularVelocity / length));
}

}  // namespace

void PhysicsWorld::FixedStep(Scene& scene, float dt) {
    // A step may run without a BeginFrame before it, so calls are turned on here as well.
    quiet_ = false;
    if (!adoptedScene_) {
        // Colliders enabled before the world existed join now.
        adoptedScene_ = true;
        for (auto* c : scene.FindComponents<Collider>())
            if (c->IsActiveAndEnabled()) Add(*c);
    }
    ++steps_;
    lastStep_ = {};
    // Placing comes before the pushes and the step, so Bullet simulates against where code has put
    // things, not where they were a step ago.
    PlaceForStep();
    ApplyPushes(dt);
    // Zero substeps makes Bullet advance once by exactly dt, without gathering time and splitting
    // it into steps of its own.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBackPoses();
    // The broadphase met and parted pairs as bounds were set, riders' included.
    DeliverContacts();
    for (ColliderEntry* e : impl_->movedAfterPass) e->movedAfterPass = false;
    impl_->movedAfterPass.clear();
}

void PhysicsWorld::ApplyPushes(float dt) {
    for (auto& e : impl_->entries) {
        auto* b = e->Dynamic();
        if (!b || !e->rigidBody) continue;
        RigidBody& rb = *e->rigidBody;
        // A force acts for the length of the step while an impulse is used whole: force 10 over
        // 0.02 seconds adds an impulse of 0.2.
        btVector3 impulse = ToBullet(rb.pendingForce_ * dt + rb.pendingImpulse_);
        btVector3 angular = ToBullet(rb.pendingTorque_ * dt + rb.pendingAngularImpulse_);
        // Bodies without a push are not woken, so a resting pile can stay asleep.
        bool pushed = !impulse.fuzzyZero() || !angular.fuzzyZero() || rb.pendingVelocityChange_ != glm::vec3(0.f) ||
                      rb.pendingAngularVelocityChange_ != glm::vec3(0.f);
        if (pushed) {
            b->activate(true);
            // The torque below is turned into spin through the inertia in world axes, which has to
            // match the body's present rotation.
            b->updateInertiaTensor();
            b->applyCentralImpulse(impulse);
            b->applyTorqueImpulse(angular);
            // Velocity changes are added directly and so ignore mass, unlike the impulses above.
            b->setLinearVelocity(b->getLinearVelocity() + ToBullet(rb.pendingVelocityChange_));
            b->setAngularVelocity(b->getAngularVelocity() + ToBullet(rb.pendingAngularVelocityChange_));
        }
        // Pushes last for one step; a steady force has to be given again before each step.
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = glm::vec3(0.f);
        rb.pendingVelocityChange_ = rb.pendingAngularVelocityChange_ = glm::vec3(0.f);
        ClampSpin(rb.MaxAngularVelocity(), *b);
    }
}

void PhysicsWorld::WriteBackPoses() {
    std::vector<Object*> moved;
    for (auto& e : impl_->entries) {
        auto* b = e->Dynamic();
        if (!b || !e->collider) continue;
        // Clamped again after the step, because contacts can add spin beyond the limit set in
        // ApplyPushes.
        if (e->rigidBody) ClampSpin(e->rigidBody->MaxAngularVelocity(), *b);
        // A sleeping body has not moved, so its object and the riders on it are left as they are.
        if (!b->isActive()) continue;
        const btTransform& pose = b->getWorldTransform();
        Transform& t = e->object->GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(glm::normalize(ToGlm(pose.getRotation())));
        // Records the pose just written. Without it the next Place would take the simulation's own
        // move for one made by code and wake the body every step.
        e->pose = t.WorldMatrix();
        e->position = t.Position();
        e->rotation = t.Rotation();
        // Brings the bounds to the final pose, so the pairs read by DeliverContacts belong to the
        // end of this step.
        impl_->world.updateSingleAabb(b);
        moved.push_back(e->object);
    }
    // Triggers and extra volumes riding on simulated objects follow them.
    for (Object* object : moved) PlaceRiders(*object);
}

void PhysicsWorld::DeliverContacts() {
    using Event = ContactEvent;
    // Kept between steps so a step allocates nothing; calls never deliver contacts themselves.
    auto& exits = impl_->exits;
    auto& events = impl_->events;
    auto& ended = impl_->ended;
    exits.clear();
    events.clear();
    ended.clear();
    auto& pairs = impl_->pairs;

    // These pairs only have overlapping bounding boxes; Touching decides which of them really
    // meet.
    btBroadphasePairArray& candidates = impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    lastStep_.candidatePairs = static_cast<std::size_t>(candidates.size());
    for (int i = 0; i < candidates.size(); ++i) {
        auto* oa = static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        auto* a = static_cast<ColliderEntry*>(oa->getUserPointer());
        auto* b = static_cast<ColliderEntry*>(ob->getUserPointer());
        // Volumes of one object never report each other.
        if (!a || !b || a->object == b->object) continue;
        const bool trigger = a->trigger || b->trigger;
        if (!trigger && a->motion == Motion::Static && b->motion == Motion::Static) continue;
        if (!Touching(candidates[i], *a, *b)) continue;

        // Pairs are stored with the lower id first, so the older volume's object hears each event
        // before the other.
        if (a->id > b->id) std::swap(a, b);
        const std::uint64_t key = PairKey(*a, *b);
        auto it = pairs.find(key);
        // The pair changed kind because a volume was switched to or from a trigger. The old pair
        // ends, with an Exit if it was a trigger pair, and a new one starts: solid to trigger
        // sends Enter, trigger to solid sends Exit and then CollisionStay.
        if (it != pairs.end() && it->second.trigger != trigger) {
            if (it->second.trigger) exits.push_back({a, b, Exit, key});
            pairs.erase(it);
            it = pairs.end();
        }
        if (it == pairs.end()) {
            pairs.emplace(key, ContactPair{a, b, trigger, steps_});
            if (trigger) events.push_back({a, b, Enter, key});
        } else {
            it->second.lastStep = steps_;
        }
        // A new trigger pair gets Enter and Stay in the same step. Solid pairs have no enter call
        // and begin with CollisionStay.
        events.push_back({a, b, trigger ? Stay : CollisionStay, key});
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        // A pair not stamped with this step's number was not found touching, so it has ended. Only
        // trigger pairs tell anyone.
        if (it->second.lastStep != steps_) {
            if (it->second.trigger) ended.push_back({it->second.a, it->second.b, Exit, it->first});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // The table's order is not defined, so sorting by key keeps the calls in the same order from
    // run to run.
    std::sort(ended.begin(), ended.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    // Exits go out before any Enter or Stay, so an object that passes from one trigger to another
    // leaves the first before it enters the second.
    exits.insert(exits.end(), ended.begin(), ended.end());

    // A call may end pairs (a volume disabled or destroyed) found before it; until one does,
    // every pair found is still there.
    const std::uint64_t endedBefore = impl_->pairsEnded;
    // The events hold plain pointers to entries, which must not be freed if a call removes a
    // collider.
    ++impl_->dispatching;
    // These pairs have already left the table, so they are not looked up as the events below are;
    // SendCall skips a receiver that is gone.
    for (auto& e : exits) {
        SendCall(*e.a, *e.b, Exit);
        SendCall(*e.b, *e.a, Exit);
    }
    auto live = [&](std::uint64_t key) { return impl_->pairsEnded == endedBefore || pairs.count(key); };
    for (auto& e : events) {
        if (!live(e.key)) continue;
        SendCall(*e.a, *e.b, e.call);
        // Checked again between the two sides, since the first call may have disabled or destroyed
        // either volume.
        if (!live(e.key)) continue;
        SendCall(*e.b, *e.a, e.call);
    }
    --impl_->dispatching;
    if (!impl_->dispatching) impl_->removed.clear();
}

bool PhysicsWorld::Touching(btBroadphasePair& pair, const ColliderEntry& a, const ColliderEntry& b) {
    // Bullet's step tested every pair with something awake and keeps the points of the rest;
    // pairs it never saw, or with a volume moved since, are tested here.
    if (pair.m_algorithm && !a.movedAfterPass && !b.movedAfterPass)
        return ManifoldsTouch(*pair.m_algorithm, a.Dynamic() || b.Dynamic(), impl_->manifolds);
    // Tests the two volumes directly at their present poses, without relying on contact points
    // kept from the step.
    TouchTest touch;
    impl_->world.contactPairTest(a.body.get(), b.body.get(), touch);
    return touch.touching;
}

void PhysicsWorld::SendCall(ColliderEntry& to, ColliderEntry& other, int call) {
    // Only the receiver must still have its collider. The other one may be gone already, and its
    // object is still passed to the call.
    if (quiet_ || !to.collider) return;
    Object& target = *to.object;
    Object& source = *other.object;
    if (target.IsDestroying() || !target.ActiveInHierarchy()) return;
    // Calls can nest: a handler that disables a collider sends exits from inside this loop. The
    // outer value is put back at the end, so the rest of the outer calls see their own collider.
    const Collider* outer = otherCollider_;
    otherCollider_ = other.collider;
    // Components added by a call wait for the next one; none are removed before the frame ends.
    const auto& components = target.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        switch (call) {
            case Enter: c->OnTriggerEnter(source); break;
            case Stay: c->OnTriggerStay(source); break;
            case Exit: c->OnTriggerExit(source); break;
            case CollisionStay: c->OnCollisionStay(source); break;
        }
        // A handler may have switched the object off, and its remaining components then hear
        // nothing of this event.
        if (!target.ActiveInHierarchy()) break;
    }
    otherCollider_ = outer;
}

}  // namespace engine

namespace engine {

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::RayCast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    // Written as a negation so that a NaN distance is refused too. The second test refuses
    // directions too short to normalize.
    if (!(maxDistance > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return std::nullopt;
    // Objects moved since the last step are found where they are now, not where the step left
    // them.
    SyncTransforms();
    const glm::vec3 direction = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + direction * maxDistance);
    RayQuery query(from, to, mask, triggers);
    impl_->world.rayTest(from, to, query);
    if (!query.hasHit()) return std::nullopt;
    auto* entry = static_cast<ColliderEntry*>(query.m_collisionObject->getUserPointer());
    RaycastHit hit;
    hit.collider = entry->collider;
    hit.object = entry->object;
    hit.point = ToGlm(query.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(query.m_hitNormalWorld));
    // The fraction runs along the whole ray, whose direction has length one: 0.25 of a 40 unit ray
    // is a distance of 10.
    hit.distance = query.m_closestHitFraction * maxDistance;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    SyncTransforms();
    btSphereShape shape(std::max(radius, MinimumSize));
    // The probe is never added to the world, so it makes no pairs and wakes nothing; it only has
    // to live until the test returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapQuery query(mask, triggers);
    impl_->world.contactTest(&probe, query);
    return query.found;
}

}  // namespace engine
