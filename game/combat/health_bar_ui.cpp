/*
 * Shows health bars and damage numbers as flat widgets that sit over characters in the world.
 * AddHealthDisplays registers a template for each and adds the two creators; a creator's Create
 * instantiates its template, hands it the target and fills in the values. A bar then follows its
 * target in LateUpdate until Hide, while a number is placed once, plays its animation and is
 * destroyed. Both find their spot through PlaceOver, which turns a world position into a canvas
 * one.
 */
#include "game/combat/health_bar_ui.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/combat/cameras.h"
#include "game/core/accessibility.h"
#include "game/core/palette.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {

constexpr glm::vec4 kBarOutline{0.24f, 0.13f, 0.06f, 0.92f};
constexpr glm::vec4 kTrack{0.13f, 0.07f, 0.03f, 0.85f};
constexpr glm::vec4 kCatchUp{1.f, 0.9f, 0.62f, 1};
constexpr glm::vec4 kNumber{1.f, 0.98f, 0.92f, 1};
constexpr glm::vec4 kShadow{0.16f, 0.08f, 0.03f, 0.9f};
constexpr glm::vec4 kCritRed{1.f, 0.f, 0.f, 1};
// With colour-blind-safe cues a bar tells friend from foe by brightness and by shape, not hue:
// the player's side light, a foe's dark with notches, and a low-health flash towards white.
constexpr glm::vec4 kFriendLight{0.50f, 0.88f, 0.96f, 1};
constexpr glm::vec4 kFoeDark{0.52f, 0.26f, 0.07f, 1};
constexpr glm::vec4 kFlashWhite{1.f, 0.98f, 0.86f, 1};
constexpr glm::vec4 kNotch{0.98f, 0.91f, 0.76f, 0.9f};

// Marks at the quarters let the fill be read without its colour. Each is 2 units shorter than the
// bar, so it stays inside the outline.
void AddNotches(engine::Widget& bar) {
    for (float at : {0.25f, 0.5f, 0.75f}) {
        auto& notch = bar.Add<engine::Image>("Notch");
        notch.SetAnchor({at, 0.5f});
        notch.SetSize({3, HealthBarUi::kHeight - 2});
        notch.color = kNotch;
    }
}

void UseSafeCues(HealthBarUi& bar, CombatTeam team) {
    bool foe = team == CombatTeam::Enemy;
    // The colours are stored on the bar as well as applied to the slider, because Flash mixes from
    // frontColor and flashColor and would otherwise bring the old ones back.
    bar.frontColor = foe ? kFoeDark : kFriendLight;
    bar.flashColor = kFlashWhite;
    if (bar.healthFront) bar.healthFront->fillColor = bar.frontColor;
    if (foe && bar.group) AddNotches(*bar.group);
}

// Halves to even, as a plain whole number.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::nearbyint(value))); }

engine::Widget& WorldLabelParent(engine::Scene& scene, engine::Object* parent) {
    return UiElement::WidgetParentOf(scene, parent);
}

// Labels hang under the shared WorldUi object when there is one, else under the creator's own
// object.
engine::Object* WorldLabelRoot(engine::Object& fallback) {
    return WorldUi::Exists() ? &WorldUi::Instance().GetObject() : &fallback;
}

// Over `target` + `offset` as the main camera sees it; with `lerp`, half way there. The camera
// comes from the cached reference: a scene-wide search per bar per frame would cost dearly.
void PlaceOver(const engine::Object& target, engine::Widget& group, const glm::vec3& offset, bool lerp) {
    const engine::Camera* camera = CameraReference::Main();
    auto* ui = target.GetScene().GetSystem<engine::UiSystem>();
    // Without a camera or a UI system the widget simply stays where it was, as it does when the
    // target is behind the camera.
    if (!camera || !ui) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target.GetTransform().Position() + offset);
    if (screen.z <= 0) return;  // behind the camera
    const glm::vec2 goal = ui->ScreenToCanvas({screen.x, screen.y});
    const glm::vec2 now = group.CanvasPosition();
    // Each call with `lerp` closes half the gap: 40 units off becomes 20, then 10. This smooths a
    // bar's movement, while a direct placement jumps straight there.
    group.SetCanvasPosition(lerp ? now + (goal - now) * 0.5f : goal);
}

