/*
 * Runs a shrine that gives a random gift after each wall clock period, together with its window
 * and the small label floating over it. The period is stored as its starting moment,
 * activationTime, and the window, label and marker work out the time left from that. Start begins
 * a fresh period, and the first Update replaces it with the saved one if there is a match. Giving
 * a gift ends the period and activates the shrine again, which records the new start. Tapping a
 * finished shrine gives the gift directly, otherwise it opens the window, whose collect button
 * leads to the same GiveGift.
 */
#include "game/trade/time_shrine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "game/combat/combat_target_system.h"
#include "game/core/device_notification.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/effects/particle_creator.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/world_labels.h"
#include "game/villagers/npc.h"
#include "game/villagers/player_reach.h"

namespace quorrin {

namespace {
// GetHoursLeft returns seconds, so its result is divided by this wherever hours are needed.
constexpr double kSecondsPerHour = 3600;
// 100 ns ticks from the year 1 to 1970, and the date's kind bits.
constexpr std::int64_t kTicksTo1970 = 621355968000000000LL;
// Keeps the low 62 bits, which hold the ticks, and clears the two kind bits above them.
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;
constexpr std::uint64_t kLocalKind = 1ULL << 63;
// The window's collect button wakes up with this much of the period left (about a second).
constexpr double kCollectableHours = 0.0003;
}  // namespace

// ---- the shrine ----

TimeShrine::Clock::time_point TimeShrine::Now() const { return GetScene().Time().wall.Now(); }

// Returns seconds despite its name, and may move activationTime. With durationHours at 0.1 the
// period is 360 seconds: 100 seconds in, the result is 260; 359.5 seconds in, the remaining half
// second counts as 0.
TimeShrine::Seconds TimeShrine::GetHoursLeft() {
    const auto now = Now();
    // A clock set back (by hand, or a time zone) must not make the wait longer than a period:
    // the period starts again from now instead.
    if (now < activationTime) activationTime = now;
    const Seconds left = std::chrono::duration_cast<Seconds>(activationTime - now) + Period();
    if (left.count() <= ReadySeconds) return Seconds(0);
    return std::min(left, Period());
}

// Share of the period that has passed: with a 360 second period and 90 seconds left it is about
// 0.75. Once GetHoursLeft returns 0 the division gives exactly 1, which SetProgress relies on for
// its check mark. durationHours is the divisor and must be above zero.
double TimeShrine::GetCompleteRatio() {
    const float left = static_cast<float>(GetHoursLeft().count() / kSecondsPerHour);
    return (durationHours - left) / durationHours;
}

bool TimeShrine::IsComplete() { return active && GetHoursLeft().count() <= ReadySeconds; }

// Activates with the current time so the shrine has a valid period from the start; Resume corrects
// it once the save can be read.
void TimeShrine::Start() {
    if (notification) notification->SetActive(false);
    Activate();
}

void TimeShrine::Activate() {
    // A running period is not restarted, so a caller that wants a new one must clear active first,
    // as GiveGift does.
    if (active) return;
    active = true;
    activationTime = Now();
    // Null when there is no holder for world labels; the shrine then works without a floating
    // label.
    progressUi = TimeProgressUi::Create(GetScene(), *this);
    if (progressUi) progressUi->SetOffset({0, -0.5f, 0});
    // Before Resume has run, writing would replace the saved period with the fresh one from Start,
    // so the first activation is not recorded here.
    if (resumed_) Remember(true);
}

// The result is the key of the shrine's saved state. Changing the hash, its starting values or the
// byte order below would give other ids, and existing saves would no longer match.
std::array<std::uint8_t, 16> TimeShrine::GuidOf(const std::string& name) {
    std::array<std::uint8_t, 16> id{};
    // Two FNV-1a hashes of the name, from different starting points.
    std::uint64_t halves[2] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
    for (auto& half : halves)
        for (unsigned char c : name) half = (half ^ c) * 0x100000001b3ULL;
    // Lowest byte first, whatever the machine's own byte order: bytes 0 to 7 come from the first
    // hash and 8 to 15 from the second. Byte 9, for example, is the second hash shifted right by
    // 8.
    for (std::size_t i = 0; i < 16; ++i) id[i] = static_cast<std::uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    return id;
}

// Converts to 100 ns ticks, moves the zero point from 1970 to the year 1 and marks the kind. One
// second more adds 10,000,000 to the result. With the top bit set, the stored number is negative.
std::int64_t TimeShrine::PackTime(Clock::time_point time) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                           time.time_since_epoch())
                           .count() +
                       kTicksTo1970;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalKind);
}

