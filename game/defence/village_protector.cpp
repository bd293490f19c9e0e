/*
 * Ties the safe area's radius to its ring, and the player's crossings to healing, music and
 * messages. The radius lives in the protected area: SetRadius writes it there and to the ring, and
 * GetRadius reads it back. Each fixed step compares the player's place with the step before, calls
 * PlayerEntered or PlayerLeft on a change, and PlayerStays while the player is inside.
 */
#include "game/defence/village_protector.h"

#include <algorithm>
#include <cmath>

#include "game/combat/combat_target_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/defence/safe_area_ring.h"
#include "game/defence/village_protector_ui.h"
#include "game/effects/music_jukebox.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

namespace {
bool PlayBegun() { return GameManager::IsInit(); }
}  // namespace

VillageProtector& VillageProtector::Instance() {
    // The search lets static calls work before Awake has registered the protector; the result is
    // kept for later calls.
    if (!instance_) {
        auto* found = GameScene::HasCurrent() ? GameScene::Current().FindComponent<VillageProtector>() : nullptr;
        if (!found) throw InvalidOperation("No VillageProtector in current scene");
        instance_ = found;
    }
    return *instance_;
}

bool VillageProtector::Exists() {
    return static_cast<bool>(instance_) || (GameScene::HasCurrent() && GameScene::Current().FindComponent<VillageProtector>());
}

void VillageProtector::Awake() { instance_ = this; }

void VillageProtector::OnDestroy() {
    // Clears the handle only if it still names this protector, so one that registered later keeps
    // its place.
    if (instance_.Get() == this) instance_.Reset();
}

glm::vec3 VillageProtector::Position() { return Instance().GetTransform().Position(); }

void VillageProtector::SetRadius(float newRadius) {
    // NaN is tested first because std::clamp would pass it through: NaN gives 4, and 60 gives 48.
    const float radius = std::isnan(newRadius) ? float(startRadius) : std::clamp(newRadius, float(startRadius), float(maxRadius));
    VillageProtector& self = Instance();
    if (self.protectedArea) self.protectedArea->radius = radius;
    if (self.effect) self.effect->SetRadius(radius);
}

void VillageProtector::SaveRadius(float newRadius) {
    SetRadius(newRadius);
    // Kept as asked; the load clamps it like any other saved radius.
    SaveManager::Record([newRadius](GlobalSaveData& record) { record.protectiveRadius = newRadius; });
}

float VillageProtector::GetRadius() {
    const VillageProtector& self = Instance();
    return self.protectedArea ? self.protectedArea->radius : float(startRadius);
}

void VillageProtector::IncreaseRadius(float increaseAmount) {
    SetRadius(std::min(float(maxRadius), GetRadius() + increaseAmount));
}

// Rounds first, so a radius of 47.6 already counts as the widest.
bool VillageProtector::IsMax() { return std::nearbyint(GetRadius()) >= maxRadius; }

std::uint32_t VillageProtector::GetUpgradeCost(float level) {
    // The level passed in is the radius, and the fraction is dropped: 4 costs 7, 10 costs 20.
    return static_cast<std::uint32_t>(std::pow(level, 1.3f) + 1.f);
}

void VillageProtector::Clicked() { VillageProtectorUi::Open(); }

// Across the ground, so a player on a dune's slope is in or out just as the ring shows.
void VillageProtector::FixedUpdate() {
    if (!protectedArea) return;
    const bool inside = KeepOutZone::Inside(PlayerController::Position());
    if (inside && !playerInside_) PlayerEntered();
    if (!inside && playerInside_) PlayerLeft();
    // Stored after the crossing calls, and even before play has begun. A player already inside at
    // that moment therefore gets no entering message, but PlayerStays still starts the music and
    // healing.
    playerInside_ = inside;
    if (inside) PlayerStays();
}

void VillageProtector::PlayerEntered() {
    if (!PlayBegun()) return;
    if (effect) effect->Play();
    UiFactory::CreateTemporaryText("Entering Safe Area", kMessageSeconds);
}

// Asked again while the player stays: healing resumes as soon as the player is hurt inside, and
// the village music comes back after a fight at the edge has ended.
void VillageProtector::PlayerStays() {
    if (!PlayBegun()) return;
    const bool fighting = CombatTargetSystem::InCombat();
    if (fighting) villageMusicAsked_ = false;
    // The flag makes this one request per stay instead of one each step; a fight clears it, so the
    // music is asked for again afterwards.
    if (!fighting && !villageMusicAsked_) {
        MusicJukebox::PlayVillageMusic();
        villageMusicAsked_ = true;
    }
    if (PlayerCombat::IsAlive() && !PlayerCombat::Instance().shouldRegenerate && !PlayerCombat::IsMax())
        PlayerCombat::Instance().StartHealing();
}

void VillageProtector::PlayerLeft() {
    villageMusicAsked_ = false;
    if (!PlayBegun()) return;
    if (effect) effect->Play();
    UiFactory::CreateTemporaryText("Leaving Safe Area", kMessageSeconds);
    // During a fight the music is left alone, but healing stops either way.
    if (!CombatTargetSystem::InCombat()) MusicJukebox::PlayOutAboutMusic();
    PlayerCombat::Instance().StopHealing();
}

}  // namespace quorrin
