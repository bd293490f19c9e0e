/*
 * Builds and drives two pieces of fight UI: a black cover shown while the player respawns, and a
 * button that attacks the current target. Each Build makes a scene object plus a widget tree and
 * leaves handles to the widgets on the component. The static calls reach that component through
 * Instance(), so Build has to run before them. Both pieces start shrunk or transparent and are
 * brought in and out by tweens alone.
 */
#include "game/combat/death_screen.h"

#include <glm/geometric.hpp>

#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {

constexpr int kDeathCanvasOrder = 40;

// Layers matter here: the bone shape goes down first, then the sockets, nose and teeth are painted
// over it. Coordinates are fractions of the icon with y growing downwards, so the teeth at 0.71 to
// 0.79 sit below the eyes at 0.46.
void PaintSkull(engine::IconCanvas& c) {
    using C = engine::IconCanvas;
    const glm::vec4 bone{0.98f, 0.94f, 0.84f, 1}, outline{0.30f, 0.17f, 0.08f, 1}, hollow{0.24f, 0.13f, 0.07f, 1};
    auto head = C::Union(C::Circle({0.5f, 0.42f}, 0.3f), C::Box({0.5f, 0.68f}, {0.17f, 0.12f}, 0.05f));
    c.FillOutlined(head, bone, outline, 0.04f);
    c.Fill(C::Ellipse({0.38f, 0.46f}, {0.085f, 0.095f}), hollow);
    c.Fill(C::Ellipse({0.62f, 0.46f}, {0.085f, 0.095f}), hollow);
    c.Fill(C::Polygon({{0.5f, 0.55f}, {0.46f, 0.63f}, {0.54f, 0.63f}}), hollow);
    for (float x : {0.42f, 0.5f, 0.58f}) c.Stroke(C::Segment({x, 0.71f}, {x, 0.79f}, 0.f), 0.022f, outline);
}

}  // namespace

std::string DeathScreen::LostText(std::uint32_t goldLost) {
    return "You died and lost " + std::to_string(goldLost) + " <sprite name=\"gold\"> gold";
}

// The text is set before the routine starts, so the cover never fades in with the cost of an
// earlier death.
void DeathScreen::ShowBlack(std::uint32_t goldLost, float duration) {
    DeathScreen& self = Instance();
    if (self.goldText) self.goldText->SetText(LostText(goldLost));
    self.StartRoutine(self.ShowBlackRoutine(duration));
}

engine::Routine DeathScreen::ShowBlackRoutine(float duration) {
    // The tweens run alongside the wait, so the fade-in is part of `duration` and the fade-out
    // comes after it. With a duration of 4, the cover darkens over 1 second, clears from second 4
    // and is gone at second 5.
    const float d = duration * 0.25f;
    if (skullRect) {
        skullRect->rect.scale = {0, 0};
        UiTween::Scale(*skullRect, 1.f, 1.f).SetEase(engine::Ease::InOutQuint);
    }
    if (cover) UiTween::Fade(*cover, 1.f, d);
    co_await engine::WaitForSeconds(duration);
    if (cover) UiTween::Fade(*cover, 0.f, d);
    // The skull takes one second to grow or shrink whatever the duration, as only the cover's
    // fades scale with it.
    if (skullRect) UiTween::Scale(*skullRect, 0.f, 1.f).SetEase(engine::Ease::InOutQuint);
}

engine::Object& DeathScreen::Build(engine::Scene& scene) {
    engine::UiSystem& ui = UiOf(scene);
    // The icon and the canvas are looked up first and made only when absent, so a later Build in
    // the same UI reuses them.
    if (!ui.Icons().Has("skull")) ui.Icons().Register("skull", PaintSkull);
    engine::Canvas* canvas = ui.FindCanvas("DeathScreen");
    if (!canvas) canvas = &ui.CreateCanvas("DeathScreen", kDeathCanvasOrder);
    auto& object = scene.CreateObject("DeathScreen");
    auto& group = canvas->Add<engine::FadeGroup>("DeathScreen");
    group.Stretch();
    // Invisible at rest through alpha, not through being inactive: ShowBlackRoutine only tweens
    // alpha and never activates anything.
    group.alpha = 0;
    group.blocksInput = false;
    group.interactable = false;
    auto& black = group.Add<engine::Image>("Black");
    black.Stretch();
    black.color = {0.04f, 0.02f, 0.01f, 1};
    auto& skull = UiStyle::Icon(group, "Skull", "skull", 170);
    skull.rect.anchoredPosition = {0, 60};
    skull.rect.scale = {0, 0};
    auto& text = UiStyle::Text(group, "Gold", LostText(0), 34, UiStyle::kCream);
    text.SetSize({900, 60});
    text.rect.anchoredPosition = {0, -80};
    text.align = engine::HorizontalAlign::Center;
    object.AddComponent<UiElement>(group);
    auto& screen = object.AddComponent<DeathScreen>();
    screen.cover = &group;
    screen.skullRect = &skull;
    screen.goldText = &text;
    return object;
}

// ---- attack button ----

void AttackButton::Attack() {
    // The target is read at the moment of the tap. One exactly at MaxTargetDistance is still
    // attacked; with none, or one farther off, the tap does nothing.
    Target* target = CombatTargetSystem::GetTarget();
    if (!target) return;
    if (glm::distance(PlayerController::Position(), target->GetTransform().Position()) > CombatTargetSystem::MaxTargetDistance)
        return;
    PlayerCombat::SpellAttack(target);
}

void AttackButton::Hide() {
    if (!Instance().group) return;
    UiTween::Scale(*Instance().group, 0.f, 0.4f).SetEase(engine::Ease::InCubic);
}

// The fight brings the button back (it would otherwise stay shrunk after the first fight).
void AttackButton::Show() {
    if (!Instance().group) return;
    UiTween::Scale(*Instance().group, 1.f, 0.3f).SetEase(engine::Ease::OutBack);
}

engine::Object& AttackButton::Build(engine::Scene& scene) {
    using namespace UiStyle;
    engine::Widget& parent = UiElement::WidgetParentOf(scene, nullptr);
    auto& object = scene.CreateObject("AttackButton");
    auto& holder = parent.Add<engine::Widget>("AttackButton");
    holder.SetAnchor({1, 0});
    // A centred pivot makes Show and Hide scale the button about its middle, not towards a corner.
    holder.rect.pivot = {0.5f, 0.5f};
    holder.rect.anchoredPosition = {-250, 95};
    holder.SetSize({96, 96});
    // Starts shrunk to nothing, so the button stays unseen until the first Show.
    holder.rect.scale = {0, 0};
    // It keeps the fight on the monster fought now, however near another comes: it says so.
    auto& button = IconButton(holder, "attack", "sword", kCaption, 96);
    button.SetAnchor({0.5f, 0.5f});
    auto& hint = Text(holder, "Hint", kHint, 17, kInk);
    hint.SetAnchor({0.5f, 1});
    hint.rect.pivot = {0.5f, 0};
    hint.rect.anchoredPosition = {0, 4};
    hint.SetSize({220, 22});
    hint.wordWrap = false;
    hint.align = engine::HorizontalAlign::Center;
    hint.raycastTarget = false;
    object.AddComponent<UiElement>(holder);
    auto& attack = object.AddComponent<AttackButton>();
    attack.group = &holder;
    // The handler captures nothing, as Attack is static and finds its target itself.
    button.onClick.Add([] { Attack(); });
    return object;
}

}  // namespace quorrin
