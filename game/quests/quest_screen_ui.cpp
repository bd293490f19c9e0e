/*
 * Shows the active quests as a column of cards, or a closing page once the campaign is done, and
 * lets the player collect rewards. A refresh throws away the old cards, picks between list and
 * closing page, and makes a card for each saved record. A press on a card folds up its siblings
 * and opens it, and its collect button hands the quest to QuestManager. While the window is
 * enabled, QuestManager::OnComplete sets off the next refresh. Both Build functions make the
 * widgets first and then wire them into the component's handles.
 */
#include "game/quests/quest_screen_ui.h"

#include <vector>

#include "engine/core/scene.h"
#include "game/buildings/building_manager.h"
#include "game/quests/progress_board_ui.h"
#include "game/quests/quest_data.h"
#include "game/quests/quest_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
// The size of a folded card. Three cards with one of them open need 190 + 2 * 118 + 2 * 10 = 446
// of the list's 450 height, so a change here has to be checked against the list in the screen's
// Build.
constexpr glm::vec2 kItemSize{660, 118};
}

// ---- the screen ----

void QuestScreenUi::OnEnable() { completeListener_ = QuestManager::OnComplete.Connect([this] { Refresh(); }); }
void QuestScreenUi::OnDisable() { completeListener_.Disconnect(); }

void QuestScreenUi::Refresh() { ShowQuests(); }

void QuestScreenUi::ShowQuests() {
    // The loop walks a copy of the children because destroying a screen may change the list it
    // came from. Children without a QuestUi are left alone.
    for (engine::Object* child : std::vector<engine::Object*>(GetObject().Children()))
        if (child->GetComponent<QuestUi>()) UiElement::DestroyScreen(*child);
    const bool finished = CampaignFinished();
    if (ending) ending->SetActive(finished);
    if (itemHolder) itemHolder->SetActive(!finished);
    if (finished) ShowEnding();
    const auto& saved = GameManager::ActiveQuests();
    if (!saved) return;
    // A copy: listing a quest marks it as read in the record.
    const auto records = saved->elements;
    for (const auto& record : records)
        if (record) CreateQuest(*record);
}

// Compares counts, not names: with 12 authored quests, 12 finished records and an absent or empty
// active list give true, while 11 finished or one still active give false. An empty settings list
// gives false, since 0 >= 0 would otherwise show the ending at once.
bool QuestScreenUi::CampaignFinished() {
    const auto& active = GameManager::ActiveQuests();
    if (active && !active->elements.empty()) return false;
    const auto& quests = QuestManager::Settings().quests;
    return !quests.empty() && GameManager::FinishedQuests().elements.size() >= quests.size();
}

