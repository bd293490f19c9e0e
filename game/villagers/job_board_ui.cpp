/*
 * Builds and runs the job board window, its job cards, the resource lines of the selected job, and
 * the badge on the Jobs button. A board opens itself from Start: it stops game time, then makes
 * one card for each job MissionGenerator holds and selects the first. Selecting a card rebuilds
 * the resource lines and sets the state of the deliver button. Delivering spends the resources,
 * pays the gold and swaps the card for a new one. Cards hold copies of their job and show the
 * stock as it was when last checked, so code that changes the stock or the jobs must refresh them.
 */
#include "game/villagers/job_board_ui.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/layout_list.h"
#include "game/core/event_reporter.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/effects/audio_creator.h"
#include "game/villagers/job_tutorial.h"
#include "game/villagers/mission_generator.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/notifications.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/window_stack.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
constexpr glm::vec4 kHidden{1, 1, 1, 0};
constexpr glm::vec4 kShown{1, 1, 1, 1};
constexpr glm::vec4 kCardFace{0.96f, 0.86f, 0.66f, 1};

// Walks a copy of the child list, so the loop does not depend on what closing a child does to the
// holder's own list.
void DestroyChildObjects(engine::Object* holder) {
    if (!holder) return;
    for (engine::Object* child : std::vector<engine::Object*>(holder->Children())) UiElement::DestroyScreen(*child);
}

// A child object whose widgets go under `widget`: how a holder of items is made.
engine::Object& HolderObject(engine::Scene& scene, engine::Object& parent, const char* name, engine::Widget& widget) {
    auto& object = scene.CreateObject(name, &parent);
    object.AddComponent<UiElement>(widget);
    return object;
}
}  // namespace

// ---- one job ----

void MissionUi::SetData(const MissionData& missionData) {
    // The card keeps its own copy of the job, so a later change in the generator does not reach
    // it; the board makes new cards instead.
    data = missionData;
    // The old pictures go first, so setting a second job does not add its pictures to those of the
    // first.
    if (preview) {
        for (const auto& child : preview->Children()) child->Destroy();
        for (const auto& pair : data.requiredResources) {
            auto& pip = preview->Add<engine::Widget>("Asked");
            pip.SetSize({74, 44});
            UiStyle::Icon(pip, "Picture", pair.resource ? pair.resource->sprite : "", 40).rect.anchoredPosition = {-14, 0};
            auto& count = UiStyle::Text(pip, "Count", "\u00d7" + std::to_string(pair.amount), 20, UiStyle::kInk,
                                        engine::HorizontalAlign::Left);
            count.SetSize({40, 30});
            count.rect.anchoredPosition = {24, -8};
            count.bold = true;
            count.literal = true;
        }
    }
    UpdateDisplay();
}

void MissionUi::UpdateDisplay() {
    if (reward) reward->SetText(std::to_string(data.reward));
}

// Asks the inventory afresh at each call. The check mark and the deliver button only keep the
// answer from their last refresh.
bool MissionUi::IsCompletable() const { return ResourceInventory::HasResources(data.requiredResources); }

void MissionUi::CheckIfCompletable() {
    if (checkmark) checkmark->color = IsCompletable() ? kShown : kHidden;
}

// Shows what the job asks and moves the selection to it; SetHighlight is static and finds the
// board itself.
void MissionUi::Highlight() {
    JobBoardUi::Instance().ShowRequiredResources(data);
    JobBoardUi::SetHighlight(*this);
}

void MissionUi::Select() {
    if (effect) effect->SetActive(true);
}

void MissionUi::Deselect() {
    if (effect) effect->SetActive(false);
}

void MissionUi::Start() {
    if (button) clickListener_ = button->onClick.Connect([this] { Highlight(); });
    StartRoutine(PopIn());
}

