#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The open-menu registry: every menu panel fades in and out through it, and it keeps the
// names of the panels that are open (one entry per opening), which is what "in a menu" means.
class CanvasMenuUi : public SceneSingleton<CanvasMenuUi> {
public:
    // The name the popup window registers under.
    static constexpr const char* kPopupWindow = "PopupInfoUi";
    std::vector<std::string> openNames;
    // Raised after every registration change; the player re-reads AnyOpen to allow movement.
    engine::Event<> onChange;

    static void SetVisibility(engine::FadeGroup& uiGroup, bool visible, float fadeDuration);
    static void Show(engine::FadeGroup& uiGroup) { SetVisibility(uiGroup, true, 0.2f); }
    static void Hide(engine::FadeGroup& uiGroup, float fadeDuration) { SetVisibility(uiGroup, false, fadeDuration); }
    static bool AnyOpen();
    // A panel other than the popup window is open (the popup window shows over windows).
    static bool AnyWindowOpen();
    static bool IsInUi();
    static bool IsOpen(const engine::FadeGroup& canvas);
};

}  // namespace quorrin
