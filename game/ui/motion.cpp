/*
 * Drives small interface motions, either by handing a widget to UiTween or by changing it a little
 * each frame. A component sets a starting state, such as zero scale, and the tween carries it on;
 * the button effect instead switches its scale directly between press and release, using SetPivot
 * to shrink about the centre. Widgets are held through handles that are tested before use. Tweens
 * given SetUpdate(true) run on real time, while the black screen fades on game time.
 */
#include "game/ui/motion.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace GameUi {

void UiExtensions::SetPivot(engine::Widget* rect, glm::vec2 pivot) {
    if (!rect) return;
    const glm::vec2 size = rect->Size();
    const glm::vec2 old = rect->rect.pivot;
    rect->rect.pivot = pivot;
    // The position moves by the size times the change of pivot. A 100 x 40 rectangle going from
    // pivot (0, 0) to (0.5, 0.5) shifts by (50, 20), which cancels the jump. Scale plays no part
    // in the sum.
    rect->rect.anchoredPosition -= size * (old - pivot);
}

void ReactiveButton::Start() {
    if (!button_) return;
    selectListener_ = button_->onSelect.Connect([this] { Pressed(); });
    releaseListener_ = button_->onPointerUp.Connect([this](const engine::PointerEvent&) { Released(); });
}

void ReactiveButton::OnDestroy() {
    selectListener_.Disconnect();
    releaseListener_.Disconnect();
}

void ReactiveButton::Pressed() {
    if (!shrinkGroup) shrinkGroup = button_.Get();
    if (!shrinkGroup) return;
    // Must be read before SetPivot overwrites it, as Released puts this value back.
    normalPivot = shrinkGroup->rect.pivot;
    UiExtensions::SetPivot(shrinkGroup.Get(), {0.5f, 0.5f});
    shrinkGroup->rect.scale = {0.9f, 0.9f};
    PlayUiSound(GetScene(), clickSound, 0.5f);
}

void ReactiveButton::Released() {
    if (shrinkGroup) {
        UiExtensions::SetPivot(shrinkGroup.Get(), normalPivot);
        shrinkGroup->rect.scale = {1, 1};
    }
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) ui->ClearSelection();
}

}  // namespace GameUi

void JiggleOnClick::Start() {
    if (!animateOnStart || !rect) return;
    rect->rect.scale = {0, 0};
    UiTween::Scale(*rect, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void JiggleOnClick::Spin() {
    // A call during a wiggle is ignored, so two sets of relative turns never add up on one widget.
    if (spinning_ || !rect) return;
    spinning_ = true;
    auto& wiggle = UiTween::Sequence();
    // Each turn swings out and back in two yoyo loops, so the widget ends at the angle it began
    // with, after 4 x 2 x 0.07 = 0.56 seconds.
    for (float turn : {20.f, -20.f, 12.f, -12.f})
        wiggle.Append(UiTween::Rotate(*rect, turn, 0.07f).SetRelative().SetLoops(2, engine::LoopType::Yoyo));
    wiggle.SetUpdate(true).OnComplete([this] { spinning_ = false; });
}

void RectSpinner::Update() {
    if (rect_) rect_->rect.rotation -= 60.f * GetScene().Time().game.deltaTime;
}

void RectSpinnerAlways::Update() {
    if (rect_) rect_->rect.rotation -= speed * GetScene().Time().real.deltaTime;
}

void ReplaceImage::Set(const std::string& newSprite) {
    if (image) image->SetSprite(newSprite);
}

void BounceImageOnStart::Start() {
    if (!element_) return;
    element_->rect.scale = {0, 0};
    UiTween::Scale(*element_, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void BreathingSprite::Start() {
    if (!speakerImage) return;
    UiTween::Scale(*speakerImage, breatheVector_, AnimBreatheDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void BlackScreen::Show(float durationSeconds) {
    if (!canvasGroup) return;
    const float half = durationSeconds / 2;
    canvasGroup->alpha = 0;
    UiTween::Fade(*canvasGroup, 1, half).SetEase(engine::Ease::Linear);
    // The delay starts this fade when the first one ends. For a duration of 2, black is reached at
    // 1 second and the object goes at 1.6, part-way through the second fade.
    UiTween::Fade(*canvasGroup, 0, half).SetEase(engine::Ease::Linear).SetDelay(half);
    GetScene().Destroy(GetObject(), 0.8 * durationSeconds);
}

engine::Object& BlackScreen::Build(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("BlackScreen", parent);
    auto& group = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("BlackScreen");
    group.Stretch();
    group.alpha = 0;
    auto& black = group.Add<engine::Image>("Black");
    black.Stretch(-4);
    black.color = {0.04f, 0.02f, 0.01f, 1};
    black.raycastTarget = true;
    object.AddComponent<UiElement>(group, "BlackScreen");
    object.AddComponent<BlackScreen>(group);
    return object;
}

void FpsCounterUi::Update() {
    const float dt = GetScene().Time().game.deltaTime;
    // Guards the division below; while game time stands still the label keeps its last number. A
    // step of 0.02 gives "50 FPS".
    if (!fpsText || dt <= 0) return;
    fpsText->SetText(std::to_string(static_cast<long long>(std::nearbyint(1.0 / dt))) + " FPS");
}

}  // namespace quorrin
