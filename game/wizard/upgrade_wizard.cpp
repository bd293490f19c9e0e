/*
 * Gives the villager his behaviour: a tap opens the shop or asks the player closer, walking up
 * earns a wave, and a purchase makes him spin and raises a level in the save.
 */
#include "game/wizard/upgrade_wizard.h"

#include "engine/core/scene.h"
#include "game/core/save_manager.h"
#include "game/ui/ui_factory.h"
#include "game/villagers/player_reach.h"
#include "game/villagers/villager.h"

namespace quorrin {

void UpgradeWizard::Clicked() {
    if (!PlayerClose()) return SayComeCloser();
    UiFactory::CreateWizardShop();
}

void UpgradeWizard::OnTriggerEnter(engine::Object& other) {
    if (!PlayerReach::IsPlayer(other) || !anim) return;
    const auto now = static_cast<float>(GetScene().Time().game.time);
    // lastWaveTime_ starts at -5, so a visit at time 0 still gets its wave: 0 - (-5) is not below
    // 5.
    if (now - lastWaveTime_ < MinWaveInterval) return;
    lastWaveTime_ = now;
    anim->SetTrigger(VillagerAnimation::Wave);
}

void UpgradeWizard::Cheer() {
    if (anim) anim->SetTrigger(VillagerAnimation::Spin);
}

UpgradeWizard* UpgradeWizard::Find(engine::Scene& scene) {
    for (auto* wizard : scene.FindComponents<UpgradeWizard>()) return wizard;
    return nullptr;
}

void UpgradeWizard::Teach(WizardShopUi::StatType type) {
    SaveManager::Record([type](GlobalSaveData& record) {
        // A save without levels is first filled from the stats in force, so the lesson adds to
        // those.
        if (!record.combatStats) record.combatStats = WizardShopUi::Stats();
        WizardShopUi::RaiseLevel(*record.combatStats, type);
    });
}

}  // namespace quorrin