// The reverse of PackTime. The kind bits are dropped without being looked at, so the ticks are
// read as universal time whatever the kind says. On false, time is left as it was.
bool TimeShrine::UnpackTime(std::int64_t packed, Clock::time_point& time) {
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(packed) & kTicksMask) - kTicksTo1970;
    // Before 1970 or past the year 2200: not a date this game wrote.
    if (ticks < 0 || ticks > 7258118400LL * 10000000LL) return false;
    // The range check has to come before this cast: a clock counting nanoseconds multiplies the
    // ticks by 100, and the upper limit keeps that near 7.3e18, within a signed 64 bit number.
    time = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks)));
    return true;
}

// Once the save is read (after every start): a period the save kept for this shrine goes on
// from when it began; without one, the fresh period is written down.
void TimeShrine::Resume() {
    // Set before anything can return, so Update calls this once, and later activations are
    // recorded even if no saved period was found.
    resumed_ = true;
    if (!GameManager::Exists()) return;
    const auto& shrines = GameManager::SaveData().timeShrines;
    if (shrines)
        for (const auto& entry : shrines->elements) {
            // Skips empty entries and those without an id. The sizes are compared first because
            // std::equal reads as many bytes from the saved id as guid has.
            if (!entry || !entry->guid || entry->guid->size() != guid.size() ||
                !std::equal(guid.begin(), guid.end(), entry->guid->begin()))
                continue;
            Clock::time_point began;
            // An inactive entry or an unusable date falls through to the break, and the fresh
            // period from Start stays in force.
            if (entry->active && UnpackTime(entry->activationTime, began)) {
                // The period may have run out while the game was closed, in which case the gift is
                // ready straight away. A start in the future is pulled back to now by
                // GetHoursLeft.
                activationTime = began;
                return;
            }
            break;
        }
    // A launch that changes nothing writes nothing: the fresh period goes with the next save.
    Remember(false);
}

// Writes the shrine's state into the record; `save` asks for the record to be written now, else
// it goes with the next save, whatever brings it.
void TimeShrine::Remember(bool save) {
    const TimeShrine& self = *this;
    // One function for both ways of saving, so the recorded state is the same whether it is
    // written now or later.
    const auto change = [&self](GlobalSaveData& record) {
        if (!record.timeShrines) record.timeShrines.emplace();
        TimeShrineSaveData state;
        state.active = self.active;
        state.activationTime = PackTime(self.activationTime);
        state.guid = std::vector<std::uint8_t>(self.guid.begin(), self.guid.end());
        // An existing entry with this id is replaced in place, so repeated saves do not pile up
        // entries for the same shrine.
        for (auto& entry : record.timeShrines->elements)
            if (entry && entry->guid == state.guid) {
                // The new state has no dataName of its own; without this line the replacement
                // would lose the one in the save.
                state.dataName = entry->dataName;
                *entry = state;
                return;
            }
        record.timeShrines->Add(state);
    };
    if (save)
        SaveManager::Record(change);
    else if (GameManager::Exists())
        change(GameManager::SaveData());
}

// Combat or an open menu is checked before distance, so a far tap during combat gets the combat
// message. If no player position is known, the distance check is skipped. Exactly 7 away still
// counts as close enough.
void TimeShrine::Clicked() {
    if (CombatTargetSystem::InCombat() || CanvasMenuUi::AnyOpen()) {
        UiFactory::CreateTemporaryText("Can't use this while in combat", 4);
        return;
    }
    if (auto player = PlayerReach::Position(); player && glm::distance(*player, GetTransform().Position()) > Reach)
        return Npc::SayComeCloser();
    if (IsComplete())
        GiveGift();
    else
        Show();
}