// A slider used purely as a gauge: no handle, no input, and full until told otherwise. The values
// are set without notifying, so no change handler runs.
engine::Slider& Fill(engine::Widget& parent, const char* name, glm::vec4 track, glm::vec4 fill) {
    auto& slider = parent.Add<engine::Slider>(name);
    slider.Stretch(3);
    slider.interactable = false;
    slider.showHandle = false;
    slider.trackColor = track;
    slider.fillColor = fill;
    slider.SetValueWithoutNotify(1);
    return slider;
}

}  // namespace

// ---- health bar ----

void HealthBarUi::SetHealth(float newHealth, float newMaxHealth) {
    health = std::max(0.f, newHealth);
    maxHealth = newMaxHealth;
    // A maximum of 0 counts as an empty bar and avoids dividing by zero.
    const float r = maxHealth > 0 ? health / maxHealth : 0.f;
    if (healthSlider) healthSlider->SetValueWithoutNotify(r);
    if (backSlider) {
        engine::Slider* back = backSlider.Get();
        // The front bar jumps to the new value and the back one trails after it for a second,
        // which shows how much was just lost. It ends slightly short of the front so that none of
        // it peeks out: at 30 of 60 the front stands at 0.5 and the back settles at 0.5 * 0.95 -
        // 0.02 = 0.455.
        engine::Tweens::To<float>(
            GetScene(), *back, [back] { return back->Value(); }, [back](float v) { back->SetValueWithoutNotify(v); },
            r * 0.95f - 0.02f, 1.f);
    }
    if (value) value->SetText(Whole(health));
}

void HealthBarUi::ShowText() {
    if (!value) return;
    value->SetActive(true);
    // The number sits on its own dark pill, which shows with it.
    if (value->Parent()) value->Parent()->SetActive(true);
}

void HealthBarUi::Hide() {
    // Later calls are ignored, so the fade and the destruction are scheduled once.
    if (hidden_) return;
    hidden_ = true;
    if (canvasGroup) UiTween::Fade(*canvasGroup, 0.f, 0.2f).SetDelay(0.2f);
    // 0.4 seconds is the 0.2 delay plus the 0.2 fade above; change them together or the bar
    // vanishes before it has faded.
    GetScene().Destroy(GetObject(), 0.4);
}

void HealthBarUi::LateUpdate() {
    if (group && target) {
        // placed_ is still false on the first pass, so a new bar appears right at its target and
        // only later glides after it.
        PlaceOver(target->GetObject(), *group, offset_, placed_);
        placed_ = true;
    }
    Flash();
}

void HealthBarUi::Flash() {
    if (!shouldFlash || !healthFront) return;
    const float r = maxHealth > 0 ? health / maxHealth : 0.f;
    const float strength = Accessibility::FlashScale();
    // Puts the plain colour back once health recovers or flashing is turned off; without this the
    // bar would stay at whatever mix the last frame left.
    if (r >= flashThreshold || strength <= 0.f) {
        healthFront->fillColor = frontColor;
        return;
    }
    // Faster as health falls; at nothing left it simply shows the warning colour.
    float blend = 1.f;
    if (r > 0) {
        // Dividing by the health share speeds up the clock, and the fold below turns it into a
        // wave that rises from 0 to 1 and falls back every 2 units. One flash thus lasts 2 * r
        // seconds: 0.5 at a quarter health, 0.2 at a tenth. At time 10.35 and r 0.25, t is 41.4,
        // the phase 1.4 and the blend 0.6.
        const double t = GetScene().Time().game.time / r;
        const double phase = std::fmod(t, 2.0);
        blend = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
    }
    // The accessibility strength limits how far the colour swings: at 0.5 it goes at most half way
    // to flashColor.
    healthFront->fillColor = glm::mix(frontColor, flashColor, blend * strength);
}

