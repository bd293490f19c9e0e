/*
 * Shows a small bubble of dots that follows a target object, grows in at the start and shrinks
 * away on Hide. The creator instantiates the template and sets target and offset; LateUpdate then
 * refreshes position and opacity from the target. Build makes the widgets and links them to the
 * component.
 */
#include "game/ui/waiting_ui.h"

#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/world_labels.h"

namespace quorrin {

// Returns null when the template is not registered or has no WaitingUi, so callers must check
// before they keep or hide the bubble.
WaitingUi* WaitingUiCreator::Create(engine::Object& target, const glm::vec3& worldOffset) {
    auto& scene = Instance().GetScene();
    const auto& name = Instance().waitingPrefab;
    if (!scene.Templates().Has(name)) return nullptr;
    auto* bubble = scene.Instantiate(name, nullptr).GetComponent<WaitingUi>();
    if (!bubble) return nullptr;
    bubble->SetTarget(&target);
    bubble->SetWorldOffset(worldOffset);
    return bubble;
}

void WaitingUi::Start() {
    if (!group) return;
    group->rect.scale = {0, 0};
    UiTween::Scale(*group, 1, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    ScreenSpaceHelper::SetPos(target.Get(), *group, worldOffset_, false);
}

void WaitingUi::LateUpdate() {
    if (!group || !canvasGroup) return;
    ScreenSpaceHelper::SetPos(target.Get(), *group, worldOffset_, false);
    ScreenSpaceHelper::SetAlpha(*canvasGroup, target.Get());
}

void WaitingUi::Hide() {
    // Later calls stop here, so neither the shrinking nor the removal is started twice.
    if (hiding_) return;
    hiding_ = true;
    if (group) UiTween::Scale(*group, 0, 0.3f).SetEase(engine::Ease::InCubic).SetUpdate(true);
    // The delay equals the length of the shrink above; change both together, or the bubble is cut
    // off early or lingers at zero size.
    GetScene().Destroy(GetObject(), 0.3);
}

engine::Object& WaitingUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("WaitingUi", parent);
    auto& fade = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("WaitingUi");
    fade.SetAnchor({0, 0});
    fade.SetSize({84, 52});
    // The pivot at the middle of the bottom edge makes the bubble stand on the tracked point and
    // grow upward from it.
    fade.rect.pivot = {0.5f, 0};
    fade.blocksInput = false;
    auto& bubble = Panel(fade, "Bubble", {84, 52});
    bubble.Stretch();
    // Undoes what Panel switches on, so the bubble does not catch presses meant for what lies
    // behind it.
    bubble.raycastTarget = false;
    auto& dots = Text(bubble, "Dots", "...", 30, kInk);
    dots.Stretch(4);
    dots.bold = true;
    object.AddComponent<UiElement>(fade, "WaitingUi");
    auto& waiting = object.AddComponent<WaitingUi>();
    // One widget fills both roles: LateUpdate moves it as `group` and sets its opacity as
    // `canvasGroup`.
    waiting.group = &fade;
    waiting.canvasGroup = &fade;
    return object;
}

}  // namespace quorrin
