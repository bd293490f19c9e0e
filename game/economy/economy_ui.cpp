/*
 * Shows the gold balance and slides its counter on and off the screen edge. A new balance arrives
 * through EconomySystem's display event and UpdateGold, which starts a count of goldValue_ towards
 * it and, unless one is running, a wobble of the coin. The title and interface events lead to Hide
 * and Show, which share inAnimation_ and isHidden_ so that only one slide runs at a time.
 */
#include "game/economy/economy_ui.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"
#include "game/economy/economy_system.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

// Connected as soon as it exists: the launch load sets the balance before anything starts.
void EconomyUi::SetUp() {
    goldListener_ = EconomySystem::Instance().onDisplayGold.Connect([this](std::uint32_t gold) { UpdateGold(gold); });
    titleListener_ = GameManager::Instance().onTitle.Connect([] { Hide(true); });
    playListener_ = GameManager::Instance().onShowInterface.Connect([] { Show(); });
}

void EconomyUi::Start() {
    if (goldAmount && goldValue_ == 0) goldAmount->SetText("0");
}

void EconomyUi::UpdateGold(std::uint32_t newAmount) {
    if (!spinning_) StartRoutine(Bounce());
    StartRoutine(AnimateGoldAmount(newAmount));
}

engine::Routine EconomyUi::AnimateGoldAmount(std::uint32_t newAmount) {
    auto& scene = GetScene();
    const auto target = static_cast<std::int64_t>(newAmount);
    // The tween works in float, which holds every whole number only up to 16,777,216. A balance of
    // 16,777,217 would end one short, so OnComplete stores the integer itself.
    engine::Tweens::To<float>(scene, *this, [this] { return static_cast<float>(goldValue_); },
                              [this](const float& v) { goldValue_ = std::llround(v); }, static_cast<float>(newAmount), 1.f)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([this, target] { goldValue_ = target; });
    if (goldIcon) {
        // A pulse still under way is ended at rest first, so pulses never stack into a bigger coin.
        if (pulse_) {
            pulse_->Kill();
            goldIcon->rect.scale = {1, 1};
        }
        pulse_ = &UiTween::Scale(*goldIcon, 1.4f, 0.25f).SetLoops(2, engine::LoopType::Yoyo).SetDelay(1);
    }
    // The label follows goldValue_ until a second of game time has added up; while game time
    // stands still it is written but nothing is counted. The 1e-6 absorbs rounding in the summed
    // frame times.
    double counted = 0;
    while (true) {
        co_await engine::EndOfFrame();
        if (goldAmount) goldAmount->SetText(std::to_string(goldValue_));
        counted += scene.Time().game.deltaTime;
        if (counted >= 1.0 - 1e-6) break;
        co_await engine::NextFrame();
    }
}

engine::Routine EconomyUi::Bounce() {
    spinning_ = true;
    for (float turn : {25.f, -25.f, 15.f, -15.f}) {
        // Out and back at 0.1 s each fills the 0.2 s wait, so a turn ends before the next begins.
        // The whole wobble lasts 4 x 0.2 + 0.2 = 1 s.
        if (goldIcon) UiTween::Rotate(*goldIcon, turn, 0.1f).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds(0.2);
    }
    if (goldIcon) UiTween::Rotate(*goldIcon, 0, 0.2f);
    co_await engine::WaitForSeconds(0.2);
    spinning_ = false;
}

void EconomyUi::Show() {
    auto& self = Instance();
    // A call during a slide is dropped, not queued. Slides are relative, so two shows without a
    // hide between them would push the counter 250 too far.
    if (self.inAnimation_ || !self.isHidden_) return;
    self.inAnimation_ = true;
    self.isHidden_ = false;
    self.Slide(-MoveDistance, AnimTime, engine::Ease::OutBack);
}

void EconomyUi::Hide(bool isInstant) {
    auto& self = Instance();
    if (self.inAnimation_ || self.isHidden_) return;
    self.inAnimation_ = true;
    self.isHidden_ = true;
    // The frame is 230 wide and 18 in from the edge, so its far side lies 248 away and a move of
    // 250 just clears it.
    self.Slide(MoveDistance, isInstant ? 0.f : AnimTime, engine::Ease::OutQuad);
}

void EconomyUi::Slide(float by, float duration, engine::Ease ease) {
    if (!uiGroup) {
        // With nothing to move, no OnComplete will clear the flag; left set, it would block every
        // later Show and Hide.
        inAnimation_ = false;
        return;
    }
    UiTween::Move(*uiGroup, {by, 0}, duration).SetRelative().SetEase(ease).OnComplete([this] { inAnimation_ = false; });
}

engine::Object& EconomyUi::Build(engine::Scene& scene) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("EconomyUi");
    auto& frame = UiOf(scene).Root().Add<engine::Widget>("EconomyUi");
    frame.SetAnchor({1, 1});
    frame.rect.pivot = {1, 1};
    frame.rect.anchoredPosition = {-18, -16};
    frame.SetSize({230, 72});
    auto& pill = Panel(frame, "Pill", {230, 72});
    pill.Stretch();
    pill.fitInParent = false;  // it is the frame's own size
    pill.cornerRadius = 36;
    pill.raycastTarget = false;
    if (auto* fill = pill.FindChild("Fill")) static_cast<engine::Image*>(fill)->cornerRadius = 31;
    auto& coin = Icon(frame, "GoldIcon", "gold", 62);
    coin.SetAnchor({0, 0.5f});
    coin.rect.anchoredPosition = {40, 2};
    coin.raycastTarget = false;
    auto& amount = Text(frame, "GoldAmount", "0", 36, kInk, engine::HorizontalAlign::Right);
    amount.bold = true;
    amount.SetAnchors({0, 0}, {1, 1});
    // Stretched across the frame, the label is 230 - 96 = 134 wide, which leaves room for the
    // coin.
    amount.SetSize({-96, 0});
    amount.rect.anchoredPosition = {30, 0};
    amount.autoSize = true;
    amount.wordWrap = false;

    object.AddComponent<UiElement>(frame);
    auto& display = object.AddComponent<EconomyUi>();
    display.uiGroup = &frame;
    display.goldIcon = &coin;
    display.goldAmount = &amount;
    return object;
}

}  // namespace quorrin
