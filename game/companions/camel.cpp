/*
 * Runs a camel's life from naming to riding, with the naming screen and the dismount button. A tap
 * on an unnamed camel opens the screen, which cleans the typed text and hands it to GiveName to be
 * recorded and shown; a tap on a named one mounts it. While the player rides, a separately built
 * figure can stand in for the camel, and Show later puts the real one back beside the rider. The
 * screen stops time for as long as it is up and must release it exactly once. The dismount button
 * combines two facts, whether it is wanted and whether the title is up.
 */
#include "game/companions/camel.h"
#include "game/companions/companion_random.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/villagers/npc.h"
#include "game/villagers/player_reach.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"
#include "game/core/controls.h"

namespace quorrin {

namespace {
constexpr float kIdleSeconds = 6;
constexpr float kDismountSide = 1.8f;  // the camel steps off to the rider's right
constexpr float kScreenSeconds = 0.5f;
const char* const kIdles[] = {"Idle0", "Idle1", "Idle2", "Idle3"};

// A plain ASCII test would let through a name made only of wide or zero-width spaces, which would
// show as an empty label.
bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }
}  // namespace

// ---- the name ----

std::string CamelName::Clean(std::string_view typed) {
    // The text is sanitized and split into code points first, so the length limit counts
    // characters of any script rather than bytes and cannot cut one in half.
    const std::string safe = engine::utf8::Sanitize(typed);
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < safe.size();) points.push_back(engine::utf8::Next(safe, at));
    std::size_t first = 0, last = points.size();
    while (first < last && Blank(points[first])) ++first;
    while (last > first && Blank(points[last - 1])) --last;
    // The cut can leave a blank at the new end, hence the second trim after it. With a limit of 5,
    // "Abcd efgh" would be cut to "Abcd " and end as "Abcd". Text of nothing but blanks comes out
    // empty, which callers take as no name.
    if (last - first > MaxLength) last = first + MaxLength;
    while (last > first && Blank(points[last - 1])) --last;
    std::string kept;
    for (std::size_t i = first; i < last; ++i) engine::utf8::Append(kept, points[i]);
    return kept;
}

// ---- the camel ----

std::string Camel::ShownName() const { return worldName && worldName->text ? worldName->text->Text() : std::string(); }

bool Camel::Ridden() const { return PlayerController::Instance().currentMount.Get() == this; }

void Camel::Start() {
    previousPosition = GetTransform().Position();
    if (!Named()) DisplayName();
    // A random first wait of up to 2 seconds keeps camels that start together from shifting in
    // step.
    idleTimer_ = CompanionRandom::Draws().Range(0.f, 2.f);
}

void Camel::Update() {
    idleTimer_ -= GetScene().Time().game.deltaTime;
    if (idleTimer_ > 0) return;
    // Added to rather than set, so the overshoot carries over: a timer at -0.02 restarts at 5.98.
    idleTimer_ += kIdleSeconds;
    ChangeIdle();
}

void Camel::FixedUpdate() {
    const glm::vec3 here = GetTransform().Position();
    // This is distance per physics step, not per second, and each step closes half the gap to the
    // new value. From rest, steady steps of 0.05 give 0.025 and then 0.0375, so the walk begins on
    // the second step and one tiny jolt does not set it off. A change of the physics rate would
    // call for a new threshold.
    moveSpeed += (glm::distance(here, previousPosition) - moveSpeed) * 0.5f;
    if (anim) anim->SetBool(Moving, moveSpeed > 0.03f);
    previousPosition = here;
}

void Camel::ChangeIdle() {
    // Drawn before the animator check, so the shared random sequence advances the same way with or
    // without an animator.
    const int index = CompanionRandom::Draws().Range(0, 4);
    if (!anim) return;
    anim->SetInteger(IdleIndex, index);
    for (int i = 0; i < 4; ++i) anim->SetBool(kIdles[i], i == index);
}

void Camel::Clicked() {
    // When the player's position is not available the distance test is skipped and the tap counts
    // as near.
    if (auto player = PlayerReach::Position(); player && glm::distance(*player, GetTransform().Position()) > TapDistance)
        return Npc::SayComeCloser();
    if (!Named())
        UiFactory::CamelNameUi(*this);
    else
        Mount();
}