engine::Object& HealthBarUi::Build(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("HealthBarUi", parent);
    auto& fade = WorldLabelParent(scene, parent).Add<engine::FadeGroup>("HealthBarUi");
    fade.SetAnchor({0, 0});
    fade.SetSize({kWidth, kHeight});
    fade.blocksInput = false;
    fade.interactable = false;
    auto& outline = fade.Add<engine::Image>("Outline");
    outline.Stretch();
    outline.color = kBarOutline;
    outline.cornerRadius = kHeight / 2;
    auto& back = Fill(fade, "Back", kTrack, kCatchUp);
    // The front's track is fully transparent so that the catch-up colour of the back slider shows
    // where the front has emptied.
    auto& front = Fill(fade, "Front", {0, 0, 0, 0}, {0.36f, 0.78f, 0.27f, 1});

    auto& pill = fade.Add<engine::Image>("Value");
    pill.SetAnchor({0.5f, 1});
    pill.rect.pivot = {0.5f, 0};
    pill.rect.anchoredPosition = {0, 2};
    pill.SetSize({52, 24});
    pill.color = kBarOutline;
    pill.cornerRadius = 12;
    auto& number = UiStyle::Text(pill, "Number", "", 18, kNumber);
    number.Stretch();
    number.bold = true;
    number.align = engine::HorizontalAlign::Center;
    // The number stays hidden until ShowText, which has to wake this pill as well as the label
    // inside it.
    pill.SetActive(false);

    object.AddComponent<UiElement>(fade);
    auto& bar = object.AddComponent<HealthBarUi>();
    // The same widget serves as `group`, which is moved and scaled, and as `canvasGroup`, which is
    // faded. The front slider likewise fills two handles, one for its value and one for its
    // colour.
    bar.group = &fade;
    bar.canvasGroup = &fade;
    bar.backSlider = &back;
    bar.healthSlider = &front;
    bar.healthFront = &front;
    bar.value = &number;
    return object;
}

HealthBarUi& HealthbarCreator::Create(GameCharacter& target, const glm::vec3& offset, float currentHealth,
                                      float maxHealth, float scale) {
    HealthbarCreator& self = Instance();
    engine::Scene& scene = self.GetScene();
    auto* bar = scene.Instantiate(self.healthPrefab, WorldLabelRoot(self.GetObject())).GetComponent<HealthBarUi>();
    // The template is found by name, so a different one may be registered under it; one without
    // the component is reported here instead of failing on a null pointer below.
    if (!bar) throw InvalidOperation("The template " + self.healthPrefab + " makes no HealthBarUi");
    bar->target = &target;
    if (Accessibility::ColourBlindCues()) UseSafeCues(*bar, target.combatTeam);
    bar->SetHealth(currentHealth, maxHealth);
    // Multiplies the scale the template came with, so a template's own size is kept.
    if (bar->group) bar->group->rect.scale *= scale;
    bar->offset_ = offset;
    return *bar;
}

// ---- damage numbers ----

