#include "game/ui/canvas_menu_ui.h"

#include <algorithm>

#include "game/ui/ui_tweens.h"

namespace quorrin {

void CanvasMenuUi::SetVisibility(engine::FadeGroup& uiGroup, bool visible, float fadeDuration) {
    auto& self = Instance();
    auto& names = self.openNames;
    if (visible) {
        names.push_back(uiGroup.Name());
    } else if (auto it = std::find(names.begin(), names.end(), uiGroup.Name()); it != names.end()) {
        names.erase(it);
    }
    self.onChange.Raise();
    uiGroup.blocksInput = visible;
    uiGroup.interactable = visible;
    UiTween::Kill(uiGroup);
    UiTween::Fade(uiGroup, visible ? 1.f : 0.f, fadeDuration).SetUpdate(true);
}

bool CanvasMenuUi::AnyOpen() {
    const CanvasMenuUi* menus = Find();
    return menus && !menus->openNames.empty();
}

bool CanvasMenuUi::AnyWindowOpen() {
    if (!Exists()) return false;
    const auto& names = Instance().openNames;
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return name != kPopupWindow; });
}

bool CanvasMenuUi::IsInUi() { return !Instance().openNames.empty(); }

bool CanvasMenuUi::IsOpen(const engine::FadeGroup& canvas) {
    const auto& names = Instance().openNames;
    return std::find(names.begin(), names.end(), canvas.Name()) != names.end();
}

}  // namespace quorrin