namespace {
std::string Plural(std::int64_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

void QuestScreenUi::ShowEnding() {
    const QuestManagerSettings& settings = QuestManager::Settings();
    if (endingTitle) endingTitle->SetText(settings.endingTitle);
    if (endingThanks) endingThanks->SetText(settings.endingThanks);
    const std::int64_t quests = static_cast<std::int64_t>(GameManager::FinishedQuests().elements.size());
    // The boss level is read as the number of bouts won, so the next one is a step higher: at 4
    // the texts say "4 arena bouts won" and "bout 5".
    const std::int64_t bouts = GameManager::BossLevel();
    if (endingDone)
        endingDone->SetText(Plural(quests, "quest", "quests") + " finished\n" +
                            std::to_string(ProgressBoardUi::StandingKinds()) + " of " +
                            std::to_string(BuildingManager::DifferentBuildings()) + " buildings standing, " +
                            Plural(BuildingManager::TotalBuildingLevel(), "level", "levels") + " in all\n" +
                            Plural(bouts, "arena bout", "arena bouts") + " won");
    if (endingStill)
        endingStill->SetText("Ramla's job board always has fresh work.\nThe arena stone calls a stronger foe for bout " +
                             std::to_string(bouts + 1) + ".");
}

// The new object stays a child of this screen, where ShowQuests and Focus look for cards, while
// its widget moves under the list to be laid out. Returns null when the prefab has no QuestUi, and
// a card without data when there is no list.
QuestUi* QuestScreenUi::CreateQuest(const QuestSaveData& data) {
    auto& object = GetScene().Instantiate(questPrefab, &GetObject());
    auto* item = object.GetComponent<QuestUi>();
    if (!item || !itemHolder) return item;
    if (item->root) {
        item->root->SetParent(*itemHolder);
        item->root->rect.scale = {1, 1};
    }
    // SetData records the card's size as the folded one, so it runs once the card is in place and
    // before anything can open it.
    item->SetData(data);
    return item;
}

engine::Object& QuestScreenUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("QuestScreenUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "QuestScreenUi");
    auto& box = Panel(group, "Panel", {720, 640});
    auto& icon = Icon(box, "Icon", "star", 54);
    icon.SetAnchor({0.5f, 1});
    icon.rect.anchoredPosition = {-120, -50};
    auto& title = PanelTitle(box, "Quests", 40, 70, 14);

    auto& list = box.Add<engine::LayoutList>("Quests");
    // The anchors span the panel's width, so the -60 below is taken off it: 720 - 60 = 660, the
    // width of a card.
    list.SetAnchors({0, 1}, {1, 1});
    list.rect.pivot = {0.5f, 1};
    list.SetSize({-60, 450});
    list.rect.anchoredPosition = {0, -92};
    list.spacing = 10;
    list.childAlignment = engine::ChildAlignment::UpperCenter;

    // The end of the campaign: a card of thanks, what was done and what goes on.
    auto& ending = box.Add<engine::Widget>("Ending");
    ending.SetAnchors({0, 1}, {1, 1});
    ending.rect.pivot = {0.5f, 1};
    ending.SetSize({-60, 450});
    ending.rect.anchoredPosition = {0, -86};
    auto& endingTitle = Text(ending, "EndingTitle", "", 30, kInk);
    endingTitle.bold = true;
    endingTitle.SetAnchors({0, 1}, {1, 1});
    endingTitle.rect.pivot = {0.5f, 1};
    endingTitle.SetSize({0, 40});
    auto& letter = Panel(ending, "Letter", {600, 150}, kCream);
    letter.SetAnchor({0.5f, 1});
    letter.rect.pivot = {0.5f, 1};
    letter.rect.anchoredPosition = {0, -46};
    auto& thanks = Text(letter, "EndingThanks", "", 20, kInk);
    thanks.Stretch(16);
    thanks.autoSize = true;
    thanks.autoSizeMin = 14;
    auto& doneHeading = Text(ending, "DoneHeading", "What you have done", 22, kTerracotta);
    doneHeading.bold = true;
    doneHeading.SetAnchor({0.5f, 1});
    doneHeading.SetSize({600, 30});
    doneHeading.rect.anchoredPosition = {0, -222};
    auto& done = Text(ending, "EndingDone", "", 20, kInk);
    done.SetAnchor({0.5f, 1});
    done.SetSize({600, 84});
    done.rect.anchoredPosition = {0, -280};
    done.literal = true;
    auto& stillHeading = Text(ending, "StillHeading", "Still to play", 22, kTurquoise);
    stillHeading.bold = true;
    stillHeading.SetAnchor({0.5f, 1});
    stillHeading.SetSize({600, 30});
    stillHeading.rect.anchoredPosition = {0, -342};
    auto& still = Text(ending, "EndingStill", "", 20, kInk);
    still.SetAnchor({0.5f, 1});
    still.SetSize({600, 56});
    still.rect.anchoredPosition = {0, -386};
    still.literal = true;
    ending.SetActive(false);

    auto& close = Button(box, "Close", "Close", {220, 64}, kSandDark);
    close.SetAnchor({0.5f, 0});
    close.rect.anchoredPosition = {0, 52};

    object.AddComponent<UiElement>(group, "QuestScreenUi");
    auto& screen = object.AddComponent<QuestScreenUi>();
    screen.canvas = &group;
    screen.itemHolder = &list;
    screen.ending = &ending;
    screen.endingTitle = &endingTitle;
    screen.endingThanks = &thanks;
    screen.endingDone = &done;
    screen.endingStill = &still;
    screen.closeListener_ = close.onClick.Connect([&screen] { screen.Close(); });
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

// ---- one quest ----

void QuestUi::Start() {
    // Fills in the size only when SetData has not: by now the card may be open, and its open
    // height must not be taken for the folded one.
    if (root && standardSize_ == glm::vec2(0)) standardSize_ = root->rect.sizeDelta;
}

void QuestUi::SetData(const QuestSaveData& data) {
    // Deselect returns to this size, so the card must be folded here; on an open one 190 would be
    // kept as the folded height.
    if (root) standardSize_ = root->rect.sizeDelta;
    quest = data.dataName ? QuestManager::Lookup(*data.dataName) : nullptr;
    // A record without a name, or with one that Lookup does not find, leaves a blank card: no
    // texts, no listeners, and the record is not marked as read.
    if (!quest) return;
    if (questName) questName->SetText(quest->name);
    if (questDescription) questDescription->SetText(quest->description);
    if (newIndicator) newIndicator->SetActive(!data.seen);
    const bool fulfilled = quest->IsFulfilled();
    if (completeIndicator) completeIndicator->SetActive(fulfilled);
    if (fulfilled && collectButton) collectListener_ = collectButton->onClick.Connect([this] { Finish(); });
    if (focus) focusListener_ = focus->onClick.Connect([this] { Focus(); });
    // Last, because the "New" badge needs data.seen as it was: the quest shows as new this time
    // and as read at the next listing.
    QuestManager::MarkQuestAsRead(data);
}

void QuestUi::Focus() {
    if (!root || !root->Parent()) return;
    engine::Widget& layout = *root->Parent();
    // Every card is folded first, this one included, so at most one is open afterwards; a press on
    // an open card leaves it open.
    for (engine::Object* sibling : GetObject().Parent()->Children())
        if (auto* item = sibling->GetComponent<QuestUi>()) item->Deselect();
    RefreshUi();
    RefreshComponent(layout);
    PlayUiSound(GetScene(), "click", 0.6f);
}

void QuestUi::Deselect() {
    if (root) root->SetSize(standardSize_);
    if (focusGroup) focusGroup->SetActive(false);
}

void QuestUi::RefreshUi() {
    if (!quest) return;
    if (root) root->SetSize({standardSize_.x, expandHeight});
    if (focusGroup) focusGroup->SetActive(true);
    const bool fulfilled = quest->IsFulfilled();
    if (collectButton) collectButton->SetActive(fulfilled);
    if (collectText) collectText->SetText("Collect " + std::to_string(quest->reward) + " <sprite name=gold>");
    if (progress) {
        progress->SetText(quest->ProgressText());
        progress->SetActive(!fulfilled);
    }
}

// Switching the list off and on lays it out again at once with the new sizes.
void QuestUi::RefreshComponent(engine::Widget& component) {
    component.SetActive(false);
    component.SetActive(true);
}

void QuestUi::Finish() {
    // Asked again at the press: the listener was connected when the card was filled, and the quest
    // may no longer be fulfilled.
    if (!quest || !quest->IsFulfilled()) return;
    PlayUiSound(GetScene(), "coin_jingle", 0.8f);
    QuestManager::Submit(*quest);
    UiElement::DestroyScreen(GetObject());
}

engine::Object& QuestUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("QuestUi", parent);
    auto& card = Panel(UiElement::WidgetParentOf(scene, parent), "QuestUi", kItemSize, kCream);

    auto& focus = card.Add<engine::Button>("Focus");
    focus.Stretch();
    focus.color = {1, 1, 1, 0};
    focus.normalColor = focus.pressedColor = focus.selectedColor = {1, 1, 1, 0};

    // The name sits on the expanding button, so a press on it (or a script's click) names it.
    auto& name = Text(focus, "Name", "", 28, kTerracotta, engine::HorizontalAlign::Left);
    name.bold = true;
    name.SetAnchors({0, 1}, {1, 1});
    name.rect.pivot = {0, 1};
    // 660 - 120 = 540 wide from x 22, so the name ends at 562, ahead of the "New" badge, which
    // starts at 660 - 14 - 74 = 572.
    name.SetSize({-120, 40});
    name.rect.anchoredPosition = {22, -8};
    auto& description = Text(card, "Description", "", 20, kInk, engine::HorizontalAlign::Left);
    description.SetAnchors({0, 1}, {1, 1});
    description.rect.pivot = {0, 1};
    description.SetSize({-120, 66});
    description.rect.anchoredPosition = {22, -46};
    description.verticalAlign = engine::VerticalAlign::Top;
    description.autoSize = true;
    description.autoSizeMin = 14;

    auto& fresh = card.Add<engine::Image>("New");
    fresh.color = kTurquoise;
    fresh.SetAnchor({1, 1});
    fresh.rect.pivot = {1, 1};
    fresh.SetSize({74, 30});
    fresh.rect.anchoredPosition = {-14, -12};
    auto& freshText = Text(fresh, "Text", "New", 18, kCream);
    freshText.bold = true;
    freshText.Stretch();
    fresh.SetActive(false);

    // Sits from 42 to 88 below the top edge, just under the badge, which ends at 12 + 30 = 42, so
    // a quest that is both new and fulfilled shows both marks.
    auto& done = Icon(card, "Complete", "check", 46);
    done.SetAnchor({1, 1});
    done.rect.pivot = {1, 1};
    done.rect.anchoredPosition = {-20, -42};
    done.SetActive(false);

    // Pinned to the bottom edge, 74 high. In an open card of 190 it starts at 116, below the
    // description's end at 46 + 66 = 112; in a folded card of 118 it would start at 44 and cover
    // the text, so it is hidden until RefreshUi.
    auto& focusGroup = card.Add<engine::Widget>("Details");
    focusGroup.SetAnchors({0, 0}, {1, 0});
    focusGroup.rect.pivot = {0.5f, 0};
    focusGroup.SetSize({0, 74});
    auto& progressLine = Text(focusGroup, "Progress", "", 24, kEdge);
    progressLine.bold = true;
    progressLine.Stretch(8);
    auto& collect = Button(focusGroup, "Collect", "", {300, 60}, kSun);
    collect.SetAnchor({0.5f, 0.5f});
    focusGroup.SetActive(false);

    object.AddComponent<UiElement>(card);
    auto& item = object.AddComponent<QuestUi>();
    item.root = &card;
    item.focus = &focus;
    item.questName = &name;
    item.questDescription = &description;
    item.newIndicator = &fresh;
    item.completeIndicator = &done;
    item.focusGroup = &focusGroup;
    item.progress = &progressLine;
    item.collectButton = &collect;
    item.collectText = &collect.Caption();
    object.AddComponent<GameUi::ReactiveButton>(collect);
    return object;
}

}  // namespace quorrin
