/*
 * Implements the object hierarchy: transforms, active state, parenting, and the attaching and
 * enabling of components. Only local position, rotation and scale are stored as the truth; world
 * values are worked out through the chain of parents, and world setters convert back to local
 * ones. Active state flows the other way, from parent to children, and each change updates the
 * scene's lookups before the activation calls. Objects link to each other by plain pointers, so
 * SetParent has to keep the parent's child list and the child's parent pointer in step.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/scene.h"

namespace engine {

// ---- Transform ----

glm::mat4 Transform::LocalMatrix() const {
    // Scale applies to a point first, then rotation, then translation.
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4& Transform::CachedWorld() const {
    // Stamps are unique over the run, so a new parent at a dead one's address never matches.
    static std::uint64_t lastStamp = 0;
    // The parent is brought up to date before its stamp is read, and so on up to the root. If a
    // parent moves and its stamp goes from 4 to 9, a child that remembers 4 sees the mismatch and
    // recomputes, although its own fields are unchanged.
    const Object* parent = owner_.Parent();
    const glm::mat4* parentWorld = parent ? &parent->GetTransform().CachedWorld() : nullptr;
    const std::uint64_t parentStamp = parent ? parent->GetTransform().cache_.stamp : 0;
    WorldCache& c = cache_;
    if (c.stamp != 0 && c.parent == parent && c.parentStamp == parentStamp && c.position == localPosition &&
        c.rotation == localRotation && c.scale == localScale)
        return c.world;
    c.world = parentWorld ? *parentWorld * LocalMatrix() : LocalMatrix();
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent;
    c.parentStamp = parentStamp;
    // A fresh stamp on each recomputation is what makes the children's copies out of date in turn.
    c.stamp = ++lastStamp;
    return c.world;
}

glm::vec3 Transform::Position() const {
    const Object* parent = owner_.Parent();
    if (!parent) return localPosition;
    // Only the parent's matrix is needed, since an object's own rotation and scale don't move its
    // origin.
    return glm::vec3(parent->GetTransform().CachedWorld() * glm::vec4(localPosition, 1.f));
}

void Transform::SetPosition(const glm::vec3& world) {
    const Object* parent = owner_.Parent();
    localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation;
    // Each ancestor multiplies from the left, so the root's rotation ends up outermost. Working
    // from quaternions keeps scale out of the result.
    for (const Object* p = owner_.Parent(); p; p = p->Parent()) q = p->GetTransform().localRotation * q;
    return q;
}

void Transform::SetRotation(const glm::quat& world) {
    const Object* parent = owner_.Parent();
    localRotation = parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale;
    // A per-axis product that ignores rotations between the levels: scales (2, 1, 1) and (3, 1, 1)
    // give (6, 1, 1).
    for (const Object* p = owner_.Parent(); p; p = p->Parent()) s *= p->GetTransform().localScale;
    return s;
}

glm::vec3 Transform::EulerAngles() const {
    float y = 0, x = 0, z = 0;
    // The angles come out in yaw, pitch, roll order and are returned as x, y, z. The setters
    // compose in the same YXZ order; changing one side alone would break the round trip.
    glm::extractEulerAngleYXZ(glm::mat4_cast(Rotation()), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    SetRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    localRotation = glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.f, 0.f, -1.f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.f, 0.f, 0.f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.f, 1.f, 0.f); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    glm::vec3 dir = worldTarget - Position();
    // A target closer than about 0.00001 units gives no usable direction, so the rotation is left
    // alone.
    if (glm::dot(dir, dir) < 1e-10f) return;
    dir = glm::normalize(dir);
    glm::vec3 u = up;
    // An up vector within about 0.8 degrees of the view line can't fix the roll. Looking straight
    // up with the default up gives a dot product of 1, so +z is used instead.
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0.f, 0.f, 1.f);
    SetRotation(glm::quatLookAt(dir, u));
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axis, not the parent's. Normalizing
    // stops rounding errors from building up over many calls; the axis must not be zero.
    localRotation = glm::normalize(localRotation * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(CachedWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.f));
}

// ---- Object ----

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Object::RefreshActive() {
    // Reads the parent's flag, so the parent must be refreshed first. When the result is unchanged
    // the whole subtree is skipped, because children depend on this flag alone: switching on an
    // object under an inactive parent records the wish and does nothing more.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // The whole object appears in (or leaves) the scene's lookups before any hook runs.
    for (auto& c : components_) {
        if (now)
            scene_.Index(*c);
        else
            scene_.Unindex(*c);
    }
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now)
            scene_.ComponentActivated(c);
        else
            scene_.ComponentDeactivated(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    // An object on its way out stays where it is; one put under a parent on its way out goes
    // with it, so no object is ever left pointing at a freed parent.
    if (parent == parent_ || destroying_) return;
    // The walk starts at the new parent itself, so passing the object as its own parent throws
    // too, before anything has changed.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("SetParent: an object cannot be its own ancestor");
    // The world pose has to be read while the old parent is still linked; afterwards the same
    // calls would answer relative to the new one.
    glm::vec3 worldPos = transform_.Position();
    glm::quat worldRot = transform_.Rotation();
    glm::vec3 worldScale = transform_.LossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Otherwise the local values stay as they are, and the object's world pose follows from the
    // new parent.
    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1.f);
        transform_.localScale = worldScale / parentScale;
    }
    // The new parent may differ in active state, so moving an active object under an inactive one
    // deactivates it here.
    RefreshActive();
    if (parent_ && parent_->destroying_) scene_.DestroyNow(*this);
}

void Object::RemoveChild(Object* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Object* Object::FindChild(const std::string& name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Depth first: a match below the first child is found before a match that is the second child.
Object* Object::FindDescendant(const std::string& name) const {
    for (auto* c : children_) {
        if (c->name_ == name) return c;
        if (auto* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and serial are set before the scene sees the component, since GetScene and
    // GetTransform go through the owner pointer. The reference stays valid after the move because
    // only the pointer changes hands.
    c.object_ = this;
    c.serial_ = scene_.nextSerial_++;
    components_.push_back(std::move(component));
    // Queued even on an inactive object, and as a Handle, so a component destroyed in the meantime
    // reads as empty.
    scene_.pendingStarts_.emplace_back(&c);
    if (activeInHierarchy_) {
        scene_.Index(c);
        scene_.ComponentActivated(c);
    }
}

// ---- Component ----

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag is recorded and no hook runs.
    if (!object_->ActiveInHierarchy() || destroying_) return;
    if (enabled && !live_) {
        // Set before the hook, so an OnEnable that calls SetEnabled(false) finds the component
        // live and gets its OnDisable.
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetScene().StopRoutine(id); }
void Component::StopAllRoutines() { GetScene().StopRoutines(*this); }

}  // namespace engine
