/*
 * Turns a hit on the player into a red glow at the screen's edge and a grunt. Build makes the
 * overlay once, Felt raises its opacity, and Update lets it fade. The opacity itself is the state:
 * Felt reads it back through Glow before setting a new peak.
 */
#include "game/combat/player_hurt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/accessibility.h"
#include "game/effects/audio_creator.h"
#include "game/ui/ui_element.h"

namespace quorrin {

namespace {

constexpr int kHurtCanvasOrder = 35;  // over the game's panels, under the death screen
constexpr const char* kIcon = "hurtVignette";

// Clear in the middle, deepening towards the edges: rings of faint red, each a little wider.
void PaintVignette(engine::IconCanvas& c) {
    using C = engine::IconCanvas;
    const auto all = C::Box({0.5f, 0.5f}, {0.6f, 0.6f});
    for (int i = 0; i < 10; ++i) {
        // Radii shrink from 0.62 to 0.422, so the layers pile up outwards: a point 0.5 from the
        // centre gets four, a corner all ten.
        const float r = 0.62f - 0.022f * static_cast<float>(i);
        c.Fill(C::Subtract(all, C::Ellipse({0.5f, 0.5f}, {r, r})), {0.85f, 0.05f, 0.03f, 0.13f});
    }
}

}  // namespace

float PlayerHurt::Strength(float share) {
    // Written this way round so that NaN also gives 0.
    if (!(share > 0)) return 0;
    // A hit for 5% of health gives 0.55; from 13.75% on it stays at 0.9.
    return std::clamp(kFaintest + 4.f * share, kFaintest, kStrongest);
}

void PlayerHurt::Felt(float amount, float maxHealth) {
    PlayerHurt& self = Instance();
    const float strength = Strength(maxHealth > 0 ? amount / maxHealth : 0.f);
    if (strength <= 0) return;
    // The red edge is a screen flash: softened or left out as the player chose.
    const float edge = strength * Accessibility::FlashScale();
    if (edge > 0) {
        // A weak hit during a strong glow does not dim it.
        self.peak_ = std::max(edge, self.Glow());
        if (self.vignette) self.vignette->alpha = self.peak_;
    }
    const double now = self.GetScene().Time().game.time;
    if (now - self.lastSound_ >= kSoundGap) {
        self.lastSound_ = now;
        AudioCreator::CreateTemporarySound(AudioCreator::References().playerHurt, 0.8f);
    }
}

void PlayerHurt::Update() {
    if (!vignette || vignette->alpha <= 0) return;
    // Scaled by the peak, so a glow of any strength takes kFadeSeconds of game time to vanish.
    const float fade = peak_ / kFadeSeconds * GetScene().Time().game.deltaTime;
    vignette->alpha = std::max(0.f, vignette->alpha - fade);
}

engine::Object& PlayerHurt::Build(engine::Scene& scene) {
    engine::UiSystem& ui = UiOf(scene);
    if (!ui.Icons().Has(kIcon)) ui.Icons().Register(kIcon, PaintVignette);
    engine::Canvas* canvas = ui.FindCanvas("Hurt");
    if (!canvas) canvas = &ui.CreateCanvas("Hurt", kHurtCanvasOrder);
    auto& object = scene.CreateObject("PlayerHurt");
    auto& group = canvas->Add<engine::FadeGroup>("HurtVignette");
    group.Stretch();
    group.alpha = 0;
    // The overlay covers the whole screen and must let taps through.
    group.blocksInput = false;
    group.interactable = false;
    auto& edge = group.Add<engine::Image>("Edge");
    edge.Stretch();
    edge.SetSprite(kIcon);
    edge.raycastTarget = false;
    object.AddComponent<UiElement>(group);
    object.AddComponent<PlayerHurt>().vignette = &group;
    return object;
}

}  // namespace quorrin
