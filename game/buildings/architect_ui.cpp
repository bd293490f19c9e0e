/*
 * Builds and runs the building shop window and the cards in it. Opening stops game time, puts the
 * window on the stack and makes a card for each purchasable building; a card reads the current
 * level from BuildingManager and derives its price, resource lines and button from that. A
 * purchase records the new level, takes the payment and closes the window. Closing raises
 * onWindowClosed, to which Open connected the response that refreshes the badge and later destroys
 * the screen. Cards and resource lines remain object children of their owner while their widgets
 * sit in layout rows, so clean-up walks the object children.
 */
#include "game/buildings/architect_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_list.h"
#include "engine/ui/ui_system.h"
#include "game/buildings/building_data.h"
#include "game/buildings/building_manager.h"
#include "game/buildings/building_notification_ui.h"
#include "game/core/palette.h"
#include "game/core/time_manager.h"
#include "game/ui/window_stack.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {
// Build also sizes the window from this, so a change here resizes the panel along with the cards.
constexpr glm::vec2 kCardSize{222, 452};
using palette::kGrey;
constexpr glm::vec4 kShort{0.80f, 0.16f, 0.10f, 1};

// Moves a screen made under `owner` into `holder` (its widgets; the object stays under owner).
void Adopt(engine::Object& screen, engine::Widget& holder) {
    // A screen without a UiElement or a root widget is left where it is.
    if (auto* element = screen.GetComponent<UiElement>(); element && element->Root())
        element->Root()->SetParent(holder);
}
}  // namespace

// ---- the catalogue ----

void ArchitectUi::Start() {
    if (closeButton) closeListener_ = closeButton->onClick.Connect([this] { Close(); });
}

void ArchitectUi::Open() {
    // Stopped in this object's name; Close makes the matching Continue call with the same object.
    TimeManager::Stop(GetObject());
    if (canvas) CanvasMenuUi::SetVisibility(*canvas, true, 0.2f);
    closedResponse_ = onWindowClosed.Connect([this] { CloseResponse(); });
    // The stack is given Close itself, so closing from there takes the same path as the button.
    WindowStack::Opened(GetObject(), [this] { Close(); });
    ShowShopItems();
}

// Takes the window off the stack even when it goes without Close; after an ordinary Close this
// repeats the call.
void ArchitectUi::TearDown() { WindowStack::Closed(GetObject()); }

void ArchitectUi::ShowShopItems() {
    // Only children carrying a blueprint are removed, so a second call rebuilds the cards instead
    // of doubling them.
    for (auto* child : GetObject().Children())
        if (child->GetComponent<BuildingBlueprintUi>()) UiElement::DestroyScreen(*child);
    if (!purchasableBuildings) return;
    for (const auto* building : purchasableBuildings->buildings) CreateShopItem(*building);
}

engine::Object* ArchitectUi::CreateShopItem(const BuildingData& data) {
    auto& scene = GetScene();
    // Without the card template the shop simply stays empty, and callers get null.
    if (!scene.Templates().Has(itemPrefab)) return nullptr;
    auto& card = scene.Instantiate(itemPrefab, &GetObject());
    if (itemHolder) Adopt(card, *itemHolder);
    if (auto* blueprint = card.GetComponent<BuildingBlueprintUi>()) blueprint->SetData(data);
    return &card;
}

void ArchitectUi::Close() {
    // The window lingers for half a second after closing, and the button, the stack and a purchase
    // can all call this, so later calls must not release time or raise the event again.
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    if (canvas) CanvasMenuUi::SetVisibility(*canvas, false, 0.2f);
    TimeManager::Continue(GetObject());
    if (!onWindowClosed.Empty()) {
        // This is what reaches CloseResponse and so destroys the window; without it the screen
        // would fade but remain. Clearing afterwards means each listener hears of the closing
        // once.
        onWindowClosed.Raise();
        onWindowClosed.Clear();
    }
}

// What can be built changed while the window was up (a sale spends gold and stones): the badge
// on the Build button says so afresh.
void ArchitectUi::CloseResponse() {
    BuildingNotificationUi::Refresh();
    StartRoutine(DestroyLater());
}

// Real time: a popup or cutscene may hold game time stopped by then.
engine::Routine ArchitectUi::DestroyLater() {
    // Long enough for the 0.2 s fade started in Close to finish first.
    co_await engine::WaitForRealSeconds(0.5);
    UiElement::DestroyScreen(GetObject());
}

