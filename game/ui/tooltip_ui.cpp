/*
 * Shows a text bubble at a pressed point for as long as the pointer is held. Set places the root
 * and sizes the bubble to its text; Start relies on that size to keep the bubble on the canvas and
 * aim the arrow, so Set has to come first. Update waits for the release, then shrinks the root and
 * destroys the screen. The root is a widget of no size at the pressed point, and bubble and arrow
 * are placed relative to it.
 */
#include "game/ui/tooltip_ui.h"

#include <algorithm>

#include "engine/ui/ui_system.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
constexpr float kMaxTextWidth = 380;
constexpr float kPadding = 22;
constexpr float kBoxLift = 24;  // from the pressed point to the bubble's bottom
}  // namespace

void TooltipUi::Set(const std::string& displayText, const glm::vec3& pos) {
    if (info) info->SetText(displayText);
    if (root) root->SetCanvasPosition({pos.x, pos.y});
    FitBox();
}

void TooltipUi::FitBox() {
    if (!info || !box) return;
    const auto& context = UiOf(GetScene()).Context();
    const glm::vec2 text = info->Layout(context, kMaxTextWidth).size;
    // A text of 200 x 30 gives a box of 244 x 60.8. The 0.7 matches the label's margin in Build,
    // so the height fits exactly. The minimum of 60 makes the box at least 104 wide, which also
    // keeps the arrow's range in Start valid.
    box->SetSize({std::max(text.x, 60.f) + 2 * kPadding, text.y + 2 * kPadding * 0.7f});
}

void TooltipUi::Start() {
    if (!root || !box || !tip) return;
    auto& ui = UiOf(GetScene());
    // Brings the layout up to date before sizes and positions are read from it.
    ui.UpdateLayout();
    const float screenWidth = ui.CanvasSize().x;
    const float width = box->Size().x;
    const float anchorX = root->CanvasPosition().x;
    // On a canvas 1000 wide, a bubble of 300 pressed at 50 is centred at 150, so its offset from
    // the root is 100. The inner max keeps the upper bound from falling below the lower one when
    // the bubble is wider than the canvas, which std::clamp does not allow; the bubble then starts
    // at the left edge.
    const float centre = std::clamp(anchorX, width / 2, std::max(width / 2, screenWidth - width / 2));
    box->rect.anchoredPosition.x = centre - anchorX;
    const float pointerX = ui.ScreenToCanvas(GetScene().GetInput().PointerPosition()).x;
    const float arrowX = std::clamp(pointerX, centre - width / 2 + 18, centre + width / 2 - 18);
    tip->rect.anchoredPosition.x = arrowX - anchorX;
    // Pressed near the top: the bubble comes down into the window, over what was pressed, and
    // its arrow (which would point out of it) goes.
    const float screenHeight = ui.CanvasSize().y;
    const float anchorY = root->CanvasPosition().y;
    const float top = anchorY + kBoxLift + box->Size().y;
    if (top > screenHeight) {
        // The offset is that of the bubble's bottom edge. With a height of 80, a canvas of 768 and
        // the root at 700, the top would be 804, so the offset becomes 688 - 700 = -12. A bubble
        // taller than the canvas rests on its bottom edge.
        box->rect.anchoredPosition.y = std::max(0.f, screenHeight - box->Size().y) - anchorY;
        tip->SetActive(false);
    }
    root->rect.scale = {0, 0};
    UiTween::Scale(*root, 1, 0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void TooltipUi::Update() {
    if (closing_ || GetScene().GetInput().PointerHeld()) return;
    // Latched so that later frames do not restart the shrink; pressing again does not bring the
    // bubble back.
    closing_ = true;
    if (!root) {
        UiElement::DestroyScreen(GetObject());
        return;
    }
    // A quick release can come while the opening tween still runs, and both would set the same
    // scale.
    UiTween::Kill(*root);
    auto* object = &GetObject();
    UiTween::Scale(*root, 0, 0.2f).SetEase(engine::Ease::InCubic).SetUpdate(true).OnComplete([object] {
        UiElement::DestroyScreen(*object);
    });
}

engine::Object& TooltipUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TooltipUi", parent);
    auto& anchor = UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("TooltipUi");
    anchor.SetAnchor({0, 0});
    anchor.SetSize({0, 0});
    anchor.rect.pivot = {0.5f, 0};
    auto& arrow = anchor.Add<engine::Image>("Tip");
    arrow.SetSize({26, 26});
    arrow.rect.rotation = 45;
    // Turned by 45 degrees, the square reaches roughly from -4 to 32, so its upper part lies
    // behind the bubble, which begins at 24 and is added later. Only the lower corner shows as a
    // pointer.
    arrow.rect.anchoredPosition = {0, 14};
    arrow.color = kEdge;
    arrow.cornerRadius = 4;
    auto& bubble = Panel(anchor, "Box", {200, 80});
    bubble.SetAnchor({0.5f, 0});
    bubble.rect.pivot = {0.5f, 0};
    bubble.rect.anchoredPosition = {0, kBoxLift};
    bubble.raycastTarget = false;
    bubble.fitInParent = false;  // its anchor is a point: fitting into it would shrink the bubble to nothing
    auto& text = Text(bubble, "Info", "", 22);
    text.Stretch(kPadding * 0.7f);
    object.AddComponent<UiElement>(anchor, "TooltipUi");
    auto& tooltip = object.AddComponent<TooltipUi>();
    tooltip.root = &anchor;
    tooltip.info = &text;
    tooltip.box = &bubble;
    tooltip.tip = &arrow;
    return object;
}

}  // namespace quorrin
