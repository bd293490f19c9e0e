/*
 * Turns a press and release of the pointer into a click on the Tappable under it. Track records
 * where a press began and whether the interface claimed it; Handle consumes the release, rejects
 * drags and casts a ray from the main camera. LateUpdate drops a press whose release Handle did
 * not take that frame.
 */
#include "game/combat/character_clicker.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/combat/cameras.h"
#include "game/combat/player_controller.h"
#include "game/core/layers.h"
#include "game/core/tappable.h"

namespace quorrin {

void CharacterClicker::Track() {
    engine::Scene& scene = GetScene();
    // Both Update and Handle call this, in whichever order the frame brings them. The frame stamp
    // lets the first call do the work, so Handle sees a press from this frame even if it runs
    // before Update.
    if (trackedFrame_ == scene.FrameCount()) return;
    trackedFrame_ = scene.FrameCount();
    const engine::Input& input = scene.GetInput();
    if (input.PointerDown()) {
        pressed_ = !input.PointerClaimed();
        pressAt_ = input.PointerPosition();
    }
}

void CharacterClicker::Update() { Track(); }

// A release nobody handled (the player was frozen or dead) does not wait for a later frame.
void CharacterClicker::LateUpdate() {
    if (GetScene().GetInput().PointerUp()) pressed_ = false;
}

bool CharacterClicker::Handle() {
    CharacterClicker& self = Instance();
    self.Track();
    const engine::Input& input = self.GetScene().GetInput();
    if (!input.PointerUp() || !self.pressed_) return false;
    // Cleared before the distance test, so a release is used up even when it turns out to be a
    // drag.
    self.pressed_ = false;
    if (glm::distance(self.pressAt_, input.PointerPosition()) > MaxTapTravel) return false;
    return TestPositionForCharacter(true);
}

namespace {
constexpr int kLooseThingsPassed = 8;
constexpr float kStepPast = 0.02f;
}  // namespace

bool CharacterClicker::TestPositionForCharacter(bool click) {
    engine::Camera* camera = CameraReference::Main();
    if (!camera) return false;
    engine::Scene& scene = Instance().GetScene();
    engine::Ray ray = camera->ScreenPointToRay(scene.GetInput().PointerPosition());
    if (PlayerController::Instance().moving) return false;
    auto* physics = scene.GetSystem<engine::PhysicsWorld>();
    if (!physics) return false;
    // A tap goes past the loose things lying about (a reward's coins and ankhs) to what stands
    // behind them, as the player aimed.
    float travelled = 0;
    for (int passed = 0; passed < kLooseThingsPassed; ++passed) {
        auto hit = physics->RayCast(ray, MaxDistance - travelled, ~Instance().ignoreLayers);
        if (!hit || !hit->object) return false;
        if (auto* character = hit->object->GetComponent<Tappable>()) {
            if (click) character->Clicked();
            return true;
        }
        // Only pickups let the ray continue; anything else without a Tappable blocks the tap.
        if (hit->object->layer != PickupLayer) return false;
        // The range is shared by all the casts: after a pickup hit at 5 units, travelled is 5.02
        // and the next cast reaches 24.98. The small step past the hit keeps the new ray from
        // starting on the same surface.
        travelled += hit->distance + kStepPast;
        ray.origin = hit->point + ray.direction * kStepPast;
    }
    return false;
}

}  // namespace quorrin