engine::Object& ArchitectUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("ArchitectUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "ArchitectUi");
    constexpr int kCards = 5;
    // Five cards of 222, four gaps of 12 and 56 of margin make 1214. The row below takes the same
    // 56 and 190 off again, leaving 1158 by 452, exactly the cards and their gaps.
    const float width = kCards * kCardSize.x + (kCards - 1) * 12 + 56;
    auto& box = Panel(group, "Panel", {width, kCardSize.y + 190});
    box.rect.anchoredPosition = {0, 10};
    auto [band, heading] = HeadingBand(box, "Title", "The Architect", 74, 36);
    auto& hammer = Icon(band, "Hammer", "hammer", 56);
    hammer.SetAnchor({0, 0.5f});
    hammer.rect.anchoredPosition = {48, 0};
    hammer.raycastTarget = false;

    auto& row = box.Add<engine::LayoutList>("Cards", engine::LayoutDirection::Horizontal);
    row.SetAnchors({0, 0}, {1, 1});
    row.SetSize({-56, -190});
    row.rect.anchoredPosition = {0, 4};
    row.spacing = 12;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;

    auto& close = Button(box, "Close", "Close", {200, 60}, kSandDark);
    close.SetAnchor({0.5f, 0});
    close.rect.pivot = {0.5f, 0};
    close.rect.anchoredPosition = {0, 22};

    object.AddComponent<UiElement>(group, "ArchitectUi");
    auto& architect = object.AddComponent<ArchitectUi>();
    architect.canvas = &group;
    architect.itemHolder = &row;
    architect.closeButton = &close;
    architect.purchasableBuildings = Assets::First<BuildingList>();
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

// ---- one blueprint card ----

void BuildingBlueprintUi::Start() {
    // Reacts to the press itself, not to a completed click, so the description appears at once.
    if (button) pictureListener_ = button->onPointerDown.Connect([this](const engine::PointerEvent&) { CreateTooltip(); });
    if (buyButton) buyListener_ = buyButton->onClick.Connect([this] { BuyRequest(); });
}

void BuildingBlueprintUi::CreateTooltip() {
    if (!data || !button) return;
    glm::vec2 min, max;
    button->CanvasBounds(min, max);
    // Placed at the middle of the picture's max.y edge: bounds from x 100 to 260 put it at x 180.
    UiFactory::CreateTooltip(data->description, {(min.x + max.x) / 2, max.y, 0});
}

void BuildingBlueprintUi::SetData(const BuildingData& newBuilding) {
    // Only the address is kept, so the building data must outlive the card.
    data = &newBuilding;
    Refresh();
}

void BuildingBlueprintUi::Refresh() {
    if (!data) return;
    const auto levelNow = static_cast<std::uint32_t>(BuildingManager::BuildingLevel(data->buildingId));
    if (buyButton) buyButton->interactable = false;
    if (preview) preview->SetSprite(data->sprite);
    if (title) title->SetText(data->displayName);
    if (level) level->SetText(std::to_string(levelNow) + " / " + std::to_string(data->maxLevel));
    UpdateBuyText();
    // Done before the return for a finished building, so a card that reaches its top level does
    // not keep old requirements.
    ClearResourceLines();
    const bool more = levelNow < data->maxLevel;
    if (goldGroup) goldGroup->SetActive(more);
    if (!more) return;
    // Costs are indexed by the level owned now: entry 0 pays for the first build, entry 1 for
    // going from level 1 to 2. The test above keeps the index below maxLevel, so each list needs
    // maxLevel entries; at() throws on a shorter one.
    if (cost) cost->SetText(std::to_string(data->goldCost.at(levelNow)));
    auto& scene = GetScene();
    if (!additionalResourcesParent || !scene.Templates().Has(iconNumberPrefab)) return;
    for (const auto& need : data->additionalRequiredResources.at(levelNow)) {
        auto& line = scene.Instantiate(iconNumberPrefab, &GetObject());
        Adopt(line, *additionalResourcesParent);
        auto* label = line.GetComponent<IconNumberUi>();
        if (!label) continue;
        label->Set(need.resource->sprite, need.amount);
        // The one that is short shows in red, so the player knows what to go and find.
        const bool missing = ResourceInventory::CountResources(ResourceStruct(*need.resource)) < need.amount;
        // Holding exactly the amount is enough: 5 of 5 stays in ink, 4 of 5 turns red.
        if (label->iconText) label->iconText->color = missing ? kShort : UiStyle::kInk;
    }
}

void BuildingBlueprintUi::ClearResourceLines() {
    for (auto* child : GetObject().Children())
        if (child->GetComponent<IconNumberUi>()) UiElement::DestroyScreen(*child);
}

void BuildingBlueprintUi::UpdateBuyText() {
    if (!data || !buyButton) return;
    buyButton->interactable = false;
    const auto levelNow = static_cast<std::uint32_t>(BuildingManager::BuildingLevel(data->buildingId));
    std::string caption;
    // Has to be tested first. At level 3 of 3 with three prices, goldCost.at(3) further down would
    // throw.
    if (levelNow >= data->maxLevel) {
        caption = "Max Level";
    } else if (BuildingManager::CanBuy(*data)) {
        buyButton->interactable = true;
        caption = BuildingManager::BuildingOwned(data->buildingId) ? "Upgrade" : "Build";
    } else if (EconomySystem::GetGold() < data->goldCost.at(levelNow)) {
        caption = "Need more gold";
    } else {
        // Reached when CanBuy refuses although the gold suffices. A player short of both is told
        // about the gold first.
        caption = "Missing resources";
    }
    if (buyText) buyText->SetText(caption);
}

void BuildingBlueprintUi::BuyRequest() {
    // Asked again at the click, because the button shows only what was true at the last refresh.
    if (data && BuildingManager::CanBuy(*data))
        Buy();
    else if (data)
        engine::DevLog("Not enough money to buy: ", data->displayName);
}

void BuildingBlueprintUi::Buy() {
    const BuildingData& building = *data;
    // Read before the upgrade, since the payment below goes by the old level: moving from 1 to 2
    // costs entry 1 of both lists. Read afterwards, it would charge for the next step.
    const auto before = static_cast<std::uint32_t>(BuildingManager::BuildingLevel(building.buildingId));
    const std::uint32_t after = std::min(before + 1, building.maxLevel);
    BuildingManager::UpgradeOrAddBuilding(BuildingSaveData(building.buildingId, after), true);
    EconomySystem::RemoveGold(building.goldCost.at(before));
    for (const auto& need : building.additionalRequiredResources.at(before))
        ResourceInventory::Remove(ResourceStruct(*need.resource), need.amount);
    // The card is not refreshed after a sale, so it is greyed and its buttons switched off to
    // prevent a second purchase while the window fades.
    if (preview) preview->color = kGrey;
    if (canvas) canvas->alpha = 0.5f;
    if (button) button->interactable = false;
    if (buyButton) buyButton->interactable = false;
    if (ArchitectUi* architect = ArchitectUi::Find()) architect->Close();
    // A first build ends at level 1 and gets no popup from here; only upgrades do.
    if (after > 1)
        PopupInfoUi::ShowIfAvailable(PopupData("Building Upgraded!", "Upgraded the " + building.displayName, "Awesome!",
                                               building.sprite, true, true, true));
}

engine::Object& BuildingBlueprintUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("BuildingBlueprintUi", parent);
    auto& card = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("BuildingBlueprintUi");
    card.SetSize(kCardSize);
    auto& back = card.Add<engine::Image>("Back");
    back.Stretch();
    back.color = kSandDark;
    back.cornerRadius = 22;
    auto& inner = back.Add<engine::Image>("Inner");
    inner.Stretch(4);
    inner.color = kCream;
    inner.cornerRadius = 19;

    auto& name = Text(card, "Name", "", 24, kTerracotta);
    name.bold = true;
    name.SetAnchors({0, 1}, {1, 1});
    name.rect.pivot = {0.5f, 1};
    name.SetSize({-16, 40});
    name.rect.anchoredPosition = {0, -12};
    // With wrapping off, a long name shrinks to stay on one line within the 206 left of the card's
    // width.
    name.autoSize = true;
    name.wordWrap = false;

    auto& picture = card.Add<engine::Button>("Picture");
    picture.SetAnchor({0.5f, 1});
    picture.rect.pivot = {0.5f, 1};
    picture.SetSize({160, 142});
    picture.rect.anchoredPosition = {0, -56};
    picture.color = {0.96f, 0.86f, 0.66f, 1};
    picture.cornerRadius = 18;
    auto& image = Icon(picture, "Preview", "", 140);
    // Lets the press through to the picture button beneath, which opens the tooltip.
    image.raycastTarget = false;

    auto& levelCaption = Text(card, "LevelCaption", "Level", 18, kEdge);
    levelCaption.SetAnchor({0.5f, 1});
    levelCaption.SetSize({200, 24});
    levelCaption.rect.anchoredPosition = {0, -214};
    auto& levelText = Text(card, "Level", "", 28, kInk);
    levelText.bold = true;
    levelText.SetAnchor({0.5f, 1});
    levelText.SetSize({200, 34});
    levelText.rect.anchoredPosition = {0, -238};

    // Holds the coin, the price and the resource row together, so Refresh hides all of them with
    // one call at the top level.
    auto& gold = card.Add<engine::Widget>("GoldGroup");
    gold.SetAnchors({0, 0}, {1, 0});
    gold.rect.pivot = {0.5f, 0};
    gold.SetSize({-16, 100});
    gold.rect.anchoredPosition = {0, 84};
    auto& coin = Icon(gold, "Coin", "gold", 36);
    coin.SetAnchor({0.5f, 1});
    coin.rect.anchoredPosition = {-44, -20};
    coin.raycastTarget = false;
    auto& price = Text(gold, "Cost", "", 28, kInk, engine::HorizontalAlign::Left);
    price.bold = true;
    price.SetAnchor({0.5f, 1});
    price.SetSize({110, 36});
    price.rect.anchoredPosition = {34, -20};
    auto& extras = gold.Add<engine::LayoutList>("Resources", engine::LayoutDirection::Horizontal);
    extras.SetAnchors({0, 0}, {1, 0});
    extras.rect.pivot = {0.5f, 0};
    extras.SetSize({0, 40});
    extras.rect.anchoredPosition = {0, 10};
    // No gap, because each line is 68 wide: three take 204 of the 206 available, and a fourth
    // would not fit.
    extras.spacing = 0;
    extras.childAlignment = engine::ChildAlignment::MiddleCenter;

    auto& buy = Button(card, "Buy", "", {196, 62});
    buy.SetAnchor({0.5f, 0});
    buy.rect.pivot = {0.5f, 0};
    buy.rect.anchoredPosition = {0, 16};
    buy.Caption().fontSize = 24;

    // Adopt finds the card's widgets through this component; without it the card would not move
    // into the shop's row.
    object.AddComponent<UiElement>(card);
    auto& blueprint = object.AddComponent<BuildingBlueprintUi>();
    blueprint.canvas = &card;
    blueprint.title = &name;
    blueprint.button = &picture;
    blueprint.preview = &image;
    blueprint.level = &levelText;
    blueprint.goldGroup = &gold;
    blueprint.cost = &price;
    blueprint.additionalResourcesParent = &extras;
    blueprint.buyButton = &buy;
    blueprint.buyText = &buy.Caption();
    object.AddComponent<GameUi::ReactiveButton>(buy);
    return object;
}

engine::Object& BuildingBlueprintUi::BuildIconNumber(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("IconNumberUi", parent);
    auto& line = UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("IconNumberUi");
    line.SetSize({68, 40});
    auto& icon = Icon(line, "Icon", "", 30);
    icon.SetAnchor({0, 0.5f});
    icon.rect.anchoredPosition = {16, 0};
    icon.raycastTarget = false;
    auto& number = Text(line, "Number", "", 22, kInk, engine::HorizontalAlign::Left);
    number.bold = true;
    number.SetAnchors({0, 0}, {1, 1});
    // The icon, 30 wide and centred at 16, ends at 31. Taking 32 off the width and shifting by 16
    // leaves the number the span from 32 to 68, just clear of it.
    number.SetSize({-32, 0});
    number.rect.anchoredPosition = {16, 0};
    number.wordWrap = false;  // "12" on one line, shrunk if it must be
    number.autoSize = true;
    object.AddComponent<UiElement>(line);
    // ClearResourceLines recognises a line by this component, and Refresh fills it through Set.
    object.AddComponent<IconNumberUi>(icon, number);
    return object;
}

}  // namespace quorrin