// Waits in real time because the open board holds game time stopped. The card may be gone after
// the wait, so the handle is tested again. The scale then grows from 0 to 1 in half a second,
// going slightly past full size before it settles.
engine::Routine MissionUi::PopIn() {
    if (!rect) co_return;
    rect->rect.scale = {0, 0};
    co_await engine::WaitForRealSeconds(0.05);
    if (rect) UiTween::Scale(*rect, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// Takes exactly what the job asks, pays, and puts a new random job in its place.
void MissionUi::Complete() {
    // The deliver button shows the stock as it was when the job was selected, so the stock is
    // checked again before anything is taken.
    if (!IsCompletable()) return;
    auto& board = JobBoardUi::Instance();
    // One copy of the terms serves every step below, whatever the calls do to this card.
    const MissionData delivered = data;
    ResourceInventory::Remove(delivered.requiredResources);
    EconomySystem::AddGold(delivered.reward);
    board.ClearRequiredResources();
    // The other jobs may ask for what was just spent. With 5 held, a delivery of 3 leaves 2, so a
    // job asking for 4 loses its check mark. The new job is checked when its card is made.
    board.RecheckAllMissions();
    EventReporter::ReportMissionDelivered(&delivered);
    PopupInfoUi::ShowIfAvailable(PopupData("Mission Complete", "Earned " + std::to_string(delivered.reward) + " gold!",
                                           "Nice", EconomySystem::Instance().goldSprite, true, true, true));

    // The delivered job leaves the generator before a new one is asked for, and the new card is
    // made only after that.
    MissionGenerator::Remove(delivered);
    // Null when the board has no holder for cards; the selection then stays as it was.
    if (MissionUi* replacement = board.AddRandomNewMission()) {
        board.ShowRequiredResources(replacement->data);
        // This card is still there, so SetHighlight can take the glow off it while moving the
        // selection.
        JobBoardUi::SetHighlight(*replacement);
    }
    PlayUiSound(GetScene(), AudioCreator::References().money, 1.f);
    MissionGenerator::Complete();
    // Kept last, because it closes the object this method runs on; nothing after it may use the
    // card's members.
    UiElement::DestroyScreen(GetObject());
}

engine::Object& MissionUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& slot = UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("Mission");
    slot.SetSize({450, 122});
    // Starts at nothing so the card is not seen at full size before PopIn grows it. A card whose
    // PopIn does not run stays invisible.
    slot.rect.scale = {0, 0};
    // Added before the card so that it lies behind it, and 7 units larger on each side, which
    // leaves a rim showing around the selected job.
    auto& glow = slot.Add<engine::Image>("Glow");
    glow.Stretch(-7);
    glow.color = kSun;
    glow.cornerRadius = 30;
    glow.raycastTarget = false;
    glow.SetActive(false);

    auto& card = Button(slot, "Job", "", {0, 0}, kCardFace);
    card.Stretch();
    card.cornerRadius = 24;
    Icon(card, "Scroll", "scroll", 70).rect.anchoredPosition = {-172, 6};
    auto& coin = Icon(card, "Coin", "gold", 40);
    coin.rect.anchoredPosition = {-92, 26};
    auto& amount = Text(card, "Reward", "", 34, kInk, engine::HorizontalAlign::Left);
    amount.SetSize({140, 44});
    amount.rect.anchoredPosition = {-2, 26};
    amount.bold = true;
    amount.literal = true;
    auto& asks = card.Add<engine::LayoutList>("Asks", engine::LayoutDirection::Horizontal);
    asks.SetSize({260, 46});
    asks.rect.anchoredPosition = {10, -28};
    asks.spacing = 4;
    auto& check = Icon(card, "Check", "check", 56);
    check.rect.anchoredPosition = {180, 0};
    check.color = kHidden;

    auto& object = scene.CreateObject("MissionUi", parent);
    object.AddComponent<UiElement>(slot);
    auto& item = object.AddComponent<MissionUi>();
    // The handles must be filled before Start runs: it connects the click only if the button is
    // set, and PopIn ends at once without rect.
    item.checkmark = &check;
    item.reward = &amount;
    item.effect = &glow;
    item.rect = &slot;
    item.button = &card;
    item.preview = &asks;
    object.AddComponent<GameUi::ReactiveButton>(card);
    return object;
}

// ---- one resource line ----

void MissionResourceUi::Set(const ItemInfo& newInfo) {
    info = newInfo;
    // The lookup may find nothing; the line then has an empty picture and gives no hint.
    data = ResourceLookup::GetResourceData(info.data);
    const std::int32_t held = ResourceInventory::CountResource(info);
    if (image) image->SetSprite(data ? data->sprite : "");
    if (nameText) nameText->SetText(info.data.resourceName.value_or(""));
    // Holding more than asked also counts, and the number is not capped: 7 held for 5 asked reads
    // "7 / 5" with the check mark shown.
    if (checkmark) checkmark->color = held >= info.amount ? kShown : kHidden;
    if (amountText) amountText->SetText(std::to_string(held) + " / " + std::to_string(info.amount));
    // Connected once, however often Set is called. The hint reads data at the moment of the press,
    // so it follows the latest resource.
    if (button_ && !pressListener_.Connected())
        pressListener_ = button_->onPointerDown.Connect([this](const engine::PointerEvent&) { ShowHint(); });
}

void MissionResourceUi::ShowHint() {
    if (!data || !button_) return;
    const glm::vec2 at = button_->CanvasPosition() + glm::vec2(0, button_->Size().y);
    UiFactory::CreateTooltip(data->resourceHint, {at.x, at.y, 0});
}

engine::Object& MissionResourceUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& line = Button(UiElement::WidgetParentOf(scene, parent), "Resource", "", {450, 84}, kCream);
    line.cornerRadius = 22;
    Icon(line, "Picture", "", 62).rect.anchoredPosition = {-178, 0};
    auto& name = Text(line, "Name", "", 26, kInk, engine::HorizontalAlign::Left);
    name.SetSize({190, 40});
    name.rect.anchoredPosition = {-40, 0};
    name.literal = true;
    name.autoSize = true;
    auto& amount = Text(line, "Amount", "", 30, kInk, engine::HorizontalAlign::Right);
    amount.SetSize({110, 40});
    amount.rect.anchoredPosition = {112, 0};
    amount.bold = true;
    amount.literal = true;
    auto& check = Icon(line, "Check", "check", 46);
    check.rect.anchoredPosition = {192, 0};
    check.color = kHidden;

    auto& object = scene.CreateObject("MissionResourceUi", parent);
    object.AddComponent<UiElement>(line);
    auto& item = object.AddComponent<MissionResourceUi>();
    item.button_ = &line;
    // Found by name, so it must match the name given to the icon above; otherwise the line keeps
    // no picture to set.
    item.image = line.FindDescendant<engine::Image>("Picture");
    item.nameText = &name;
    item.amountText = &amount;
    item.checkmark = &check;
    return object;
}

