/*
 * Small behaviours driven by engine callbacks: destroying or enabling one object acts on another,
 * while facing, following and turning are redone from the current transforms.
 */
#include "game/combat/scene_behaviours.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/combat/cameras.h"

namespace quorrin {

void DestroyParentOnDestroy::OnDestroy() {
    if (engine::Object* parent = GetObject().Parent()) GetScene().Destroy(*parent);
}

void DisableOnEnable::OnEnable() {
    if (groupToDisable) groupToDisable->SetActive(false);
}

void Billboard::LateUpdate() {
    if (engine::Camera* camera = CameraReference::Main()) GetTransform().LookAt(camera->GetTransform().Position());
}

void TransformFollower::Update() {
    if (currentTarget) GetTransform().SetPosition(currentTarget->GetTransform().Position() + offset);
}

void Rotator::Update() {
    float dt = GetScene().Time().game.deltaTime;
    glm::quat turn(glm::radians(worldRotateAmount * dt));
    engine::Transform& t = GetTransform();
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees.
    if (useWorldSpace)
        t.SetRotation(turn * t.Rotation());
    else
        t.localRotation = t.localRotation * turn;
}

}  // namespace quorrin
