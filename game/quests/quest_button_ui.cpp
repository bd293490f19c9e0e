/*
 * Runs the quest button: a click opens the quest screen, a repeating timer pulses it while an
 * active quest is fulfilled, and game events slide it in and out. Show and Hide set inAnimation_
 * and isHidden_ before calling Slide, and Finish clears inAnimation_ when the move is over.
 */
#include "game/quests/quest_button_ui.h"

#include "engine/core/scene.h"
#include "game/quests/quest_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
constexpr const char* kRefreshTimer = "QuestButtonRefresh";
}

void QuestButtonUi::SetUp() {
    titleListener_ = GameManager::Instance().onTitle.Connect([] { Hide(true); });
    playListener_ = GameManager::Instance().onShowInterface.Connect([] { Show(); });
}

void QuestButtonUi::TearDown() {
    clickListener_.Disconnect();
    titleListener_.Disconnect();
    playListener_.Disconnect();
}

// Game time: while a window holds the game still, the check waits with it.
void QuestButtonUi::Start() {
    if (button) clickListener_ = button->onClick.Connect([] { UiFactory::Quests(); });
    const double interval = settings ? settings->autoRefreshInterval : 10;
    GetScene().GetTimers().StartRepeating(kRefreshTimer, interval, interval, [this] { RefreshAllActive(); }, this);
}

void QuestButtonUi::RefreshAllActive() {
    // One fulfilled quest is enough; more of them do not add pulses.
    for (const QuestData* quest : QuestManager::ActiveQuests())
        if (quest->IsFulfilled()) {
            Flash();
            return;
        }
}

void QuestButtonUi::Flash() {
    if (!uiGroup || inAnimation_) return;
    // An even number of yoyo loops ends at the starting scale: 1.1, 1, 1.1, 1.
    UiTween::Scale(*uiGroup, 1.1f, 0.3f).SetLoops(4, engine::LoopType::Yoyo);
}

void QuestButtonUi::Show() {
    auto& self = Instance();
    // A call made during a slide is dropped, not queued.
    if (self.inAnimation_ || !self.isHidden_) return;
    self.inAnimation_ = true;
    self.isHidden_ = false;
    self.Slide(-MoveDistance, AnimTime, engine::Ease::OutBack);
}

void QuestButtonUi::Hide(bool isInstant) {
    auto& self = Instance();
    if (self.inAnimation_ || self.isHidden_) return;
    self.inAnimation_ = true;
    self.isHidden_ = true;
    self.Slide(MoveDistance, isInstant ? 0.f : AnimTime, engine::Ease::OutQuad);
}

void QuestButtonUi::Finish() { Instance().inAnimation_ = false; }

// Real time: the button comes in while the title's black screen still holds the game.
void QuestButtonUi::Slide(float by, float duration, engine::Ease ease) {
    if (!uiGroup) {
        // Without a widget nothing will complete later, so the flag is cleared here; otherwise
        // Show and Hide would be blocked for good.
        Finish();
        return;
    }
    UiTween::Kill(*uiGroup, true);
    // A pulse cut short may leave the button enlarged.
    uiGroup->rect.scale = {1, 1};
    if (duration <= 0) {
        uiGroup->rect.anchoredPosition.x += by;
        Finish();
        return;
    }
    // The move is relative, so Show and Hide must alternate, which isHidden_ ensures; two hides in
    // a row would push it 500 away.
    const float to = uiGroup->rect.anchoredPosition.x + by;
    UiTween::Move(*uiGroup, {to, uiGroup->rect.anchoredPosition.y}, duration)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([] { Finish(); });
}

}  // namespace quorrin
