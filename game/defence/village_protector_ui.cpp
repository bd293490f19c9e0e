/*
 * Builds the protector's screen, shows the distance, price and progress, and sells a wider area
 * for gold. An accepted press pays first, then SaveRadius widens and records the area, and
 * UpdateInfo reads the new radius back to redraw the text, button and bar. The flag hasUpgraded_
 * carries the purchase on to Update, which celebrates it when it sees the screen closing.
 */
#include "game/defence/village_protector_ui.h"

#include <charconv>

#include "engine/tween/tweens.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_controller.h"
#include "game/core/save_manager.h"
#include "game/defence/village_protector.h"
#include "game/economy/economy_system.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_references.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"

namespace quorrin {

namespace {
// The open screen, not one still fading out after its close.
VillageProtectorUi* OpenScreen() {
    if (!GameScene::HasCurrent()) return nullptr;
    // Searched for at each call instead of remembered, so a screen opened while the last one still
    // fades is the one found.
    for (auto* ui : GameScene::Current().FindComponents<VillageProtectorUi>())
        if (!ui->IsClosing() && !ui->GetObject().IsDestroying()) return ui;
    return nullptr;
}
}  // namespace

bool VillageProtectorUi::Exists() { return OpenScreen() != nullptr; }

VillageProtectorUi& VillageProtectorUi::Instance() {
    VillageProtectorUi* ui = OpenScreen();
    if (!ui) throw InvalidOperation("No VillageProtectorUi in current scene");
    return *ui;
}

void VillageProtectorUi::Open() {
    if (CombatTargetSystem::InCombat() || CanvasMenuUi::AnyOpen()) {
        UiFactory::CreateTemporaryText("Can't use this while in combat", 4);
        return;
    }
    UiFactory::VillageProtectorUi();
}

void VillageProtectorUi::Close() {
    // With no open screen, or one already closing, this does nothing.
    if (VillageProtectorUi* ui = OpenScreen()) ui->CloseSelf();
}

std::string VillageProtectorUi::DistanceText(float radius) {
    char text[32];
    // The shown distance is half the radius: 4 reads "2" and 5 reads "2.5". std::to_chars writes
    // the shortest form and no terminating zero, so the string is built from the two pointers.
    const auto end = std::to_chars(text, text + sizeof text, radius * 0.5f).ptr;
    return std::string(text, end);
}

void VillageProtectorUi::Refresh() {
    hasUpgraded_ = false;
    // Emptied first, so the tween in UpdateInfo fills the bar from zero. After a purchase
    // UpdateInfo runs alone and the bar moves on from where it stands.
    if (progressSlider) progressSlider->SetValueWithoutNotify(0);
    UpdateInfo();
}

void VillageProtectorUi::UpdateInfo() {
    const float r = VillageProtector::GetRadius();
    if (currentProtectDistance)
        currentProtectDistance->SetText("Protect the village from mummies. \n Current protection distance is: " +
                                        DistanceText(r) + " meters");
    // The price follows the current radius: at 4 it is 7, so a player with 6 gold reads "Need 7"
    // on a dead button.
    const std::uint32_t cost = VillageProtector::GetUpgradeCost(r);
    const bool affordable = EconomySystem::GetGold() >= cost;
    std::string caption = affordable ? "Upgrade " + std::string(kGoldSprite) + std::to_string(cost)
                                     : "Need " + std::to_string(cost) + kGoldSprite;
    bool enabled = affordable;
    // Comes after the check on gold so that it overrides it: at the widest radius the button stays
    // off however rich the player is.
    if (VillageProtector::IsMax()) {
        enabled = false;
        caption = "Already at max";
    }
    if (upgradeButton) upgradeButton->interactable = enabled;
    if (buttonText) buttonText->SetText(caption);
    // The target is the radius as a share of the widest, so the smallest area already fills 4 /
    // 48, about a twelfth. Setting the value without notifying keeps the animation from passing
    // for input, and SetUpdate(true) runs it on real time, so it plays while the game is stopped.
    if (engine::Slider* bar = progressSlider.Get())
        engine::Tweens::To<float>(
            GetScene(), *this, [bar] { return bar->Value(); }, [bar](float v) { bar->SetValueWithoutNotify(v); },
            r / float(VillageProtector::maxRadius), 1.f)
            .SetUpdate(true);
}

// The area at its widest takes no more gold: the button says so, and a press that still arrives
// (a script, a key) is refused rather than charged for nothing.
void VillageProtectorUi::Upgrade() {
    if (VillageProtector::IsMax()) return;
    const float r = VillageProtector::GetRadius();
    // Price and gold are read afresh rather than taken from the button, whose caption may have
    // been drawn before the gold changed.
    const std::uint32_t cost = VillageProtector::GetUpgradeCost(r);
    if (EconomySystem::GetGold() < cost) return;
    EconomySystem::RemoveGold(cost);
    // A step past the widest radius is held at the limit by SetRadius.
    VillageProtector::SaveRadius(r + kRadiusStep);
    // Must follow the widening, since the next price and the bar's target both come from the new
    // radius.
    UpdateInfo();
    hasUpgraded_ = true;
}

// However the screen was shut (its button, the Escape key), a purchase is celebrated once.
void VillageProtectorUi::Update() {
    // Closing lasts several frames while the screen fades; closeSeen_ lets only the first of them
    // through.
    if (!IsClosing() || closeSeen_) return;
    closeSeen_ = true;
    if (hasUpgraded_) Celebrate();
    hasUpgraded_ = false;
}

void VillageProtectorUi::Celebrate() {
    // Placed at the shrine itself, out in the world, not on the screen that is fading.
    ParticleCreator::Upgrade(VillageProtector::Position());
    CameraImpulse::Shake(1.5f);
    AudioCreator::CreateTemporarySound(AudioCreator::References().strongPositive, 1);
    PlayerController::Instance().Spin();
}

// Makes two things: the group with the widgets, and the object that carries the components and is
// returned. The distance text and the upgrade caption start empty, because UpdateInfo writes them
// from the current radius and gold.
engine::Object& VillageProtectorUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("VillageProtectorUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "VillageProtectorUi");
    auto& box = Panel(group, "Panel", {600, 470});
    auto& title = PanelTitle(box, "Village Protector", 38, 70, 14);

    auto& shield = Icon(box, "ShieldIcon", "star", 48);
    shield.rect.anchoredPosition = {0, 96};
    auto& distance = Text(box, "Distance", "", 26, kInk);
    distance.SetSize({520, 96});
    distance.rect.anchoredPosition = {0, 24};

    auto& bar = box.Add<engine::Slider>("Progress");
    // The bar only displays progress: it takes no input and has no handle to drag.
    bar.interactable = false;
    bar.showHandle = false;
    bar.trackColor = kSandDark;
    bar.fillColor = kTurquoise;
    bar.SetSize({460, 26});
    bar.rect.anchoredPosition = {0, -48};

    auto& upgrade = Button(box, "Upgrade", "", {320, 70}, kSun);
    upgrade.rect.anchoredPosition = {0, -100};
    auto& closeButton = Button(box, "Close", "Close", {180, 56}, kSandDark);
    closeButton.SetAnchor({0.5f, 0});
    closeButton.rect.anchoredPosition = {0, 36};

    object.AddComponent<UiElement>(group, "VillageProtectorUi");
    auto& screen = object.AddComponent<VillageProtectorUi>();
    // UpdateInfo reaches the widgets through these links and tests each before use, so a missing
    // one is skipped.
    screen.canvas = &group;
    screen.currentProtectDistance = &distance;
    screen.upgradeButton = &upgrade;
    screen.buttonText = &upgrade.Caption();
    screen.close = &closeButton;
    screen.progressSlider = &bar;
    // The handlers refer to this screen, which keeps both connections as its own members. The
    // button goes through the same Upgrade as the "protector upgrade" command, so both meet the
    // same checks.
    screen.upgradeListener_ = upgrade.onClick.Connect([&screen] { screen.Upgrade(); });
    screen.closeListener_ = closeButton.onClick.Connect([&screen] { screen.CloseSelf(); });
    object.AddComponent<GameUi::ReactiveButton>(upgrade);
    object.AddComponent<GameUi::ReactiveButton>(closeButton);
    return object;
}

}  // namespace quorrin
