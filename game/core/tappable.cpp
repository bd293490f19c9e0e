#include "game/core/tappable.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/core/layers.h"

namespace quorrin {

void TapRouter::Update() {
    auto& input = GetScene().GetInput();
    if (input.PointerDown()) {
        pressed_ = !input.PointerClaimed();
        pressAt_ = input.PointerPosition();
    }
    if (input.PointerUp() && pressed_) {
        pressed_ = false;
        if (glm::distance(pressAt_, input.PointerPosition()) <= MaxTapTravel) TapAt(input.PointerPosition());
    }
}

void TapRouter::TapAt(glm::vec2 screen) {
    auto* camera = engine::Camera::Main(GetScene());
    auto* physics = GetScene().GetSystem<engine::PhysicsWorld>();
    if (!camera || !physics) return;
    auto hit = physics->RayCast(camera->ScreenPointToRay(screen), MaxTapDistance,
                                ~engine::LayerBit(GroundLayer));
    if (!hit || !hit->object) return;
    if (auto* target = hit->object->GetComponentInParent<Tappable>()) target->Clicked();
}

}  // namespace quorrin
