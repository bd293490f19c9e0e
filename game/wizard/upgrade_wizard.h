#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "game/villagers/npc.h"
#include "game/wizard/wizard_shop_ui.h"

namespace quorrin {

// The villager who sells combat-stat levels: a tap from close by opens his shop. He waves at a
// player who walks up to him.
class UpgradeWizard : public Npc {
public:
    static constexpr float MinWaveInterval = 5;

    UpgradeWizard() { maxInteractDistance = 6; }

    engine::Handle<engine::Animator> anim;

    void Clicked() override;
    void OnTriggerEnter(engine::Object& other) override;
    // He spins with delight when a purchase is made.
    void Cheer();

    static UpgradeWizard* Find(engine::Scene& scene);
    // A paid-for lesson: one level more of `type` in the player's saved stats.
    static void Teach(WizardShopUi::StatType type);

private:
    float lastWaveTime_ = -MinWaveInterval;
};

}  // namespace quorrin