void Camel::Mount() {
    auto& player = PlayerController::Instance();
    if (player.state == PlayerController::State::Spinning) return;
    player.Mount(*this);
    // PlayerController::Mount returns nothing used here, so the state afterwards shows whether the
    // player is riding at all; Ridden below shows whether it is on this camel.
    if (player.state != PlayerController::State::Riding) return;
    DismountUi::SetVisibility(true);
    PlayerAnimation::RideAni();
    // A tap on another camel while riding leaves the rider on the first: this one keeps its name.
    if (!Ridden()) return;
    // Saved only once the mount has taken hold, so the stored world includes it.
    SaveManager::SaveWorld();
    ShowLabel(false);
    Grunt();
}

void Camel::Grunt() {
    AudioCreator::CreateTemporarySound(AudioCreator::References().camel, 0.8f);
}

void Camel::Hide() { GetObject().SetActive(false); }

bool Camel::BuildRiddenFigure(engine::Scene& scene, engine::Object& holder) {
    CamelFigure::Build(scene, holder, look);
    auto& animator = holder.AddComponent<engine::Animator>();
    animator.root = &holder;
    CamelFigure::AddClips(animator, 0);
    // The ridden figure takes its gait from the player's `moving` flag, where Camel::FixedUpdate
    // measures distance travelled.
    holder.AddComponent<RiddenGait>().anim = &animator;
    return true;
}

void RiddenGait::Update() {
    if (anim) anim->SetBool(Camel::Moving, PlayerController::Instance().moving);
}

void Camel::Show() {
    DismountUi::SetVisibility(false);
    // Off to the side, facing the way the rider faced, rather than under the rider's feet.
    const auto& rider = PlayerController::Instance().GetTransform();
    glm::vec3 side = rider.Rotation() * glm::vec3(1, 0, 0);
    // Flattened so that a tilted rider does not put the camel above or below the ground. If the
    // rider's right points straight up or down nothing is left to normalize, and the camel stays
    // where it is.
    side.y = 0;
    if (glm::dot(side, side) > 1e-6f) GetTransform().SetPosition(GetTransform().Position() + glm::normalize(side) * kDismountSide);
    GetTransform().SetRotation(rider.Rotation());
    GetObject().SetActive(true);
    ShowLabel(true);
    // Without this the sidestep would count as walking: a jump of 1.8 in one step gives a speed of
    // 0.9, far over the 0.03 threshold, and the legs would move for several steps.
    previousPosition = GetTransform().Position();
    SaveManager::SaveWorld();
}

void Camel::OnEnable() { ShowLabel(true); }

void Camel::OnDisable() { ShowLabel(false); }

// An unnamed camel has no label, and then this does nothing; that lets OnEnable and OnDisable call
// it at any time.
void Camel::ShowLabel(bool shown) {
    if (WorldStringUi* label = worldName.Get(); label && label->group) label->group->SetActive(shown);
}

void Camel::SetName(const std::string& newName) {
    const std::string name = CamelName::Clean(newName);
    // An empty result leaves the present label and name as they were.
    if (name.empty()) return;
    if (WorldStringUi* label = WorldStringCreator::Create(GetObject(), name, {0, NameHeight, 0})) worldName = label;
}

void Camel::GiveName(const std::string& name) {
    // `name` is captured by reference, so the callback must not be kept beyond this call. The list
    // of camels is created with the first name ever recorded.
    SaveManager::Record([this, &name](GlobalSaveData& record) {
        if (!record.camels) record.camels.emplace();
        record.camels->Add(CamelSaveData(CamelId(), name));
    });
    SetName(name);
}

void Camel::DisplayName() {
    if (!showName) return;
    // The loop does not stop at a match, so if an id is recorded twice the later record's name is
    // the one left in place. Incomplete records are passed over.
    for (const auto& record : GameManager::CamelData().elements)
        if (record && record->camelId && *record->camelId == camelId && record->name) SetName(*record->name);
}

// ---- the naming screen ----