// ---- the board ----

void JobBoardUi::Start() { Open(); }

void JobBoardUi::Open() {
    // The flag is not cleared again, so a board object opens once; showing the board again takes a
    // new object.
    if (open_) return;
    open_ = true;
    // Raised before the cards are made. The job tutorial answers by adding the starter resources,
    // so the check marks and counts below already include them. It waits for the end of the frame
    // before it points at a job.
    OpenEvent.Raise();
    TimeManager::Stop(GetObject());
    if (canvas) CanvasMenuUi::Show(*canvas);
    BottomMenuUi::Hide(false);
    CreateAllMissionDisplays();
    if (deliverButton) listeners_.push_back(deliverButton->onClick.Connect([this] { DeliverHighlighted(); }));
    if (redrawButton) listeners_.push_back(redrawButton->onClick.Connect([this] { RandomizeMissions(); }));
    if (closeButton) listeners_.push_back(closeButton->onClick.Connect([this] { Close(); }));
    // Escape during the tutorial means "I have seen enough": it ends, marked seen, with the board.
    WindowStack::Opened(GetObject(), [this] {
        JobTutorial::Dismiss();
        Close();
    });
}

// The Escape handler captures this board, so it must leave the stack even when the board goes
// without Close. After a normal Close the same call is made a second time.
void JobBoardUi::TearDown() { WindowStack::Closed(GetObject()); }

