/*
 * Fades menu panels and keeps the list of open ones in open_, which the questions about open menus
 * read. SetVisibility is the one place that adds a panel; entries leave there or through Prune.
 * Handles may outlive their panels, so the questions skip dead entries between prunings.
 */
#include "game/ui/canvas_menu_ui.h"

#include <algorithm>

#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {

bool Gone(const engine::Handle<engine::FadeGroup>& group) { return !group || group->IsDestroying(); }

}  // namespace

void CanvasMenuUi::SetVisibility(engine::FadeGroup& uiGroup, bool visible, float fadeDuration) {
    auto& self = Instance();
    // Dead entries go first; the erase below relies on an iterator found after this.
    self.Prune();
    auto& open = self.open_;
    const auto entry = std::find_if(open.begin(), open.end(), [&](const auto& group) { return group.Get() == &uiGroup; });
    if (visible && entry == open.end())
        open.emplace_back(&uiGroup);
    else if (!visible && entry != open.end())
        open.erase(entry);
    // Raised even if a repeated show or hide left the list unchanged. Listeners run before the
    // panel's input flags and fade are set.
    self.onChange.Raise();
    // Input switches at once, not at the end of the fade, so a panel fading out can't be clicked.
    uiGroup.blocksInput = visible;
    uiGroup.interactable = visible;
    UiTween::Kill(uiGroup);
    UiTween::Fade(uiGroup, visible ? 1.f : 0.f, fadeDuration).SetUpdate(true);
}

bool CanvasMenuUi::Prune() { return std::erase_if(open_, Gone) > 0; }

// The questions below already leave out a panel that went away; here it leaves for good and
// the listeners hear of it.
void CanvasMenuUi::Update() {
    if (Prune()) onChange.Raise();
}

// Find comes first because IsInUi goes straight to Instance.
bool CanvasMenuUi::AnyOpen() { return Find() && IsInUi(); }

bool CanvasMenuUi::AnyWindowOpen() {
    if (!Exists()) return false;
    const auto& open = Instance().open_;
    return std::any_of(open.begin(), open.end(), [](const auto& group) { return !Gone(group) && group->Name() != kPopupWindow; });
}

bool CanvasMenuUi::IsInUi() {
    const auto& open = Instance().open_;
    // An empty list counts as all gone, which gives false.
    return !std::all_of(open.begin(), open.end(), Gone);
}

bool CanvasMenuUi::IsOpen(const engine::FadeGroup& canvas) {
    const auto& open = Instance().open_;
    return std::any_of(open.begin(), open.end(),
                       [&](const auto& group) { return !Gone(group) && group.Get() == &canvas; });
}

std::vector<std::string> CanvasMenuUi::OpenNames() {
    std::vector<std::string> names;
    for (const auto& group : Instance().open_)
        if (!Gone(group)) names.push_back(group->Name());
    return names;
}

}  // namespace quorrin
