/*
 * Reads the live scene and widget trees to report what the interface shows. Screen names come from
 * the UiElement components; texts and buttons come from a depth-first walk of each canvas, which
 * carries the product of opacity and scale down the tree and cuts a branch once it is inactive,
 * being destroyed, too faint or too small. Without an interface system both walks return an empty
 * list and do not add one.
 */
#include "game/ui/ui_state.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_scene.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/game_interface.h"
#include "game/ui/ui_element.h"

namespace quorrin {

std::vector<std::string> OpenMenuNames() {
    return CanvasMenuUi::OpenNames();
}

// Elements without a screen name are left out. Two live copies of one class give two entries.
std::vector<std::string> LiveScreenNames() {
    std::vector<std::string> names;
    for (auto* element : GameScene::Current().FindComponents<UiElement>())
        if (!element->ScreenName().empty() && !element->IsClosed() && !element->GetObject().IsDestroying())
            names.push_back(element->ScreenName());
    return names;
}

namespace {
// A partly visible widget counts, one that only touches the border does not: on a canvas 1024
// wide, x from 1000 to 1100 passes and x from 1024 to 1100 fails.
bool OnScreen(const engine::Widget& widget, glm::vec2 canvas) {
    glm::vec2 min, max;
    widget.CanvasBounds(min, max);
    return max.x > 0 && max.y > 0 && min.x < canvas.x && min.y < canvas.y;
}

void CollectTexts(const engine::Widget& widget, float alpha, float scale, glm::vec2 canvas, std::vector<std::string>& out) {
    if (!widget.ActiveSelf() || widget.IsDestroying()) return;
    alpha *= widget.AlphaFactor();
    // The smaller axis decides, so a widget flattened in one direction counts as shrunk away, and
    // abs keeps mirrored ones. Under a parent at 0.1, a child scaled 0.05 ends at 0.005 and is
    // cut.
    scale *= std::min(std::abs(widget.rect.scale.x), std::abs(widget.rect.scale.y));
    if (alpha < 0.01f || scale < 0.01f) return;
    if (auto* label = dynamic_cast<const engine::Label*>(&widget)) {
        std::string text = label->PlainText();
        if (!text.empty() && OnScreen(widget, canvas)) out.push_back(std::move(text));
    }
    // Reached even when this widget is off the canvas, since a child may lie outside its parent's
    // bounds.
    for (const auto& child : widget.Children()) CollectTexts(*child, alpha, scale, canvas, out);
}

void CollectButtons(const engine::Widget& widget, float alpha, float scale, glm::vec2 canvas, std::vector<std::string>& out) {
    if (!widget.ActiveSelf() || widget.IsDestroying()) return;
    alpha *= widget.AlphaFactor();
    scale *= std::min(std::abs(widget.rect.scale.x), std::abs(widget.rect.scale.y));
    if (alpha < 0.01f || scale < 0.01f) return;
    if (auto* button = dynamic_cast<const engine::Button*>(&widget); button && button->IsInteractable() && OnScreen(widget, canvas)) {
        out.push_back(button->Name());
        // A button may give two entries, so the list's length is no count of buttons: "Close"
        // captioned "Close" appears once, but captioned "Done" it adds both words.
        if (std::string caption = button->CaptionText(); !caption.empty() && caption != button->Name()) out.push_back(caption);
    }
    for (const auto& child : widget.Children()) CollectButtons(*child, alpha, scale, canvas, out);
}
}  // namespace

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    auto* ui = GameScene::Current().GetSystem<engine::UiSystem>();
    if (!ui) return texts;
    const glm::vec2 canvas = ui->CanvasSize();
    for (const engine::Canvas* layer : ui->SortedCanvases()) CollectTexts(*layer, 1, 1, canvas, texts);
    return texts;
}

std::vector<std::string> ClickableButtons() {
    std::vector<std::string> buttons;
    auto* ui = GameScene::Current().GetSystem<engine::UiSystem>();
    if (!ui) return buttons;
    const glm::vec2 canvas = ui->CanvasSize();
    for (const engine::Canvas* layer : ui->SortedCanvases()) CollectButtons(*layer, 1, 1, canvas, buttons);
    return buttons;
}

}  // namespace quorrin