void JobBoardUi::Close() {
    if (closing_) return;
    closing_ = true;
    // Given the same object as the Stop in Open, so the two calls form a pair.
    TimeManager::Continue(GetObject());
    // Done at once and not after the fade, so Escape no longer reaches a board on its way out.
    WindowStack::Closed(GetObject());
    if (canvas) CanvasMenuUi::Hide(*canvas, 0.2f);
    BottomMenuUi::Show();
    StartRoutine(DestroyLater());
}

// Real time: the board may close while something else holds game time stopped.
engine::Routine JobBoardUi::DestroyLater() {
    // Longer than the 0.2 second fade started in Close, so the fade can finish before the board is
    // destroyed.
    co_await engine::WaitForRealSeconds(0.4);
    // A board opened later in this frame is the scene's board, not a second copy of this one.
    StepDown();
    UiElement::DestroyScreen(GetObject());
}

void JobBoardUi::CreateAllMissionDisplays() {
    DestroyChildObjects(missionHolder.Get());
    // Emptied so that the first SetHighlight below does not try to deselect a card that was just
    // closed.
    highlightedMission.Reset();
    MissionUi* first = nullptr;
    for (const MissionData& mission : MissionGenerator::Missions()) {
        MissionUi* item = CreateMissionDisplay(mission);
        if (!first) first = item;
    }
    // Also empty when the board has no holder, since CreateMissionDisplay then returns null for
    // every job.
    if (first) {
        SetHighlight(*first);
        ShowRequiredResources(first->data);
    } else {
        ClearRequiredResources();
    }
}

// Returns null without a holder. The number in the button's name goes on counting through redraws:
// three jobs are Job 1 to Job 3, and the next three are Job 4 to Job 6.
MissionUi* JobBoardUi::CreateMissionDisplay(const MissionData& data) {
    if (!missionHolder) return nullptr;
    auto& object = GetScene().Instantiate(missionPrefab, missionHolder.Get());
    auto* item = object.GetComponent<MissionUi>();
    // Named in the order they were put up, so a script can pick one.
    if (item->button) item->button->SetName("Job " + std::to_string(++postedJobs_));
    // Must come before the check, which reads the job set here.
    item->SetData(data);
    item->CheckIfCompletable();
    return item;
}

// The generator is asked for the job first, so it is asked even when there is no holder to show
// the card in.
MissionUi* JobBoardUi::AddRandomNewMission() { return CreateMissionDisplay(MissionGenerator::AddRandom()); }

// Builds the lines anew, and each counts the stock only as it is made. After a change of stock,
// call this again to bring the counts up to date.
void JobBoardUi::ShowRequiredResources(const MissionData& data) {
    ClearRequiredResources();
    for (const auto& pair : data.requiredResources)
        CreateResourceDisplay(ItemInfo(ResourceStruct(pair.resource->resourceName), pair.amount));
}

void JobBoardUi::ClearRequiredResources() { DestroyChildObjects(resourceHolder.Get()); }

void JobBoardUi::CreateResourceDisplay(const ItemInfo& info) {
    if (!resourceHolder) return;
    auto& object = GetScene().Instantiate(resourcePrefab, resourceHolder.Get());
    object.GetComponent<MissionResourceUi>()->Set(info);
}

void JobBoardUi::RecheckAllMissions() {
    for (MissionUi* item : MissionItems()) item->CheckIfCompletable();
}