void CamelNameUi::Start() {
    // Locked until OnNameChanged has seen usable text; the call at the end of Start unlocks it at
    // once if the field is already filled.
    if (confirm) confirm->interactable = false;
    TimeManager::Stop(GetObject());
    holdsTime_ = true;
    if (canvasGroup) CanvasMenuUi::Show(*canvasGroup);
    // Escape puts the screen away like any window, naming nothing.
    WindowStack::Opened(GetObject(), [this] { Cancel(); });
    if (uiGroup) {
        uiGroup->rect.scale = {0, 0};
        UiTween::Scale(*uiGroup, 1, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (inputField) {
        listeners_.push_back(inputField->onValueChanged.Connect([this](const std::string& text) { OnNameChanged(text); }));
        listeners_.push_back(inputField->onEndEdit.Connect([this](const std::string&) {
            // Ending the edit counts as confirming, but only when the button itself could be
            // pressed, so leaving an empty field does nothing.
            if (confirm && confirm->interactable) ConfirmName();
        }));
        // The keyboard types straight into the field.
        if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) ui->Select(inputField.Get());
        OnNameChanged(inputField->Text());
    }
}

void CamelNameUi::OnDestroy() {
    WindowStack::Closed(GetObject());
    // Covers the button listeners from Build as well, since they are kept in the same list and
    // refer to this screen.
    for (auto& listener : listeners_) listener.Disconnect();
    // Shut as the world comes down, the time manager may be gone already.
    if (holdsTime_ && TimeManager::Find()) TimeManager::Continue(GetObject());
}

void CamelNameUi::OnNameChanged(const std::string& newString) {
    // Uses the same cleaning as ConfirmName, so the button is never enabled for text that would
    // then be turned down.
    if (confirm) confirm->interactable = !CamelName::Clean(newString).empty();
}

std::string CamelNameUi::GenerateDefaultName() {
    if (defaultNames.empty()) return "Sandy";
    return defaultNames[static_cast<std::size_t>(CompanionRandom::Draws().Range(0, static_cast<int>(defaultNames.size())))];
}

void CamelNameUi::SetRandomName() {
    if (!inputField || closing_) return;
    inputField->placeholder.clear();
    inputField->SetText(GenerateDefaultName());
}

void CamelNameUi::ConfirmName() {
    // One press can arrive twice, from the button and from the end of the edit; `closing_` lets
    // only the first name the camel.
    if (closing_ || !inputField) return;
    const std::string name = CamelName::Clean(inputField->Text());
    if (name.empty()) return;
    // The camel may have gone while the screen was up; the screen closes all the same.
    if (Camel* camel = targetCamel.Get()) {
        camel->GiveName(name);
        camel->Grunt();
        ParticleCreator::Hearts(camel->GetTransform().Position() + glm::vec3(0, 2, 0), 2);
    }
    CloseScreen();
}

void CamelNameUi::Cancel() {
    if (!closing_) CloseScreen();
}

void CamelNameUi::CloseScreen() {
    // Raised before the selection is cleared: should that end the edit, the listener's ConfirmName
    // finds it set and returns, so "Not now" cannot name the camel after all.
    closing_ = true;
    WindowStack::Closed(GetObject());
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>(); ui && ui->Selected() == inputField.Get()) ui->ClearSelection();
    if (uiGroup) UiTween::Scale(*uiGroup, 0, kScreenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    if (canvasGroup) CanvasMenuUi::Hide(*canvasGroup, kScreenSeconds);
    if (holdsTime_) {
        // Lowered here so that OnDestroy, which runs when the screen is removed, does not release
        // time a second time.
        holdsTime_ = false;
        TimeManager::Continue(GetObject());
    }
    StartRoutine(DestroyLater());
}

engine::Routine CamelNameUi::DestroyLater() {
    // Waits as long as the shrink and fade take, so the screen is not removed halfway through
    // them. The wait is in real seconds and does not depend on game time.
    co_await engine::WaitForRealSeconds(kScreenSeconds);
    UiElement::DestroyScreen(GetObject());
}

engine::Object& CamelNameUi::Build(engine::Scene& scene, engine::Object* parent, std::vector<std::string> defaultNames) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("CamelNameUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "CamelNameUi");
    auto& box = Panel(group, "Panel", {600, 380});
    auto& title = PanelTitle(box, "Name your camel", 36, 60, 18);
    auto& hint = Text(box, "Hint", "Every good camel needs a name before its first ride.", 22, kInk);
    hint.SetSize({520, 60});
    hint.rect.anchoredPosition = {0, 72};

    auto& field = box.Add<engine::InputField>("NameField");
    field.SetSize({340, 62});
    field.rect.anchoredPosition = {-90, -6};
    field.placeholder = "Type a name...";
    // The same limit that CamelName::Clean cuts to, so what the player sees in the field is not
    // shortened later.
    field.characterLimit = CamelName::MaxLength;
    field.fontSize = 28;
    field.textColor = kInk;
    field.backgroundColor = kCream;
    auto& dice = UiStyle::Button(box, "RandomName", "Surprise me", {170, 62}, kTurquoise);
    dice.rect.anchoredPosition = {190, -6};
    dice.Caption().fontSize = 20;

    auto& later = UiStyle::Button(box, "Later", "Not now", {190, 64}, kSandDark);
    later.SetAnchor({0.5f, 0});
    later.rect.anchoredPosition = {-110, 58};
    auto& ok = UiStyle::Button(box, "Confirm", "Confirm", {190, 64}, kSun);
    ok.SetAnchor({0.5f, 0});
    ok.rect.anchoredPosition = {110, 58};

    object.AddComponent<UiElement>(group, "CamelNameUi");
    auto& screen = object.AddComponent<CamelNameUi>();
    screen.uiGroup = &box;
    screen.canvasGroup = &group;
    screen.inputField = &field;
    screen.defaultNames = std::move(defaultNames);
    screen.confirm = &ok;
    screen.listeners_.push_back(ok.onClick.Connect([&screen] { screen.ConfirmName(); }));
    screen.listeners_.push_back(dice.onClick.Connect([&screen] { screen.SetRandomName(); }));
    screen.listeners_.push_back(later.onClick.Connect([&screen] { screen.Cancel(); }));
    for (auto* button : {&ok, &dice, &later}) object.AddComponent<GameUi::ReactiveButton>(*button);
    return object;
}

// ---- the dismount button ----

void DismountUi::SetVisibility(bool visible) {
    DismountUi* self = Find();
    if (!self) return;
    // The wish is remembered even under the title, where nothing is shown; onShowInterface then
    // brings the button back if it is still wanted.
    self->visible_ = visible;
    self->Show(visible && !self->titleUp_);
}

void DismountUi::Start() {
    onTitle_ = GameManager::Instance().onTitle.Connect([this] {
        titleUp_ = true;
        Show(false);
    });
    onShow_ = GameManager::Instance().onShowInterface.Connect([this] {
        titleUp_ = false;
        Show(visible_);
    });
}

void DismountUi::TearDown() {
    onTitle_.Disconnect();
    onShow_.Disconnect();
}

void DismountUi::Show(bool visible) {
    engine::Widget* g = group.Get();
    if (!g) return;
    // A tween still running from the opposite call would fight over the scale, so it is ended
    // first.
    UiTween::Kill(*g);
    if (visible) {
        g->SetActive(true);
        g->rect.scale = {0, 0};
        UiTween::Scale(*g, 1, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    } else {
        engine::Handle<engine::Widget> handle = g;
        // The answer may have changed during the 0.4 seconds, so the callback looks again: if a
        // mount asks for the button meanwhile, it is not switched off. It holds a handle and calls
        // Find, since the widget or this object may be gone by then.
        UiTween::Scale(*g, 0, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([handle] {
            DismountUi* self = Find();
            if (handle && self && (!self->visible_ || self->titleUp_)) handle->SetActive(false);
        });
    }
}

bool DismountUi::Visible() {
    const DismountUi* self = Find();
    return self && self->visible_;
}

void DismountUi::Dismount() {
    PlayerController::Instance().Dismount();
    // Asked for here too, whether or not the player's Dismount leads to Camel::Show, which also
    // hides the button; a second call only restarts the shrink.
    SetVisibility(false);
}

DismountUi& DismountUi::Build(engine::Scene& scene) {
    using namespace UiStyle;
    engine::Widget& parent = UiElement::WidgetParentOf(scene, nullptr);
    auto& object = scene.CreateObject("DismountUi");
    auto& holder = parent.Add<engine::Widget>("Dismount");
    holder.SetAnchor({1, 0});
    holder.rect.pivot = {1, 0};
    holder.rect.anchoredPosition = {-40, 250};
    holder.SetSize({190, 66});
    // Starts inactive and at scale 0, the same state a finished hide leaves, so the first Show
    // grows it from nothing.
    holder.SetActive(false);
    holder.rect.scale = {0, 0};
    auto& button = UiStyle::Button(holder, "Dismount", "Dismount", {190, 66}, kTerracotta);
    // The shortcut is bound to the button itself rather than to a handler of its own, so the
    // dismounting stays in one place.
    object.AddComponent<ShortcutBinding>(button, Controls::Action::Dismount);
    object.AddComponent<UiElement>(holder);
    auto& ui = object.AddComponent<DismountUi>();
    ui.group = &holder;
    ui.button = &button;
    ui.click_ = button.onClick.Connect([&ui] { ui.Dismount(); });
    object.AddComponent<GameUi::ReactiveButton>(button);
    return ui;
}

}  // namespace quorrin
