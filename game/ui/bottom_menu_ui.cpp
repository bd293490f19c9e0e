/*
 * Runs the four-button bar: Start connects the clicks to UiFactory, and two GameManager events
 * call the static Hide and Show, which other code can call as well. Both guard on _isHidden and
 * pass a signed distance to Slide, which moves the bar relative to where it stands, so only a real
 * change of state may reach it.
 */
#include "game/ui/bottom_menu_ui.h"

#include "game/core/game_manager.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

void BottomMenuUi::Start() {
    auto bind = [this](engine::Handle<engine::Button>& button, void (*open)()) {
        if (button) _listeners.push_back(button->onClick.Connect(open));
    };
    bind(items, &UiFactory::Inventory);
    bind(jobs, &UiFactory::JobBoard);
    bind(build, &UiFactory::CreateArchitect);
    bind(settings, &UiFactory::SettingsMenu);
}

void BottomMenuUi::SetUp() {
    if (!GameManager::Exists()) return;
    _titleListener = GameManager::Instance().onTitle.Connect([] { Hide(true); });
    _playListener = GameManager::Instance().onShowInterface.Connect([] { Show(); });
}

void BottomMenuUi::TearDown() {
    _listeners.clear();
    _titleListener.Disconnect();
    _playListener.Disconnect();
}

void BottomMenuUi::Hide(bool isInstant) {
    auto& self = Instance();
    if (self._isHidden) return;
    self._isHidden = true;
    self.Slide(-MoveDistance, isInstant ? 0.f : AnimTime, engine::Ease::OutQuad);
}

void BottomMenuUi::Show() {
    auto& self = Instance();
    if (!self._isHidden) return;
    self._isHidden = false;
    self.Slide(MoveDistance, AnimTime, engine::Ease::OutBack);
}

void BottomMenuUi::Slide(float by, float duration, engine::Ease ease) {
    if (!rect) return;
    // The move is relative, so an earlier slide has to be settled at its full distance before this
    // one starts; a bar caught halfway would otherwise come to rest in the wrong place.
    UiTween::Kill(*rect, true);
    if (duration <= 0) {
        rect->rect.anchoredPosition.y += by;
        return;
    }
    UiTween::MoveY(*rect, by, duration).SetRelative().SetEase(ease).SetUpdate(true);
}

}  // namespace quorrin