std::vector<MissionUi*> JobBoardUi::MissionItems() const {
    std::vector<MissionUi*> items;
    if (!missionHolder) return items;
    for (engine::Object* child : missionHolder->Children()) {
        auto* element = child->GetComponent<UiElement>();
        // A closed card can stay among the children for a while. Counting it would let the
        // tutorial point at a job that is on its way out.
        if (child->IsDestroying() || (element && element->IsClosed())) continue;
        if (auto* item = child->GetComponent<MissionUi>()) items.push_back(item);
    }
    return items;
}

engine::Button* JobBoardUi::TutorialTarget(const std::string& target) const {
    if (target == "deliver") return deliverButton.Get();
    if (target == "redraw") return redrawButton.Get();
    if (target == "close") return closeButton.Get();
    if (target == "mission") {
        auto items = MissionItems();
        // Without a job the tutorial step gets no button, and the overlay then clears its
        // highlight.
        return items.empty() ? nullptr : items.front()->button.Get();
    }
    return nullptr;
}

void JobBoardUi::SetHighlight(MissionUi& target) {
    auto& board = Instance();
    // Selecting the same card again is harmless to its glow: it goes off here and on again below.
    if (MissionUi* old = board.highlightedMission.Get()) old->Deselect();
    board.highlightedMission = &target;
    target.Select();
    // Worked out only here, so the deliver button changes when a job is selected and not when the
    // stock does.
    const bool completable = target.IsCompletable();
    if (board.deliverButton) board.deliverButton->interactable = completable;
    if (board.deliverShine) board.deliverShine->SetActive(completable);
    if (board.deliverText) board.deliverText->SetText(completable ? "Deliver" : "Not enough items");
}

void JobBoardUi::DeliverHighlighted() {
    // With no card selected the press does nothing; otherwise Complete makes its own check of the
    // stock.
    if (MissionUi* item = highlightedMission.Get()) item->Complete();
}

void JobBoardUi::RandomizeMissions() {
    // Exactly 10 gold is enough and leaves 0; with 9 nothing happens.
    if (EconomySystem::GetGold() < RedrawCost) return;
    EconomySystem::RemoveGold(RedrawCost);
    MissionGenerator::Create();
    // The cards hold copies of the old jobs, so they must be made again after the generator has
    // drawn new ones.
    CreateAllMissionDisplays();
}

