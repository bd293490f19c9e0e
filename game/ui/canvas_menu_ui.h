#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The open-menu registry: every menu panel fades in and out through it, and it keeps the
// panels that are open, which is what "in a menu" means. A panel is open or it is not: shown
// twice it is still one entry, and one hide closes it. A panel that goes away without being
// hidden leaves the registry by itself, so no closed window can hold the player still.
class CanvasMenuUi : public SceneSingleton<CanvasMenuUi> {
public:
    // The name the popup window registers under.
    static constexpr const char* kPopupWindow = "PopupInfoUi";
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
    // The names of the open panels, oldest first.
    static std::vector<std::string> OpenNames();

    void Update() override;

private:
    // Drops the panels that went away without being hidden; true when one did.
    bool Prune();

    std::vector<engine::Handle<engine::FadeGroup>> open_;
};

}  // namespace quorrin