void DamageNumberUi::Init(GameCharacter* newTarget, const glm::vec3& newOffset, float damageValue, bool isCrit) {
    const std::string text = Whole(damageValue);
    if (damageText) {
        damageText->SetText(text);
        if (isCrit) {
            // Doubles the label's size in place, so Init should run once per number. It comes
            // before the shadow is handled because the shadow copies the final size.
            damageText->fontSize *= 2;
            damageText->color = kCritRed;
        }
    }
    // The shadow copies the number a little below and to the right, so it reads on sand and sky.
    if (group)
        if (auto* shadow = group->FindDescendant<engine::Label>("Shadow")) {
            shadow->SetText(text);
            if (damageText) shadow->fontSize = damageText->fontSize;
        }
    target = newTarget;
    offset = newOffset;
    // Needs `target` set above, and must come before the animation, which measures its rise from
    // the position set here.
    SetPosition(newOffset);
    if (group && canvasGroup) {
        canvasGroup->alpha = 0;
        group->rect.scale = {0, 0};
        engine::Widget* g = group.Get();
        // The fade-in and the swell to 1.5 start together, and the rest follows in turn: 0.25 +
        // 0.07 + 0.1 + 0.07 + 0.25 + 0.25, or 0.99 seconds in all. kLifetime has to be at least
        // that long for the last fade to be seen.
        auto& pop = UiTween::Sequence();
        pop.Append(UiTween::Fade(*canvasGroup, 1.f, 0.25f));
        pop.Join(UiTween::Scale(*g, 1.5f, 0.1f).SetEase(engine::Ease::Linear));
        pop.AppendInterval(0.07f);
        pop.Append(UiTween::Scale(*g, 1.f, 0.1f).SetEase(engine::Ease::Linear));
        pop.AppendInterval(0.07f);
        // Rises 200 units above where it appeared (the group's own height is its screen spot).
        const glm::vec2 at = g->rect.anchoredPosition;
        pop.Append(UiTween::MoveY(*g, at.y + 200.f, 0.25f).SetEase(engine::Ease::Linear));
        pop.Append(UiTween::Fade(*canvasGroup, 0.f, 0.25f));
    }
    GetScene().Destroy(GetObject(), kLifetime);
}

void DamageNumberUi::SetPosition(const glm::vec3& newOffset) {
    if (target && group) PlaceOver(target->GetObject(), *group, newOffset, false);
}

engine::Object& DamageNumberUi::Build(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("DamageNumberUi", parent);
    auto& fade = WorldLabelParent(scene, parent).Add<engine::FadeGroup>("DamageNumberUi");
    fade.SetAnchor({0, 0});
    fade.SetSize({200, 90});
    fade.blocksInput = false;
    fade.interactable = false;
    // Init looks this label up by the name "Shadow", so the two must match.
    auto& shadow = UiStyle::Text(fade, "Shadow", "", kFontSize, kShadow);
    shadow.Stretch();
    shadow.rect.anchoredPosition = {2.5f, -2.5f};
    shadow.bold = true;
    shadow.align = engine::HorizontalAlign::Center;
    shadow.wordWrap = false;
    auto& label = UiStyle::Text(fade, "Damage", "", kFontSize, kNumber);
    label.Stretch();
    label.bold = true;
    label.align = engine::HorizontalAlign::Center;
    label.wordWrap = false;
    object.AddComponent<UiElement>(fade);
    auto& number = object.AddComponent<DamageNumberUi>();
    number.damageText = &label;
    number.group = &fade;
    number.canvasGroup = &fade;
    return object;
}

DamageNumberUi& DamageNumberCreator::Create(GameCharacter& target, const glm::vec3& offset, float value, bool isCrit) {
    DamageNumberCreator& self = Instance();
    engine::Scene& scene = self.GetScene();
    auto* number =
        scene.Instantiate(self.damagePrefab, WorldLabelRoot(self.GetObject())).GetComponent<DamageNumberUi>();
    if (!number) throw InvalidOperation("The template " + self.damagePrefab + " makes no DamageNumberUi");
    // Init both fills the number and schedules its destruction, so the returned reference is only
    // good for a short while.
    number->Init(&target, offset, value, isCrit);
    return *number;
}

// Run this before either Create: they reach their creator through Instance() and their widgets
// through these two template names.
void AddHealthDisplays(engine::Scene& scene, engine::Object& services) {
    scene.Templates().Register("HealthBarUi", [](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return HealthBarUi::Build(s, parent);
    });
    scene.Templates().Register("DamageNumberUi", [](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return DamageNumberUi::Build(s, parent);
    });
    services.AddComponent<HealthbarCreator>();
    services.AddComponent<DamageNumberCreator>();
}

}  // namespace quorrin
