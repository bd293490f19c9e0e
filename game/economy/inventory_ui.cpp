/*
 * Runs the backpack window and the entries inside it. The window opens itself on Start: it stops
 * game time, joins the window stack and starts a routine that adds one entry per resource held.
 * Each entry looks up its resource data, pops in, and answers a press with a tooltip and a wobble.
 * Close undoes the stop and the stack entry at once, then destroys the window after its fade.
 * Since game time is stopped throughout, waits and tweens here run on real time.
 */
#include "game/economy/inventory_ui.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/core/time_manager.h"
#include "game/ui/window_stack.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
constexpr glm::vec2 kEntrySize{118, 140};
constexpr float kEntryGap = 14;
}  // namespace

// ---- the window ----

void InventoryUi::Start() {
    if (closeButton) closeListener_ = closeButton->onClick.Connect([this] { Close(); });
    Open();
}

void InventoryUi::Open() {
    if (canvasGroup) CanvasMenuUi::Show(*canvasGroup);
    // The window's own object identifies it to both the time manager and the stack, so Close must
    // hand back the same object to each.
    TimeManager::Stop(GetObject());
    WindowStack::Opened(GetObject(), [this] { Close(); });
    CreateAllItems();
}

// Covers a window destroyed without Close. After an ordinary Close this is the second Closed call
// for the same object.
void InventoryUi::OnDestroy() { WindowStack::Closed(GetObject()); }

void InventoryUi::CreateAllItems() {
    // A request during a running fill is dropped: two fills at once would share created_ and add
    // every resource twice.
    if (!inOpenRoutine) StartRoutine(CreateAllItemsRoutine());
}

engine::Routine InventoryUi::CreateAllItemsRoutine() {
    inOpenRoutine = true;
    // Entry objects stay children of the window's object even though their widgets move under
    // itemHolder, so old entries are looked for here.
    if (itemHolder)
        for (auto* entry : GetObject().Children())
            if (entry->GetComponent<InventoryItemUi>()) UiElement::DestroyScreen(*entry);
    created_ = 0;
    // A copy: the inventory may change while the entries pop in.
    std::vector<ItemInfo> lines;
    for (const auto* entry : ResourceInventory::Get().Entries()) lines.emplace_back(entry->first, entry->second);
    if (emptyText) emptyText->SetActive(lines.empty());
    for (const auto& line : lines) {
        CreateSingleItem(line);
        co_await engine::WaitForRealSeconds(0.1);
    }
    inOpenRoutine = false;
}

void InventoryUi::CreateSingleItem(const ItemInfo& data) {
    auto& scene = GetScene();
    if (!scene.Templates().Has(itemPrefab)) return;
    auto& entry = scene.Instantiate(itemPrefab, &GetObject());
    if (auto* element = entry.GetComponent<UiElement>(); element && element->Root() && itemHolder) {
        auto* root = element->Root();
        root->SetParent(*itemHolder);
        // Slots fill left to right, then down. The seventh entry has created_ = 6, so column 1 and
        // row 1, and its middle lies at x = 59 + 132 = 191, y = -70 - 154 = -224 from the holder's
        // top left corner.
        const int column = created_ % Columns, row = created_ / Columns;
        root->SetAnchor({0, 1});
        root->rect.pivot = {0.5f, 0.5f};
        root->rect.anchoredPosition = {kEntrySize.x / 2 + static_cast<float>(column) * (kEntrySize.x + kEntryGap),
                                       -kEntrySize.y / 2 - static_cast<float>(row) * (kEntrySize.y + kEntryGap)};
    }
    ++created_;
    if (auto* item = entry.GetComponent<InventoryItemUi>()) item->SetData(data);
}

void InventoryUi::Close() {
    // Both the button and the window stack can call this. The flag is never reset, so time is
    // continued and destruction started once, and a closed window cannot be reused.
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    TimeManager::Continue(GetObject());
    if (canvasGroup) CanvasMenuUi::Hide(*canvasGroup, 0.2f);
    StartRoutine(DestroyLater());
}

// Real time: another screen may still hold game time stopped.
engine::Routine InventoryUi::DestroyLater() {
    // Longer than the 0.2 s fade in Close, so the window is not removed while still visible.
    co_await engine::WaitForRealSeconds(0.3);
    UiElement::DestroyScreen(GetObject());
}

