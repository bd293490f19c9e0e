#include "game/ui/window_ui.h"

#include "game/core/time_manager.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/window_stack.h"

namespace quorrin {

void WindowUi::Start() {
    if (closing_) return;  // closed before its first frame: it never holds the time
    if (canvas) CanvasMenuUi::Show(*canvas);
    TimeManager::Stop(GetObject());
    if (!overSettings) BottomMenuUi::Hide(false);
    WindowStack::Opened(GetObject(), [this] { Cancel(); });
    Refresh();
}

void WindowUi::OnDestroy() { WindowStack::Closed(GetObject()); }

void WindowUi::Close() {
    if (closing_) return;
    closing_ = true;
    UiElement::MarkClosing(GetObject());
    WindowStack::Closed(GetObject());
    if (canvas) CanvasMenuUi::Hide(*canvas, 0.2f);
    TimeManager::Continue(GetObject());
    if (!overSettings) BottomMenuUi::Show();
    StartRoutine(DestroyLater());
}

// Real time: another holder may keep game time stopped after this window lets go.
engine::Routine WindowUi::DestroyLater() {
    co_await engine::WaitForRealSeconds(0.5);
    GetScene().Destroy(GetObject());
}

}  // namespace quorrin