engine::Object& JobBoardUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("JobBoardUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "JobBoardUi");
    object.AddComponent<UiElement>(group, "JobBoardUi");

    auto& box = Panel(group, "Panel", {1060, 640});
    auto [band, heading] = HeadingBand(box, "Heading", "Job Board", 80, 40);

    auto& jobsTitle = Text(box, "JobsTitle", "Jobs from the village", 26, kEdge);
    jobsTitle.SetSize({450, 36});
    jobsTitle.rect.anchoredPosition = {-250, 206};
    jobsTitle.bold = true;
    auto& asksTitle = Text(box, "AsksTitle", "What it asks", 26, kEdge);
    asksTitle.SetSize({450, 36});
    asksTitle.rect.anchoredPosition = {262, 206};
    asksTitle.bold = true;

    auto& jobs = box.Add<engine::LayoutList>("Missions");
    jobs.SetSize({450, 400});
    jobs.rect.anchoredPosition = {-250, -12};
    jobs.spacing = 16;
    jobs.padding.top = 8;
    jobs.childAlignment = engine::ChildAlignment::UpperCenter;
    auto& asks = box.Add<engine::LayoutList>("Resources");
    asks.SetSize({450, 400});
    asks.rect.anchoredPosition = {262, -12};
    asks.spacing = 12;
    asks.padding.top = 8;
    asks.childAlignment = engine::ChildAlignment::UpperCenter;

    // The price in this caption is written by hand and must be kept equal to RedrawCost.
    auto& redraw = Button(box, "Redraw", "Redraw <sprite name=\"gold\"> 10", {280, 74}, kTurquoise);
    redraw.Caption().color = kCream;
    redraw.rect.anchoredPosition = {-330, -262};
    auto& close = Button(box, "Close", "Close", {200, 74}, kSandDark);
    close.rect.anchoredPosition = {-40, -262};
    auto& deliver = Button(box, "Deliver", "Deliver", {330, 74});
    deliver.rect.anchoredPosition = {292, -262};
    // The button reaches 165 units to each side of its middle, while the shine rests at 260, so
    // clipping hides it until it sweeps across.
    deliver.clipChildren = true;
    auto& shine = deliver.Add<engine::Image>("Shine");
    shine.SetSize({46, 140});
    shine.rect.rotation = -24;
    shine.color = {1, 1, 1, 0.45f};
    shine.raycastTarget = false;
    shine.rect.anchoredPosition = {-260, 0};
    // Repeats without end: a 0.8 second sweep and a 1.2 second pause, so one shine every 2
    // seconds. It must run while the board holds game time stopped.
    UiTween::Sequence()
        .Append(UiTween::Move(shine, {260, 0}, 0.8f).SetEase(engine::Ease::InOutSine))
        .AppendInterval(1.2f)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(shine);
    // The shine was added after the caption and would pass over the words.
    deliver.Caption().SetAsLastSibling();

    // The tutorial overlay goes above everything else of the board.
    auto& tutorialLayer = group.Add<engine::Widget>("JobTutorial");
    tutorialLayer.Stretch();
    // Made as a child of the board object because JobTutorial looks for the board on its parent.
    // It has to be listening before the board's Start raises OpenEvent.
    auto& tutorial = scene.CreateObject("JobTutorial", &object);
    tutorial.AddComponent<UiElement>(tutorialLayer);
    tutorial.AddComponent<JobTutorial>();

    auto& board = object.AddComponent<JobBoardUi>();
    board.canvas = &group;
    // Cards and resource lines get separate holders, so clearing the lines leaves the cards alone.
    board.missionHolder = &HolderObject(scene, object, "MissionHolder", jobs);
    board.resourceHolder = &HolderObject(scene, object, "ResourceHolder", asks);
    board.deliverButton = &deliver;
    board.deliverText = &deliver.Caption();
    board.deliverShine = &shine;
    board.redrawButton = &redraw;
    board.closeButton = &close;
    for (engine::Button* b : {&redraw, &close, &deliver}) object.AddComponent<GameUi::ReactiveButton>(*b);
    return object;
}

// ---- the badge on the Jobs button ----

void JobNotificationUi::LateUpdate() { Show(MissionGenerator::AnyCompletable()); }

void JobNotificationUi::Show(bool shown) {
    // LateUpdate calls this each frame; without this test the bounce would start over each time.
    if (shown == shown_) return;
    // Stored before the badge is looked at, so IsShown answers correctly even when there is no
    // badge.
    shown_ = shown;
    if (!img) return;
    if (shown)
        MiniNotificationUi::StartBouncing(*img);
    else
        MiniNotificationUi::Hide(*img);
}

void JobNotificationUi::Build(engine::Scene& scene) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("JobNotificationUi");
    auto& notification = object.AddComponent<JobNotificationUi>();
    // Without a Jobs button there is no badge, but the component made above still keeps track of
    // whether a job can be delivered.
    if (!BottomMenuUi::Instance().jobs) return;
    auto& badge = BottomMenuUi::Instance().jobs->Add<engine::Image>("JobBadge");
    badge.SetSprite("circle");
    badge.color = kTerracotta;
    badge.SetSize({38, 38});
    badge.SetAnchor({1, 1});
    badge.rect.anchoredPosition = {-8, -8};
    // Lets a press on the badge reach the Jobs button under it.
    badge.raycastTarget = false;
    badge.rect.scale = {0, 0};  // down until a job can be delivered
    auto& mark = Text(badge, "Mark", "!", 28, kCream);
    mark.Stretch();
    mark.bold = true;
    notification.img = &badge;
}

}  // namespace quorrin
