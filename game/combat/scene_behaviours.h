#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace quorrin {

// Takes its parent along when its object is destroyed.
class DestroyParentOnDestroy : public engine::Component {
public:
    void OnDestroy() override;
};

// Whenever its object becomes enabled, switches `groupToDisable` off.
class DisableOnEnable : public engine::Component {
public:
    engine::Handle<engine::Object> groupToDisable;
    void OnEnable() override;
};

// Keeps its object's forward axis pointing at the main camera.
class Billboard : public engine::Component {
public:
    void LateUpdate() override;
};

// Keeps its object at a target's position plus `offset`.
class TransformFollower : public engine::Component {
public:
    glm::vec3 offset{0.f};
    engine::Handle<engine::Object> currentTarget;

    void Set(engine::Object* newTarget) { currentTarget = newTarget; }
    void Update() override;
};

// Turns its object steadily: `worldRotateAmount` degrees per second about each axis.
class Rotator : public engine::Component {
public:
    glm::vec3 worldRotateAmount{0.f};
    bool useWorldSpace = false;
    void Update() override;
};

}  // namespace quorrin
