/*
 * Sets the wizard up in a scene. Install reads his data, shares it as an asset, registers his two
 * portraits and the shop's template, then places his object; the same look colours both the body
 * and the portraits. The trigger sphere and the animator on that object serve UpgradeWizard, while
 * the shop finds its words later through the shared asset.
 */
#include "game/wizard/install.h"

#include <memory>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"
#include "game/villagers/villager.h"
#include "game/wizard/upgrade_wizard.h"
#include "game/wizard/wizard_data.h"
#include "game/wizard/wizard_figure.h"
#include "game/wizard/wizard_shop_ui.h"

namespace quorrin::wizard {

namespace {
constexpr float kWaveRadius = 4.f;
// Both body sizes are taken after Scale: 0.5 * 1.2 = 0.6 in radius and 2.0 * 1.2 = 2.4 high, so
// the top of the hat rises out of the capsule.
constexpr float kBodyRadius = 0.5f * WizardFigure::Scale;
constexpr float kBodyHeight = 2.0f * WizardFigure::Scale;

// The pictures outlive a reload with the interface; they are painted once.
void RegisterPortraits(engine::Scene& scene, const WizardData& data) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // One key answers for both, since the two portraits are registered together.
    if (!ui || ui->Icons().Has(WizardShopUi::NormalPortrait)) return;
    ui->Icons().Register(WizardShopUi::NormalPortrait, WizardFigure::Portrait(data.look, false));
    ui->Icons().Register(WizardShopUi::HappyPortrait, WizardFigure::Portrait(data.look, true));
}

void Place(engine::Scene& scene, const WizardData& data) {
    auto& root = scene.CreateObject(data.id);
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = data.position;
    // At rest he faces back along +z, towards the village camera.
    root.GetTransform().SetLocalEulerAngles({0, 180, 0});
    WizardFigure::Build(scene, root, data.look);
    // The object's origin is at his feet, so the capsule is lifted by half its height to stand on
    // the ground.
    root.AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight).SetCenter({0, kBodyHeight / 2, 0});
    root.AddComponent<engine::SphereCollider>(kWaveRadius).SetTrigger(true);

    auto& animator = root.AddComponent<engine::Animator>();
    animator.root = &root;
    VillagerAnimation::AddClips(animator, "nod", 0.21f);
    root.AddComponent<VillagerAnimation>("nod");
    auto& wizard = root.AddComponent<UpgradeWizard>();
    wizard.anim = &animator;
}

engine::StateValue CombatStatsState() {
    const CombatStats& stats = WizardShopUi::Stats();
    engine::StateValue levels = engine::StateValue::Object();
    levels["health"] = stats.healthLevel;
    levels["damage"] = stats.damageLevel;
    levels["castRate"] = stats.castRateLevel;
    levels["critChance"] = stats.critChanceLevel;
    return levels;
}
}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    // A fault in the file throws here, before this function has changed the assets, the icons or
    // the scene.
    auto data = std::make_shared<WizardData>(WizardData::Read(installer.Data("wizard.json")));
    Assets::Add(data);
    RegisterPortraits(scene, *data);
    scene.Templates().Register("WizardShopUi", &WizardShopUi::Build);
    Place(scene, *data);
    installer.AddState("combatStats", CombatStatsState);
}

}  // namespace quorrin::wizard
