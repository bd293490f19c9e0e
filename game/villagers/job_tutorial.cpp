#include "game/villagers/job_tutorial.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/villagers/job_board_ui.h"
#include "game/villagers/tutorial_system.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
// Room between the highlighted button and the explanation.
constexpr float kInfoGap = 24;
constexpr glm::vec2 kInfoSize{600, 150};
}  // namespace

bool JobTutorialData::KnownTarget(const std::string& target) {
    return target == "mission" || target == "deliver" || target == "redraw" || target == "close";
}

// ---- overlay ----

TutorialUi* TutorialUi::Find() {
    if (!GameScene::HasCurrent()) return nullptr;
    for (auto* overlay : GameScene::Current().FindComponents<TutorialUi>()) {
        auto* element = overlay->GetObject().GetComponent<UiElement>();
        if (!overlay->GetObject().IsDestroying() && !(element && element->IsClosed())) return overlay;
    }
    return nullptr;
}

void TutorialUi::Change(const TutorialStep& step, int index, int count) {
    TutorialUi* overlay = Find();
    if (!overlay) return;
    overlay->activeListener_.Disconnect();
    overlay->active = step.button;
    if (engine::Button* button = step.button.Get()) {
        overlay->activeListener_ = button->onClick.Connect([overlay] { overlay->OnClickCallback(); });
        if (overlay->mask) overlay->mask->FitTo(*button);
    } else if (overlay->mask) {
        overlay->mask->ClearTarget();
    }
    if (overlay->textInfo) overlay->textInfo->SetText(step.textInfo);
    if (overlay->stepText) overlay->stepText->SetText(count > 0 ? std::to_string(index + 1) + " / " + std::to_string(count) : "");
    if (overlay->infoPanel) {
        UiTween::Kill(*overlay->infoPanel);
        overlay->infoPanel->rect.scale = {0.8f, 0.8f};
        UiTween::Scale(*overlay->infoPanel, 1, 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    overlay->PlaceInfo();
}

void TutorialUi::Stop() {
    if (TutorialUi* overlay = Find()) UiElement::DestroyScreen(overlay->GetObject());
}

void TutorialUi::OnClickCallback() {
    if (Find()) onActiveClick.Raise();
}

void TutorialUi::Start() {
    if (canvas) {
        canvas->alpha = 0;
        UiTween::Fade(*canvas, 1, 0.3f).SetUpdate(true);
    }
    if (pointer)
        UiTween::Scale(*pointer, 1.18f, 0.45f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
}

// The dark layer keeps presses to the highlighted button, except while that button cannot be
// pressed: a step must never leave the player stuck on the board. A popup over the board (the
// job's "Mission Complete") is read and closed first: the dark layer stands aside for it, and
// the explanation moves clear of the popup's card while it is up.
void TutorialUi::LateUpdate() {
    engine::Button* button = active.Get();
    const bool popupUp = PopupInfoUi::Exists() && PopupInfoUi::Instance().IsShowing();
    if (mask) {
        mask->SetActive(!popupUp);
        mask->blocksOutside = button && button->IsInteractable() && !popupUp;
    }
    if (pointer) pointer->SetActive(!popupUp);
    if (popupUp) {
        PlaceBesidePopup();
    } else {
        if (besidePopup_ && infoPanel) UiTween::Scale(*infoPanel, 1, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        besidePopup_ = false;
        PlaceInfo();
    }
}

// The explanation sits above a button in the lower half of the screen, below one in the upper.
void TutorialUi::PlaceInfo() {
    engine::Button* button = active.Get();
    if (!button || !infoPanel) return;
    glm::vec2 min, max;
    button->CanvasBounds(min, max);
    const glm::vec2 screen = canvas ? canvas->Size() : glm::vec2(1280, 720);
    const float centreX = std::clamp((min.x + max.x) / 2, kInfoSize.x / 2 + 20, screen.x - kInfoSize.x / 2 - 20);
    const bool above = (min.y + max.y) / 2 < screen.y / 2;
    const float y = above ? max.y + kInfoGap + kInfoSize.y / 2 : min.y - kInfoGap - kInfoSize.y / 2;
    infoPanel->rect.anchoredPosition = {centreX, y};
    if (pointer) {
        // The arrow icon points right: turned to point down at the button, or up at it.
        pointer->rect.anchoredPosition = {(min.x + max.x) / 2, above ? max.y + 30 : min.y - 30};
        pointer->rect.rotation = above ? -90.f : 90.f;
    }
}

// In the taller of the bands above and below the popup's card, made smaller to fit it if need
// be: the card's words and button stay in sight.
void TutorialUi::PlaceBesidePopup() {
    engine::Widget* card = PopupInfoUi::Instance().panel.Get();
    if (!infoPanel || !card) return;
    glm::vec2 min, max;
    card->CanvasBounds(min, max);
    // The card pops in: its resting size, not the size of this moment of the pop.
    const float grown = std::max(std::abs(card->rect.scale.y), 0.05f);
    const float centre = (min.y + max.y) / 2, half = (max.y - min.y) / 2 / grown;
    const glm::vec2 screen = canvas ? canvas->Size() : glm::vec2(1280, 720);
    const float below = std::max(centre - half, 0.f), above = std::max(screen.y - (centre + half), 0.f);
    const float band = std::max(below, above);
    const float fit = std::clamp((band - 8) / kInfoSize.y, 0.5f, 1.f);
    UiTween::Kill(*infoPanel);
    infoPanel->rect.scale = {fit, fit};
    const float halfHeight = fit * kInfoSize.y / 2 + 4;
    const float y = below >= above ? std::max(below / 2, halfHeight) : std::min(screen.y - above / 2, screen.y - halfHeight);
    infoPanel->rect.anchoredPosition = {screen.x / 2, y};
    besidePopup_ = true;
}

engine::Object& TutorialUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TutorialUi", parent);
    auto& group = Group(UiElement::WidgetParentOf(scene, parent), "TutorialUi");
    auto& mask = group.Add<engine::CutoutMask>("TutorialMask");
    mask.Stretch();
    mask.color = {0.10f, 0.05f, 0.02f, 0.62f};
    mask.holePadding = 10;

    auto& pointer = Icon(group, "Pointer", "arrow", 64);
    pointer.SetAnchor({0, 0});
    pointer.raycastTarget = false;
    pointer.color = kSun;

    auto& info = Panel(group, "TutorialInfo", kInfoSize, kCream);
    info.SetAnchor({0, 0});
    // Words only: a press on them reaches what lies below (a popup's button under the tip).
    info.raycastTarget = false;
    if (auto* fill = info.FindChild("Fill")) fill->raycastTarget = false;
    auto& text = Text(info, "TutorialText", "", 27);
    text.Stretch(22);
    text.rect.sizeDelta.y = -36;
    text.autoSize = true;
    auto& step = Text(info, "TutorialStep", "", 18, kEdge, engine::HorizontalAlign::Right);
    step.SetAnchor({1, 0});
    step.rect.pivot = {1, 0};
    step.SetSize({100, 26});
    step.rect.anchoredPosition = {-18, 10};
    step.literal = true;

    object.AddComponent<UiElement>(group, "TutorialUi");
    auto& overlay = object.AddComponent<TutorialUi>();
    overlay.canvas = &group;
    overlay.mask = &mask;
    overlay.textInfo = &text;
    overlay.stepText = &step;
    overlay.infoPanel = &info;
    overlay.pointer = &pointer;
    return object;
}

// ---- the job board's tutorial ----

void JobTutorial::Awake() { openListener_ = JobBoardUi::OpenEvent.Connect([this] { AddStarterCheck(); }); }

void JobTutorial::OnDestroy() {
    if (TutorialUi* overlay = TutorialUi::Find()) overlay->onActiveClick.Clear();
    clickListener_.Disconnect();
}

void JobTutorial::Dismiss() {
    if (!TutorialUi::Find()) return;
    TutorialUi::Stop();
    TutorialSystem::MarkSeen(SeenKey);
}

void JobTutorial::AddStarterCheck() {
    if (TutorialSystem::IsSeen(SeenKey) || !JobTutorialData::Instance()) return;
    ResourceInventory::AddStarter();
    UiFactory::Tutorial(GetObject());
    StartRoutine(InitOnceTheBoardIsBuilt());
}

// The board raises its opening before it builds its jobs; the first step may point at one.
engine::Routine JobTutorial::InitOnceTheBoardIsBuilt() {
    co_await engine::EndOfFrame();
    Init();
}

void JobTutorial::Init() {
    auto* board = GetObject().Parent() ? GetObject().Parent()->GetComponent<JobBoardUi>() : nullptr;
    tutorials.clear();
    for (const auto& authored : JobTutorialData::Instance()->steps)
        tutorials.push_back({board ? board->TutorialTarget(authored.target) : nullptr, authored.textInfo});
    if (tutorials.empty()) return;
    step_ = 0;
    TutorialUi::Change(tutorials.front(), 0, static_cast<int>(tutorials.size()));
    if (TutorialUi* overlay = TutorialUi::Find()) clickListener_ = overlay->onActiveClick.Connect([this] { Next(); });
}

void JobTutorial::Next() {
    if (step_ + 1 < static_cast<int>(tutorials.size())) {
        ++step_;
        TutorialUi::Change(tutorials[static_cast<std::size_t>(step_)], step_, static_cast<int>(tutorials.size()));
        return;
    }
    TutorialUi::Stop();
    TutorialSystem::MarkSeen(SeenKey);
}

}  // namespace quorrin
