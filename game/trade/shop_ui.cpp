/*
 * Runs the merchant's question menu and his shop window. The menu closes itself before it asks
 * UiFactory for the shop or the architect's screen. In the shop, pressing an entry reports its
 * offer to the window, which moves the glow, shows the name and sets the buy button by comparing
 * price and purse. A purchase reads the offer back from that selected entry. Both Build functions
 * create widgets and fill the component's handles first, because Start reads those handles later.
 * Restocks and gold changes reach the open window through listeners connected in Start.
 */
#include "game/trade/shop_ui.h"

#include "engine/core/scene.h"
#include "engine/ui/layout_list.h"
#include "game/core/palette.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/window_stack.h"

namespace quorrin {

namespace {
// Width and height of one entry; ShopUi::Build derives the row's width from it, so the two change
// together.
constexpr glm::vec2 kEntrySize{150, 170};
using palette::kGrey;

// Adds a picture to the left of the shared heading. The qualified call in the body reaches the
// UiStyle helper rather than this function of the same name.
engine::Image& HeadingBand(engine::Widget& box, const std::string& text, const std::string& icon) {
    using namespace UiStyle;
    auto [band, heading] = UiStyle::HeadingBand(box, "Title", text, 70, 34);
    heading.SetSize({-2 * 84, -16});  // clear of the picture on the left, still centred
    heading.wordWrap = false;
    heading.autoSize = true;  // a long name shrinks rather than wrapping
    auto& picture = Icon(band, "HeadingIcon", icon, 50);
    picture.SetAnchor({0, 0.5f});
    picture.rect.anchoredPosition = {46, 0};
    picture.raycastTarget = false;
    return band;
}
}  // namespace

// ---- one offer ----

void ShopItemUi::Start() {
    if (button) clickListener_ = button->onClick.Connect([this] { Highlight(); });
    Refresh();
}

void ShopItemUi::SetData(const ItemOffer& newData) {
    data = newData;
    Refresh();
}

// An unknown resource name still gives a usable entry: the lookup returns null and the star stands
// in for its picture.
void ShopItemUi::Refresh() {
    const ResourceData* type = ResourceLookup::GetResourceData(data.resourceName);
    if (preview) preview->SetSprite(type ? type->sprite : "star");
    if (cost) cost->SetText(std::to_string(data.cost));
}

// The window is told first, so that SetHighlight can put out the previous entry's glow before this
// one lights up. Pressing entry 1 and then entry 2 leaves just entry 2 glowing.
void ShopItemUi::Highlight() {
    if (!shop) return;
    shop->UpdateName(data.resourceName);
    shop->SetHighlight(*this);
    if (effect) effect->SetActive(true);
}

void ShopItemUi::Deselect() {
    if (effect) effect->SetActive(false);
}

void ShopItemUi::GrayOut() {
    if (preview) preview->color = kGrey;
    if (canvas) canvas->alpha = 0.5f;
    if (button) button->interactable = false;
}

// ---- the window ----

void ShopUi::Start() {
    if (IsClosing()) return;  // closed before its first frame: it never holds the time
    if (buyButton) {
        // Nothing is selected yet, so there is nothing to buy; UpdateBuyText wakes the button
        // after a selection.
        buyButton->interactable = false;
        buyListener_ = buyButton->onClick.Connect([this] { BuyRequest(); });
    }
    if (closeButton) closeListener_ = closeButton->onClick.Connect([this] { Close(); });
    // Gold can change while the window is open. The balance is rewritten, and a selected offer is
    // checked again, so the button does not keep an outdated answer.
    goldListener_ = EconomySystem::Instance().onGoldChange.Connect([this] {
        UpdatePlayerGold();
        if (highlightedItem) UpdateBuyText(highlightedItem->GetOffer());
    });
    // A restock rebuilds the entries and drops the selection, so an offer that has left the shop
    // does not stay selected.
    restockListener_ = ItemShop::Instance().onRestock.Connect([this] { ShowShopItems(ItemShop::GetItems()); });
    WindowUi::Start();
}

void ShopUi::Refresh() {
    ShowShopItems(ItemShop::GetItems());
    UpdatePlayerGold();
}

// Rebuilds the row from scratch. The entries' objects are children of this window's object while
// their widgets sit under itemHolder, which is why the old ones are looked up here and not in the
// row.
void ShopUi::ShowShopItems(const std::vector<ItemOffer>& items) {
    // Dropped before the old entries go, so that a gold change or a buy press finds no selection
    // instead of an outgoing entry.
    highlightedItem.Reset();
    for (auto* child : GetObject().Children())
        if (child->GetComponent<ShopItemUi>()) UiElement::DestroyScreen(*child);
    if (itemName) itemName->SetText("Pick something you like");
    if (buyText) buyText->SetText("Buy");
    if (buyButton) buyButton->interactable = false;
    // Places count from 1: the offer at index 0 becomes the button "Offer 1".
    for (std::size_t i = 0; i < items.size(); ++i) CreateShopItem(items[i], static_cast<int>(i) + 1);
}

void ShopUi::CreateShopItem(const ItemOffer& data, int place) {
    using namespace UiStyle;
    // Tested before the object is created, so a window without a row gets no entry objects lacking
    // widgets.
    if (!itemHolder) return;
    engine::Scene& scene = GetScene();
    auto& object = scene.CreateObject("ShopItemUi", &GetObject());
    auto& group = itemHolder->Add<engine::FadeGroup>("Offer " + data.resourceName);
    group.SetSize(kEntrySize);
    auto& glow = group.Add<engine::Image>("Highlight");
    glow.Stretch(-6);
    glow.color = kSun;
    glow.cornerRadius = 26;
    glow.SetActive(false);
    // Named by place, so a script can pick whatever the draw put there.
    auto& button = Button(group, "Offer " + std::to_string(place), "", kEntrySize, kCream);
    button.Stretch();
    auto& picture = Icon(button, "Preview", "star", 92);
    picture.rect.anchoredPosition = {0, 22};
    // The picture and the coin lie on top of the button; without this they could catch the press
    // meant for it.
    picture.raycastTarget = false;
    auto& coin = Icon(button, "Coin", "gold", 30);
    coin.rect.anchoredPosition = {-30, -52};
    coin.raycastTarget = false;
    auto& price = Text(button, "Cost", "", 30, kInk, engine::HorizontalAlign::Left);
    price.bold = true;
    price.SetSize({90, 40});
    price.rect.anchoredPosition = {35, -52};

    object.AddComponent<UiElement>(group);
    auto& entry = object.AddComponent<ShopItemUi>(data);
    // These handles must be set before the entry's Start, which connects the button and fills in
    // picture and price.
    entry.preview = &picture;
    entry.cost = &price;
    entry.button = &button;
    entry.canvas = &group;
    entry.effect = &glow;
    entry.shop = this;
    object.AddComponent<GameUi::ReactiveButton>(button);
}

void ShopUi::UpdatePlayerGold() {
    if (playerGold)
        playerGold->SetText("You have " + std::to_string(EconomySystem::GetGold()) + " <sprite name=\"gold\"> gold");
}

void ShopUi::UpdateName(const std::string& name) {
    if (itemName) itemName->SetText(name);
}

// Remembers the selection that Buy will use. Pressing the selected entry again skips Deselect, so
// its glow stays on.
void ShopUi::SetHighlight(ShopItemUi& data) {
    if (highlightedItem && highlightedItem.Get() != &data) highlightedItem->Deselect();
    highlightedItem = &data;
    UpdateBuyText(data.GetOffer());
}

void ShopUi::UpdateBuyText(const ItemOffer& offer) {
    // An exact match is enough: with 50 gold a price of 50 can be bought, while a price of 51
    // shows "Need more gold" and disables the button.
    const bool affordable = EconomySystem::GetGold() >= offer.cost;
    if (buyText) buyText->SetText(affordable ? "Buy" : "Need more gold");
    if (buyButton) buyButton->interactable = affordable;
}

// The button's state may lag behind the purse, so the price is compared again on the press. An
// entry whose object is already being destroyed is not sold.
void ShopUi::BuyRequest() {
    if (!highlightedItem || highlightedItem->GetObject().IsDestroying()) return;
    if (EconomySystem::GetGold() >= highlightedItem->GetOffer().cost) Buy();
}

void ShopUi::Buy() {
    // A copy, so the rest of the purchase does not depend on the entry or the selection staying as
    // they are while gold and inventory change.
    const ItemOffer offer = highlightedItem->GetOffer();
    // Buy is public and can be called without BuyRequest, so it checks the purse itself. It still
    // needs a selected entry, which it does not test for.
    if (EconomySystem::GetGold() < offer.cost) return;
    const ResourceData* type = ResourceLookup::GetResourceData(offer.resourceName);
    // An unknown resource ends the purchase before inventory or gold is touched, so nothing is
    // paid for nothing.
    if (!type) return;
    ResourceInventory::Add(ResourceStruct(type->resourceName), 1);
    EconomySystem::RemoveGold(offer.cost);
    PopupInfoUi::ShowIfAvailable(
        PopupData("Purchased Item", "Purchased " + type->article, "Collect", type->sprite, true, true, false));
    UpdatePlayerGold();
    // The offer stays selected and can be bought again while the gold lasts. With 100 gold and a
    // price of 60, the first purchase leaves 40 and the button goes to sleep.
    UpdateBuyText(offer);
}

engine::Object& ShopUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("ShopUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "ShopUi");
    auto& box = Panel(group, "Panel", {620, 470});
    HeadingBand(box, "Faris's Wares", "coin");

    auto& row = box.Add<engine::LayoutList>("Offers", engine::LayoutDirection::Horizontal);
    // Room for three entries and the two gaps between them: 3 * 150 + 2 * 26 = 502, inside the 620
    // wide panel. The 26 must match the spacing set below.
    row.SetSize({3 * kEntrySize.x + 2 * 26, kEntrySize.y});
    row.rect.anchoredPosition = {0, 62};
    row.spacing = 26;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;

    auto& name = Text(box, "ItemName", "", 30, kTerracotta);
    name.bold = true;
    name.SetSize({560, 44});
    name.rect.anchoredPosition = {0, -52};

    auto& buy = Button(box, "Buy", "Buy", {270, 62}, kSun);
    buy.rect.anchoredPosition = {-130, -120};
    auto& close = Button(box, "Close", "Close", {200, 62}, kSandDark);
    close.rect.anchoredPosition = {170, -120};

    auto& gold = Text(box, "PlayerGold", "", 26, kInk);
    gold.SetSize({560, 40});
    gold.rect.anchoredPosition = {0, -184};

    object.AddComponent<UiElement>(group, "ShopUi");
    auto& shop = object.AddComponent<ShopUi>();
    shop.canvas = &group;
    shop.itemHolder = &row;
    shop.itemName = &name;
    shop.buyButton = &buy;
    // The button's own caption, so UpdateBuyText changes the words on the button itself.
    shop.buyText = &buy.Caption();
    shop.closeButton = &close;
    shop.playerGold = &gold;
    object.AddComponent<GameUi::ReactiveButton>(buy);
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

// ---- the merchant's question ----

// A press can reach the buttons in the frame the menu was made, before it starts: a menu
// closed that early never registers as open.
void MerchantChoice::Start() {
    if (closing_) return;
    if (canvas) CanvasMenuUi::Show(*canvas);
    // The stack receives Close as its callback, so closing from there takes the same path as the
    // "Not now" button.
    WindowStack::Opened(GetObject(), [this] { Close(); });
}

// Covers a menu destroyed without Close. After a normal Close this is a second call for the same
// object.
void MerchantChoice::OnDestroy() { WindowStack::Closed(GetObject()); }

// The flag makes further calls do nothing, so one fade and one destroy routine are started. The
// menu leaves the window stack at once, although it stays on screen while it fades.
void MerchantChoice::Close() {
    if (closing_) return;
    closing_ = true;
    UiElement::MarkClosing(GetObject());
    WindowStack::Closed(GetObject());
    if (canvas) CanvasMenuUi::Hide(*canvas, 0.2f);
    StartRoutine(DestroyLater());
}

engine::Routine MerchantChoice::DestroyLater() {
    // Real seconds, because the shop opened from here stops game time and a wait in game time
    // would hang with it. The 0.4 leaves room for the 0.2 second fade.
    co_await engine::WaitForRealSeconds(0.4);
    GetScene().Destroy(GetObject());
}

// Close comes first, so this menu is off the window stack before the next window is created.
void MerchantChoice::CreateShop() {
    Close();
    UiFactory::CreateShop();
}

void MerchantChoice::CreateArchitect() {
    Close();
    UiFactory::CreateArchitect();
}

engine::Object& MerchantChoice::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("MerchantChoice", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "MerchantChoice");
    auto& box = Panel(group, "Panel", {580, 330});
    HeadingBand(box, "Faris the Merchant", "coin");
    auto& line = Text(box, "Question", "Welcome, friend! Fancy my wares, or shall I fetch the architect's plans?", 24, kInk);
    line.SetSize({460, 70});
    line.rect.anchoredPosition = {0, 48};
    auto& shop = Button(box, "Item Shop", "Item Shop", {210, 64}, kSun);
    shop.rect.anchoredPosition = {-115, -40};
    auto& architect = Button(box, "Architect", "Architect", {210, 64}, kTurquoise);
    architect.rect.anchoredPosition = {115, -40};
    auto& later = Button(box, "Not now", "Not now", {180, 52}, kSandDark);
    later.rect.anchoredPosition = {0, -118};

    object.AddComponent<UiElement>(group, "MerchantChoice");
    auto& choice = object.AddComponent<MerchantChoice>();
    choice.canvas = &group;
    // Connected here and not in Start, since a press can arrive before Start has run. The
    // connections are kept in the component that the lambdas refer to.
    choice.shopListener_ = shop.onClick.Connect([&choice] { choice.CreateShop(); });
    choice.architectListener_ = architect.onClick.Connect([&choice] { choice.CreateArchitect(); });
    choice.closeListener_ = later.onClick.Connect([&choice] { choice.Close(); });
    for (auto* button : {&shop, &architect, &later}) object.AddComponent<GameUi::ReactiveButton>(*button);
    return object;
}

}  // namespace quorrin