void TimeShrine::Show() {
    UiFactory::TimeShrine();
    // The window created above is found by searching the scene. One that is still closing may turn
    // up too and is passed over.
    for (auto* window : GetScene().FindComponents<TimeShrineUi>()) {
        if (window->IsClosing()) continue;
        window->UpdateTimeLeft(GetHoursLeft());
        // Must come before UpdateSliderProgress, which returns without doing anything while the
        // window has no target.
        window->SetTarget(*this);
        window->UpdateSliderProgress(durationHours, GetHoursLeft().count() / kSecondsPerHour);
        window->SetView(true);
    }
}

// Hands out one gift and starts the next period. An inactive shrine or an empty gift list does
// nothing, so the pick below has at least one entry to choose from.
void TimeShrine::GiveGift() {
    if (!active || possibleGifts.empty()) return;
    const ResourceData& gift =
        *possibleGifts[static_cast<std::size_t>(giftRandom.Range(0, static_cast<int>(possibleGifts.size())))];
    ResourceInventory::Add(ResourceStruct(gift.resourceName), 1);
    PopupInfoUi::ShowIfAvailable(
        PopupData("Time Shrine Gift", "Received " + gift.article, "Collect", gift.sprite, true, true, false));
    ParticleCreator::Nova(GetTransform().Position() + glm::vec3(0, 1.5f, 0));
    if (notification) notification->SetActive(false);
    // Cleared so that the Activate below does not return early. The old label is told to hide in
    // between, because Activate replaces progressUi with a new one.
    active = false;
    if (progressUi) progressUi->Hide();
    Activate();
    DeviceNotification::CancelAllDisplayed();
}

void TimeShrine::ShowWorldNotification() {
    if (notification) notification->SetActive(true);
}

void TimeShrine::Update() {
    // Left to the first Update because the save is not yet read when Start runs.
    if (!resumed_) Resume();
    // A ready gift shows over the shrine by itself, window or not.
    if (IsComplete() && notification && !notification->ActiveSelf()) ShowWorldNotification();
    // The marker bobs and turns over the shrine while the gift waits.
    if (!notification || !notification->ActiveSelf()) return;
    // Real time, so the marker keeps moving while an open window holds game time still.
    markerTurn_ += GetScene().Time().real.deltaTime;
    auto& t = notification->GetTransform();
    // Swings between 3.95 and 4.25 above the shrine, about once every 2.1 seconds, while the turn
    // below takes 4 seconds to come round.
    t.localPosition.y = 4.1f + 0.15f * std::sin(markerTurn_ * 3);
    t.SetLocalEulerAngles({0, markerTurn_ * 90, 0});
}

// ---- the window ----

