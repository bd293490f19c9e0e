#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// Position, rotation and scale of an object, local to its parent.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    // Euler angles in degrees (pitch x, yaw y, roll z).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;  // -z
    glm::vec3 Right() const;    // +x
    glm::vec3 Up() const;       // +y
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0.f, 1.f, 0.f});
    void Rotate(const glm::vec3& axis, float degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const { return CachedWorld(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

private:
    // The world matrix is kept with the local fields and the parent it was worked out from, and
    // is worked out again when any of them differs. The fields are plain members, so a change
    // is seen by comparing them; the stamp tells children their parent's matrix is the same one.
    struct WorldCache {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        const Object* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0: never worked out
        glm::mat4 world{1.f};
    };
    const glm::mat4& CachedWorld() const;

    Object& owner_;
    mutable WorldCache cache_;
};

// A scene object: name, active flag, place in the hierarchy, transform, components.
// The scene owns it; hold a Handle<Object> to refer to it from elsewhere.
class Object : public Lifetime {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    int layer = 0;
    // A promise that the object stays where it was built: never moved, turned, scaled or
    // re-parented, and its layer kept. The engine may then bake it: its solid volumes are placed
    // once and its meshes may be merged with other static scenery for drawing.
    bool isStatic = false;

    // Active flags: its own, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Object* Parent() const { return parent_; }
    void SetParent(Object* parent, bool keepWorldPosition = true);
    const std::vector<Object*>& Children() const { return children_; }
    Object* FindChild(const std::string& name) const;          // direct child
    Object* FindDescendant(const std::string& name) const;     // any depth

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void RemoveChild(Object* child);

    Scene& scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::uint64_t serial_ = 0;  // creation order in the scene
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
