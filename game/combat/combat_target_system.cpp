/*
 * Decides whom the player fights and switches the game in and out of combat. A repeating search
 * stores the nearest target, but the fight follows GetTarget, which prefers the override while it
 * is standing and within reach. The inCombat flag makes the camera, music, panel and button change
 * only when a search crosses from no target to a target or back. The override is static and shared
 * by every instance, while the rest belongs to the current one.
 */
#include "game/combat/combat_target_system.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/combat/cameras.h"
#include "game/combat/death_screen.h"
#include "game/combat/player_controller.h"
#include "game/combat/scene_behaviours.h"
#include "game/combat/super_attack_ui.h"
#include "game/core/time_manager.h"
#include "game/effects/music_jukebox.h"

namespace quorrin {

Target* CombatTargetSystem::GetTarget() {
    if (overrideTarget_) {
        if (!overrideTarget_->fallen && OverrideValid()) return overrideTarget_.Get();
        // An override that has fallen or gone out of reach is forgotten, not suspended: coming
        // back within 12 units does not restore it.
        overrideTarget_.Reset();
    }
    return Instance().closestTarget.Get();
}

bool CombatTargetSystem::OverrideValid() {
    if (!overrideTarget_) return false;
    return glm::distance(PlayerController::Position(), overrideTarget_->GetTransform().Position()) < MaxTargetDistance;
}

// Returns null when nothing qualifies. The list must hold no null entries, as each is
// dereferenced.
Target* CombatTargetSystem::GetClosestTarget(const engine::Object& from, const std::vector<Target*>& targets) {
    const glm::vec3 origin = from.GetTransform().Position();
    Target* closest = nullptr;
    float best = MaxTargetDistance;
    for (Target* t : targets) {
        if (!t->autoTarget || t->fallen) continue;
        float d = glm::distance(origin, t->GetTransform().Position());
        // The tie test applies only once something is chosen: a lone target at exactly 12 units is
        // accepted, and of two at 5 units the earlier in the list stays.
        if (d > MaxTargetDistance || (closest && d >= best)) continue;
        closest = t;
        best = d;
    }
    return closest;
}

void CombatTargetSystem::TargetFell(Target& target) {
    // Marked before the search below, which would otherwise pick the same target again.
    target.fallen = true;
    if (overrideTarget_.Get() == &target) overrideTarget_.Reset();
    // A fighter may fall as the world is taken down, after the targeting is gone.
    CombatTargetSystem* self = Find();
    if (self && self->closestTarget.Get() == &target) self->CheckNewTarget();
}

void CombatTargetSystem::Start() {
    GetScene().GetTimers().StartRepeating("CheckNewTarget", 0, CheckTimeInterval, [this] { CheckNewTarget(); }, this);
}

void CombatTargetSystem::CheckNewTarget() {
    closestTarget = GetClosestTarget(PlayerController::Instance().GetObject(), GetScene().FindComponents<Target>());
    // Asks GetTarget rather than reading closestTarget, so a valid override keeps the fight going
    // even when the search found nobody.
    if (Target* target = GetTarget()) {
        if (!inCombat) EnterCombat();
        inCombat = true;
        if (targetIndicator) targetIndicator->Set(&target->GetObject());
        if (!target->practice) onTargetFound.Raise();
        return;
    }
    // The exit steps run once, on the first search without a target; later empty searches leave
    // music and cameras alone.
    if (inCombat) ExitCombat();
    inCombat = false;
}

void CombatTargetSystem::EnterCombat() {
    // The rig and the indicator are optional here: both are tested before use, so the targeting
    // also runs without them.
    if (overheadCam) overheadCam->SetActive(true);
    Target* target = GetTarget();
    CombatCamera::Set(target ? &target->GetObject() : nullptr);
    MusicJukebox::PlayCombatMusic();
    SuperAttackUi::Show();
    AttackButton::Show();
    TimeManager::SetFighting(true);
}

void CombatTargetSystem::ExitCombat() {
    AttackButton::Hide();
    if (targetIndicator) {
        targetIndicator->Set(nullptr);
        targetIndicator->GetTransform().SetPosition(kParkedIndicator);
    }
    if (overheadCam) overheadCam->SetActive(false);
    CombatCamera::Set(nullptr);
    MusicJukebox::PlayOutAboutMusic();
    SuperAttackUi::Hide();
    TimeManager::SetFighting(false);
}

}  // namespace quorrin