std::string TimeShrineUi::FormatTime(TimeShrine::Seconds span) {
    // Negative spans count as zero and fractions are cut off: 259.9 seconds shows as "04:19".
    // Whole hours drop out, so 3725 seconds shows as "02:05".
    const auto whole = static_cast<long long>(std::max(0.0, span.count()));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void TimeShrineUi::Start() {
    if (IsClosing()) return;  // closed before its first frame: it never holds the time
    // Each of the two panels has its own close button, and the background is the third; all of
    // them take the same way out.
    for (auto* button : {closeButton.Get(), closeButtonActive.Get(), closeBackground.Get()})
        if (button) listeners_.push_back(button->onClick.Connect([this] { Close(); }));
    if (collectButton) listeners_.push_back(collectButton->onClick.Connect([this] { CollectTargetGift(); }));
    SetView(true);
    WindowUi::Start();
}

// Follows the wall clock, so the countdown goes on while game time is held. It stops once the
// window is closing.
void TimeShrineUi::Update() {
    if (!target || !target->active || IsClosing()) return;
    const auto left = target->GetHoursLeft();
    UpdateTimeLeft(left);
    UpdateSliderProgress(target->durationHours, left.count() / kSecondsPerHour);
}

void TimeShrineUi::UpdateTimeLeft(TimeShrine::Seconds span) {
    if (timeLeftText) timeLeftText->SetText("Mystery gift will be ready in");
    if (timeLeft) timeLeft->SetText(FormatTime(span));
}

// With a total of 0.1 hours and 0.025 left, the bar stands at 0.75. The value is set without
// notifying, since this is display and not input from the player.
void TimeShrineUi::UpdateSliderProgress(double totalTime, double newTimeLeft) {
    if (!target || !target->active) return;
    if (progressSlider) progressSlider->SetValueWithoutNotify(static_cast<float>((totalTime - newTimeLeft) / totalTime));
    // 0.0003 hours is 1.08 seconds, slightly more than ReadySeconds, so the button may wake just
    // before IsComplete turns true. A press in that moment gives nothing, because
    // CollectTargetGift checks IsComplete.
    const bool ready = newTimeLeft < kCollectableHours;
    if (collectButton) collectButton->interactable = ready;
    if (ready) target->ShowWorldNotification();
}

// The two panels share the same space in the box, so one is shown exactly when the other is
// hidden.
void TimeShrineUi::SetView(bool isActive) {
    if (activeGroup) activeGroup->SetActive(isActive);
    if (inactiveGroup) inactiveGroup->SetActive(!isActive);
}

void TimeShrineUi::ActivateTarget() {
    if (target) target->Activate();
}

// Two presses in one frame find the button still awake: only a ready gift is handed out.
void TimeShrineUi::CollectTargetGift() {
    if (target && target->IsComplete()) target->GiveGift();
}

engine::Object& TimeShrineUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TimeShrineUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "TimeShrineUi");
    // The shade around the panel closes the window too.
    auto& around = group.Add<engine::Button>("CloseBackground");
    around.Stretch();
    around.color = {0, 0, 0, 0};
    around.normalColor = around.pressedColor = around.selectedColor = {1, 1, 1, 1};
    auto& box = Panel(group, "Panel", {520, 380});
    auto [band, heading] = HeadingBand(box, "Title", "The Time Shrine", 70, 34, kTurquoise);
    auto& clock = Icon(band, "Clock", "clock", 48);
    clock.SetAnchor({0, 0.5f});
    clock.rect.anchoredPosition = {44, 0};

    auto& activePanel = box.Add<engine::FadeGroup>("ActiveGroup");
    activePanel.Stretch();
    auto& waiting = Text(activePanel, "TimeLeftText", "Mystery gift will be ready in", 26, kInk);
    waiting.SetSize({460, 40});
    waiting.rect.anchoredPosition = {0, 76};
    auto& left = Text(activePanel, "TimeLeft", "00:00", 46, kTerracotta);
    left.bold = true;
    left.SetSize({300, 60});
    left.rect.anchoredPosition = {0, 26};
    auto& bar = activePanel.Add<engine::Slider>("Progress");
    bar.SetSize({380, 30});
    bar.rect.anchoredPosition = {0, -28};
    bar.interactable = false;
    bar.showHandle = false;
    bar.fillColor = kTurquoise;
    bar.trackColor = kSandDark;
    auto& collect = Button(activePanel, "Collect", "Collect", {220, 62}, kSun);
    collect.rect.anchoredPosition = {-120, -110};
    // Asleep until UpdateSliderProgress finds the gift ready.
    collect.interactable = false;
    auto& closeActive = Button(activePanel, "Close", "Close", {180, 62}, kSandDark);
    closeActive.rect.anchoredPosition = {130, -110};

    auto& inactivePanel = box.Add<engine::FadeGroup>("InactiveGroup");
    inactivePanel.Stretch();
    auto& resting = Text(inactivePanel, "Resting", "The shrine is resting.", 28, kInk);
    resting.SetSize({460, 50});
    resting.rect.anchoredPosition = {0, 30};
    auto& closeInactive = Button(inactivePanel, "Close", "Close", {180, 62}, kSandDark);
    closeInactive.rect.anchoredPosition = {0, -110};
    inactivePanel.SetActive(false);

    object.AddComponent<UiElement>(group, "TimeShrineUi");
    auto& window = object.AddComponent<TimeShrineUi>();
    window.canvas = &group;
    window.activeGroup = &activePanel;
    window.inactiveGroup = &inactivePanel;
    window.timeLeftText = &waiting;
    window.timeLeft = &left;
    window.panel = &box;
    window.progressSlider = &bar;
    window.collectButton = &collect;
    // closeButton belongs to the resting panel and closeButtonActive to the countdown panel; Start
    // connects both.
    window.closeButton = &closeInactive;
    window.closeButtonActive = &closeActive;
    window.closeBackground = &around;
    for (auto* button : {&collect, &closeActive, &closeInactive}) object.AddComponent<GameUi::ReactiveButton>(*button);
    return object;
}

