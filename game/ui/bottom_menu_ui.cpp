/*
 * Opens four screens from a bar of buttons and slides that bar out of view and back. Start
 * connects the buttons, while SetUp ties hiding and showing to the GameManager's events. Both
 * directions go through Slide, with isHidden_ making sure that they alternate.
 */
#include "game/ui/bottom_menu_ui.h"

#include "game/core/game_manager.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

void BottomMenuUi::Start() {
    auto bind = [this](engine::Handle<engine::Button>& button, void (*open)()) {
        if (button) listeners_.push_back(button->onClick.Connect(open));
    };
    bind(items, &UiFactory::Inventory);
    bind(jobs, &UiFactory::JobBoard);
    bind(build, &UiFactory::CreateArchitect);
    bind(settings, &UiFactory::SettingsMenu);
}

void BottomMenuUi::SetUp() {
    titleListener_ = GameManager::Instance().onTitle.Connect([] { Hide(true); });
    playListener_ = GameManager::Instance().onShowInterface.Connect([] { Show(); });
}

void BottomMenuUi::TearDown() {
    listeners_.clear();
    titleListener_.Disconnect();
    playListener_.Disconnect();
}

void BottomMenuUi::Hide(bool isInstant) {
    auto& self = Instance();
    // Slides are relative, so a second Hide would put the bar 600 down and one Show would bring it
    // back by just 300.
    if (self.isHidden_) return;
    self.isHidden_ = true;
    self.Slide(-MoveDistance, isInstant ? 0.f : AnimTime, engine::Ease::OutQuad);
}

void BottomMenuUi::Show() {
    auto& self = Instance();
    if (!self.isHidden_) return;
    self.isHidden_ = false;
    self.Slide(MoveDistance, AnimTime, engine::Ease::OutBack);
}

void BottomMenuUi::Slide(float by, float duration, engine::Ease ease) {
    if (!rect) return;
    UiTween::Kill(*rect, true);
    // An instant move is applied directly, so the bar is already away when Hide returns.
    if (duration <= 0) {
        rect->rect.anchoredPosition.y += by;
        return;
    }
    UiTween::MoveY(*rect, by, duration).SetRelative().SetEase(ease).SetUpdate(true);
}

}  // namespace quorrin
