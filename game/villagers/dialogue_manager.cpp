#include "game/villagers/dialogue_manager.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/time_manager.h"
#include "game/villagers/player_reach.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
// At scene start the box hides itself without giving the player movement it never took.
constexpr double kQuietStart = 2.0;
constexpr float kLineVolume = 0.05f;

void NotPressable(engine::Widget& widget) {
    widget.raycastTarget = false;
    for (const auto& child : widget.Children()) NotPressable(*child);
}
}  // namespace

void DialogueManager::Start() {
    loadedAt_ = GetScene().Time().real.time;
    if (pictureBreath_)
        UiTween::Scale(*pictureBreath_, breatheVector, AnimBreatheDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    if (panelBreath_)
        UiTween::Scale(*panelBreath_, breatheVector, AnimBreatheDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(0.2f)
            .SetUpdate(true);
    HideTextBox();
}

void DialogueManager::EnterDialogue() {
    if (!dialogueScene || dialogueScene->dialogueSegments.empty()) return;
    PlayerReach::SetAllowMovement(false);
    BottomMenuUi::Hide(false);

    listeningForSkips = false;
    ShowSegment(0);
    if (dialogueGroup) dialogueGroup->SetActive(true);
    inDialogue = true;

    for (engine::Widget* popped : {dialogueBox.Get(), speakerFrame_.Get()}) {
        if (!popped) continue;
        UiTween::Kill(*popped);
        popped->rect.scale = {0, 0};
        UiTween::Scale(*popped, 1, 0.6f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    PlayUiSound(GetScene(), "pop", kLineVolume);
    StopRoutine(opening_);
    opening_ = StartRoutine(ListenAfterOpening());
}

// Real time: a dialogue may start while something else holds game time stopped, and must
// still begin to listen.
engine::Routine DialogueManager::ListenAfterOpening() {
    co_await engine::WaitForRealSeconds(AnimDuration);
    StartListeningForSkips();
}

void DialogueManager::StartListeningForSkips() {
    if (!inDialogue) return;
    listeningForSkips = true;
    if (!holdsTime_) {
        TimeManager::Stop(GetObject());
        holdsTime_ = true;
    }
}

void DialogueManager::LateUpdate() {
    pressedThisFrame_ = pressedOnFrame_ == GetScene().FrameCount();
    if (!inDialogue || !GetValidSkip()) return;
    const int last = static_cast<int>(dialogueScene->dialogueSegments.size()) - 1;
    if (currentDialogueSegmentIndex < last) {
        ShowSegment(currentDialogueSegmentIndex + 1);
        if (dialogueBox) {
            UiTween::Kill(*dialogueBox, true);
            UiTween::Scale(*dialogueBox, scaleVector, AnimDuration).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
        }
        PlayUiSound(GetScene(), "click", kLineVolume);
        return;
    }
    // Listeners of this dialogue never hear the next one.
    dialogueFinished.Raise();
    dialogueFinished.Clear();
    HideTextBox();
}

// A press counts when it lands on the box (a popup above it takes its own presses), and
// nothing counts while a modal window is open over it.
bool DialogueManager::GetValidSkip() {
    if (!listeningForSkips || CanvasMenuUi::AnyOpen()) return false;
    auto& input = GetScene().GetInput();
    // Enter and the controller's south button read on too; claiming the press keeps the
    // focused button behind the box from taking the same one.
    bool confirm = input.ConfirmDown() && !input.ConfirmClaimed();
    if (confirm) input.ClaimConfirm();
    return input.KeyDown(engine::Key::Space) || confirm || pressedThisFrame_;
}

void DialogueManager::ShowSegment(int index) {
    currentDialogueSegmentIndex = index;
    currentDialogueSegment = &dialogueScene->dialogueSegments[static_cast<std::size_t>(index)];
    currentTranslatedDialogueText = currentDialogueSegment->dialogueString;
    if (dialogueText) {
        dialogueText->literal = !currentDialogueSegment->richText;
        dialogueText->SetText(currentTranslatedDialogueText);
    }
    UpdateSpeakerInfo();
}

void DialogueManager::UpdateSpeakerInfo() {
    const DialogueSpeaker* speaker = currentDialogueSegment ? currentDialogueSegment->dialogueSpeaker : nullptr;
    if (speakerImage) speakerImage->SetSprite(speaker ? speaker->speakerSprite : "");
    if (speakerNameText) speakerNameText->SetText(speaker ? speaker->speakerName : "");
}

void DialogueManager::HideTextBox() {
    const bool wasOpen = inDialogue;
    if (GetScene().Time().real.time - loadedAt_ > kQuietStart) PlayerReach::AllowMovementByUi();
    if (dialogueGroup) dialogueGroup->SetActive(false);
    inDialogue = false;
    StopRoutine(opening_);
    if (holdsTime_) {
        holdsTime_ = false;
        TimeManager::Continue(GetObject());
    }
    if (wasOpen) BottomMenuUi::Show();
}

DialogueManager& DialogueManager::Build(engine::Scene& scene) {
    using namespace UiStyle;
    auto& ui = UiOf(scene);
    auto& group = Group(ui.Root(), "DialogueUi");

    // Everything on screen outside other windows belongs to the box while it is open.
    auto& catcher = group.Add<engine::Button>("Dialogue");
    catcher.Stretch();
    catcher.color = {0, 0, 0, 0};
    catcher.normalColor = catcher.pressedColor = catcher.selectedColor = {1, 1, 1, 1};

    // The box and the speaker's picture beside it shrink together to fit a large interface size.
    auto& area = group.Add<engine::Widget>("DialogueArea");
    area.SetAnchor({0.5f, 0});
    area.rect.pivot = {0.5f, 0};
    area.SetSize({1060, 270});
    area.rect.anchoredPosition = {10, 22};
    area.fitInParent = true;
    area.fitMargin = 8;

    auto& box = area.Add<engine::Widget>("DialogueBox");
    box.SetAnchor({0, 0});
    box.rect.pivot = {0.5f, 0};
    box.SetSize({1000, 200});
    box.rect.anchoredPosition = {560, 0};
    // Text, panel and arrow breathe as one: everything on the panel stays on it.
    auto& breath = box.Add<engine::Widget>("Breath");
    breath.Stretch();
    auto& panel = Panel(breath, "Panel", {0, 0}, kCream);
    panel.Stretch();
    panel.fitInParent = false;  // it is the breath's own size, not a window inside it

    auto& band = breath.Add<engine::Image>("NameBand");
    band.SetAnchor({0, 1});
    band.rect.pivot = {0, 0.5f};
    band.SetSize({330, 52});
    band.rect.anchoredPosition = {140, 0};
    band.color = kTerracotta;
    band.cornerRadius = 20;
    auto& name = Text(band, "SpeakerName", "", 28, kCream);
    name.Stretch(6);
    name.bold = true;
    name.autoSize = true;
    name.literal = true;

    auto& line = Text(breath, "DialogueText", "", 30, kInk, engine::HorizontalAlign::Left);
    line.Stretch();
    line.rect.sizeDelta = {-230, -70};
    line.rect.anchoredPosition = {60, -12};
    line.verticalAlign = engine::VerticalAlign::Top;
    line.literal = true;
    line.lineSpacing = 1.1f;
    line.autoSize = true;  // a long line gets smaller letters rather than running off the panel
    line.autoSizeMin = 20;

    auto& more = Icon(breath, "Next", "arrow", 38);
    more.color = kTerracotta;
    more.SetAnchor({1, 0});
    more.rect.anchoredPosition = {-44, 30};
    UiTween::MoveY(more, 38, 0.45f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);

    auto& frame = area.Add<engine::Widget>("SpeakerFrame");
    frame.SetAnchor({0, 0});
    frame.SetSize({200, 200});
    frame.rect.anchoredPosition = {100, 170};
    auto& rim = Icon(frame, "Rim", "circle", 200);
    rim.color = kEdge;
    auto& fill = Icon(frame, "Fill", "circle", 184);
    fill.color = kSand;
    auto& pictureBreath = frame.Add<engine::Widget>("PictureBreath");
    pictureBreath.Stretch();
    auto& picture = Icon(pictureBreath, "Speaker", "", 184);

    for (engine::Widget* w : {&box, &frame}) NotPressable(*w);

    auto& object = scene.CreateObject("DialogueManager");
    object.AddComponent<UiElement>(group);
    auto& manager = object.AddComponent<DialogueManager>();
    manager.dialogueGroup = &group;
    manager.dialogueBox = &box;
    manager.dialogueText = &line;
    manager.speakerNameText = &name;
    manager.speakerImage = &picture;
    manager.speakerFrame_ = &frame;
    manager.panelBreath_ = &breath;
    manager.pictureBreath_ = &pictureBreath;
    manager.catcherListener_ = catcher.onPointerDown.Connect(
        [&manager](const engine::PointerEvent&) { manager.pressedOnFrame_ = manager.GetScene().FrameCount(); });
    return manager;
}

}  // namespace quorrin