// ---- the floating label ----

TimeProgressUi* TimeProgressUi::Create(engine::Scene& scene, TimeShrine& shrine) {
    using namespace UiStyle;
    // Without a holder nothing is created, and callers must be ready for null, as Activate is.
    if (!WorldUi::Holder()) return nullptr;
    auto& frame = WorldUi::Holder()->Add<engine::FadeGroup>("TimeProgressUi");
    frame.SetAnchor({0, 0});
    frame.SetSize({130, 44});
    // The label floats over the shrine, so it must not catch the taps meant for what lies behind
    // it.
    frame.blocksInput = false;
    frame.interactable = false;
    auto& back = frame.Add<engine::Image>("Back");
    back.Stretch();
    back.color = kShade;
    back.cornerRadius = 14;
    auto& bar = frame.Add<engine::Slider>("Bar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.rect.pivot = {0.5f, 0};
    // The bar is anchored across the frame's width, so -16 makes it 16 narrower than the frame:
    // 130 - 16 = 114.
    bar.SetSize({-16, 10});
    bar.rect.anchoredPosition = {0, 6};
    bar.interactable = false;
    bar.showHandle = false;
    bar.fillColor = kSun;
    bar.trackColor = {0.3f, 0.2f, 0.12f, 0.9f};
    auto& time = Text(frame, "Time", "", 22, kCream);
    time.bold = true;
    time.SetSize({120, 28});
    time.rect.anchoredPosition = {0, 6};
    auto& check = Icon(frame, "Check", "check", 28);
    check.rect.anchoredPosition = {0, 6};
    check.color = kSun;
    check.SetActive(false);

    auto& object = scene.CreateObject("TimeProgressUi");
    object.AddComponent<UiElement>(frame);
    auto& label = object.AddComponent<TimeProgressUi>();
    label.healthSlider = &bar;
    label.group = &frame;
    label.canvasGroup = &frame;
    label.timeLabel = &time;
    label.checkMark = &check;
    label.SetTarget(shrine);
    return &label;
}

// Runs after the frame's updates, so the label follows where the anchor ended up. Without a
// labelAnchor it hangs from the shrine itself.
void TimeProgressUi::LateUpdate() {
    if (!target || !group) return;
    const engine::Object* anchor = target->labelAnchor ? target->labelAnchor.Get() : &target->GetObject();
    ScreenSpaceHelper::SetPos(anchor, *group, offset, false);
    SetProgress(target->GetCompleteRatio(), TimeShrineUi::FormatTime(target->GetHoursLeft()));
    // Left alone while hiding, as setting the alpha here would fight with the fade in HideRoutine.
    if (canvasGroup && !hiding_) ScreenSpaceHelper::SetAlpha(*canvasGroup, anchor);
}

void TimeProgressUi::SetProgress(double progressRatio, const std::string& timeLeft) {
    if (healthSlider) healthSlider->SetValueWithoutNotify(static_cast<float>(progressRatio));
    if (timeLabel) timeLabel->SetText(timeLeft);
    // The check mark says the gift can be collected now: the whole period is done.
    const bool ready = progressRatio >= 1.0;
    if (timeLabel) timeLabel->SetActive(!ready);
    if (checkMark) checkMark->SetActive(ready);
}

// Further calls do nothing, so the label has one fade and is destroyed once.
void TimeProgressUi::Hide() {
    if (hiding_) return;
    hiding_ = true;
    StartRoutine(HideRoutine());
}

// Real seconds: the gift is often collected from the window, with game time stopped.
engine::Routine TimeProgressUi::HideRoutine() {
    co_await engine::WaitForRealSeconds(0.2);
    if (canvasGroup) UiTween::Fade(*canvasGroup, 0, 0.2f).SetUpdate(true);
    // Waits for the fade to finish; the label is gone about 0.4 seconds after Hide.
    co_await engine::WaitForRealSeconds(0.2);
    // After a gift the shrine already points to its new label, and clearing the handle then would
    // cut that one off. It is cleared only if it still refers to this label.
    if (target && target->progressUi.Get() == this) target->progressUi.Reset();
    UiElement::DestroyScreen(GetObject());
}

}  // namespace quorrin