engine::Object& InventoryUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("InventoryUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "InventoryUi");
    // Five columns with four gaps take 5 x 132 - 14 = 646; the 64 adds a margin of 32 on each
    // side, giving 710. The holder's width of -64 below takes the same margin off again, so change
    // the two together.
    const float width = InventoryUi::Columns * (kEntrySize.x + kEntryGap) - kEntryGap + 64;
    auto& box = Panel(group, "Panel", {width, 520});
    auto [band, title] = HeadingBand(box, "Title", "Backpack", 74, 36);
    auto& bag = Icon(band, "BagIcon", "backpack", 56);
    bag.SetAnchor({0, 0.5f});
    bag.rect.anchoredPosition = {44, 0};
    bag.raycastTarget = false;

    auto& holder = box.Add<engine::Widget>("ItemHolder");
    holder.SetAnchors({0, 0}, {1, 1});
    holder.SetSize({-64, -190});
    holder.rect.anchoredPosition = {0, -10};
    auto& empty = Text(box, "Empty",
                       "Nothing in here yet.\nWalk into flowers, stones and coins in the desert to gather them.", 26);
    empty.SetSize({width - 120, 160});
    empty.rect.anchoredPosition = {0, 10};
    // Hidden until CreateAllItemsRoutine has read the inventory and knows whether it is empty.
    empty.SetActive(false);

    auto& close = Button(box, "Close", "Close", {220, 64}, kSandDark);
    close.SetAnchor({0.5f, 0});
    close.rect.pivot = {0.5f, 0};
    close.rect.anchoredPosition = {0, 24};

    object.AddComponent<UiElement>(group, "InventoryUi");
    auto& window = object.AddComponent<InventoryUi>();
    window.canvasGroup = &group;
    window.itemHolder = &holder;
    window.closeButton = &close;
    window.emptyText = &empty;
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

// ---- one entry ----

void InventoryItemUi::Start() {
    if (auto* element = GetObject().GetComponent<UiElement>(); element && element->Root()) {
        auto* root = element->Root();
        // Build sets the same zero scale, so the card does not flash at full size before Start
        // runs.
        root->rect.scale = {0, 0};
        UiTween::Scale(*root, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    // On the press itself: the tooltip lives as long as the finger stays down.
    if (button_) pressListener_ = button_->onPointerDown.Connect([this](const engine::PointerEvent&) { Interact(); });
}

void InventoryItemUi::SetData(const ItemInfo& info) {
    data_ = ResourceLookup::GetResourceData(info.data);
    if (itemImage && data_) itemImage->SetSprite(data_->sprite);
    // Without resource data the entry still shows the name from its record, or a blank, along with
    // its amount; the picture is left alone and Interact gives no tooltip.
    if (nameText) nameText->SetText(data_ ? data_->resourceName : info.data.resourceName.value_or(""));
    if (amountText) amountText->SetText(std::to_string(info.amount));
}

void InventoryItemUi::Interact() {
    if (data_ && button_) {
        glm::vec2 min, max;
        button_->CanvasBounds(min, max);
        // The middle of the card's top edge: bounds from (100, 200) to (218, 340) give (159, 340).
        const glm::vec2 top{(min.x + max.x) / 2, max.y};
        UiFactory::CreateTooltip(data_->resourceHint, {top.x, top.y, 0});
    }
    // Pressing again during a wobble asks for the tooltip again but does not start a second
    // wobble, whose relative turns would add to the first.
    if (!spinning_) StartRoutine(Bounce());
}

// Real time: the window holds game time stopped.
engine::Routine InventoryItemUi::Bounce() {
    spinning_ = true;
    for (float turn : {20.f, -20.f, 12.f, -12.f}) {
        // Two legs of 0.035 s fill the 0.07 s wait, so the picture is back before the next turn;
        // the whole wobble takes 0.35 s.
        if (itemImage) UiTween::Rotate(*itemImage, turn, 0.035f).SetRelative().SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
        co_await engine::WaitForRealSeconds(0.07);
    }
    if (itemImage) UiTween::Rotate(*itemImage, 0, 0.07f).SetUpdate(true);
    co_await engine::WaitForRealSeconds(0.07);
    spinning_ = false;
}

engine::Object& InventoryItemUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("InventoryItemUi", parent);
    auto& card = UiElement::WidgetParentOf(scene, parent).Add<engine::Button>("InventoryItemUi");
    card.SetSize(kEntrySize);
    card.rect.scale = {0, 0};  // it pops in when it starts
    card.color = kSandDark;
    card.cornerRadius = 20;
    auto& inner = card.Add<engine::Image>("Inner");
    inner.Stretch(4);
    inner.color = kCream;
    inner.cornerRadius = 17;
    // The images on the card ignore the pointer so that a press reaches the card, which is the
    // button Start listens to.
    inner.raycastTarget = false;
    auto& picture = Icon(card, "ItemImage", "", 70);
    picture.rect.anchoredPosition = {0, 20};
    picture.raycastTarget = false;
    auto& amount = Text(card, "Amount", "", 26, kCream);
    amount.bold = true;
    amount.SetAnchor({1, 1});
    amount.rect.pivot = {1, 1};
    amount.SetSize({52, 36});
    amount.rect.anchoredPosition = {-4, -4};
    auto& badge = card.Add<engine::Image>("AmountBack");
    badge.SetAnchor({1, 1});
    badge.rect.pivot = {1, 1};
    badge.SetSize({52, 36});
    badge.rect.anchoredPosition = {-4, -4};
    badge.color = kTerracotta;
    badge.cornerRadius = 18;
    badge.raycastTarget = false;
    // The badge was added after the number and would cover it; later siblings are drawn on top, so
    // the number moves to the end.
    amount.SetAsLastSibling();
    amount.autoSize = true;
    amount.wordWrap = false;
    auto& name = Text(card, "Name", "", 18, kInk);
    name.bold = true;
    name.SetAnchors({0, 0}, {1, 0});
    name.rect.pivot = {0.5f, 0};
    name.SetSize({-10, 40});
    name.rect.anchoredPosition = {0, 6};
    name.autoSize = true;

    object.AddComponent<UiElement>(card);
    auto& item = object.AddComponent<InventoryItemUi>();
    item.itemImage = &picture;
    item.amountText = &amount;
    item.nameText = &name;
    item.button_ = &card;
    return object;
}

}  // namespace quorrin
