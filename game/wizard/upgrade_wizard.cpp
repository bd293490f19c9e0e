#include "game/wizard/upgrade_wizard.h"

#include "engine/core/scene.h"
#include "game/villagers/player_reach.h"
#include "game/villagers/villager.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

void UpgradeWizard::Clicked() {
    if (PlayerClose()) UiFactory::CreateWizardShop();
}

void UpgradeWizard::OnTriggerEnter(engine::Object& other) {
    if (!PlayerReach::IsPlayer(other) || !anim) return;
    const auto now = static_cast<float>(GetScene().Time().game.time);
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

}  // namespace quorrin
