#pragma once
#include <coroutine>
#include <cstdint>

#include "engine/core/handle.h"

namespace engine {

class Object;
class Scene;
class Transform;
class Routine;
using RoutineId = std::uint64_t;

// A behaviour attached to an object. The scene calls the hooks:
//   Awake when added (or when its object first becomes active), OnEnable / OnDisable as it
//   becomes active and enabled or stops being so, Start before its first Update, Update every
//   frame, FixedUpdate every fixed step, LateUpdate after routines and tweens, OnDestroy at the
//   end of the frame it was destroyed in; trigger and collision calls from physics.
class Component : public Lifetime {
public:
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroyed this frame: its hooks have run their course and it goes at the frame's end.
    bool IsDestroying() const { return destroying_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Object& other) {}
    virtual void OnTriggerStay(Object& other) {}
    virtual void OnTriggerExit(Object& other) {}
    virtual void OnCollisionStay(Object& other) {}

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable was called and OnDisable not yet
    bool destroying_ = false;
    bool indexed_ = false;  // in the scene's lists of components by type
    std::uint64_t serial_ = 0;
};

}  // namespace engine
