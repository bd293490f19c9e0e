#include "game/combat/cameras.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/scene.h"
#include "game/combat/player_controller.h"

namespace quorrin {

engine::Camera* CameraReference::Main() {
    if (Exists() && Instance().main_) return Instance().main_.Get();
    return GameScene::HasCurrent() ? engine::Camera::Main(GameScene::Current()) : nullptr;
}

void CameraReference::Start() { main_ = engine::Camera::Main(GetScene()); }

void CombatCamera::Set(engine::Object* target) { Instance().combatTarget_ = target; }

void CombatCamera::LateUpdate() {
    if (!lerpedTarget) return;
    engine::Object* toward = combatTarget_.Get();
    if (!toward && PlayerController::Exists()) toward = &PlayerController::Instance().GetObject();
    if (!toward) return;
    engine::Transform& t = lerpedTarget->GetTransform();
    float dt = GetScene().Time().game.deltaTime;
    float k = 1.f - std::exp(-glide * dt);
    t.SetPosition(glm::mix(t.Position(), toward->GetTransform().Position(), k));
}

void CameraImpulse::Shake(float impulseForce) {
    if (auto* source = Instance().impulseSource.Get()) source->GenerateImpulse(impulseForce);
}

}  // namespace quorrin
