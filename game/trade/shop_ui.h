#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/trade/item_shop.h"
#include "game/ui/window_ui.h"

namespace quorrin {

class ShopUi;

// One offer of the shop window: the type's picture and its price. Pressing it selects it.
class ShopItemUi : public engine::Component {
public:
    ItemOffer data;
    engine::Handle<engine::Image> preview;
    engine::Handle<engine::Label> cost;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::FadeGroup> canvas;
    engine::Handle<engine::Image> effect;  // the glow behind a selected offer
    ShopUi* shop = nullptr;

    explicit ShopItemUi(ItemOffer offer) : data(std::move(offer)) {}

    void SetData(const ItemOffer& newData);
    void Highlight();
    void Deselect();
    void GrayOut();
    const ItemOffer& GetOffer() const { return data; }

    void Start() override;

private:
    void Refresh();
    engine::Connection clickListener_;
};

// The merchant's shop window: the three offers, the selected one's name, a buy button that
// says whether the purse allows it, and the balance. Game time stands still while it is open.
class ShopUi : public WindowUi {
public:
    engine::Handle<engine::Widget> itemHolder;
    engine::Handle<ShopItemUi> highlightedItem;
    engine::Handle<engine::Label> itemName, buyText, playerGold;
    engine::Handle<engine::Button> buyButton, closeButton;

    void ShowShopItems(const std::vector<ItemOffer>& items);
    void UpdatePlayerGold();
    void UpdateName(const std::string& name);
    void SetHighlight(ShopItemUi& data);
    void UpdateBuyText(const ItemOffer& offer);
    // Bound to the buy button.
    void BuyRequest();
    void Buy();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void Refresh() override;

private:
    void CreateShopItem(const ItemOffer& data, int place);
    engine::Connection buyListener_, closeListener_, goldListener_, restockListener_;
};

// The merchant's question: his own wares, or the architect's catalogue of buildings.
class MerchantChoice : public engine::Component {
public:
    engine::Handle<engine::FadeGroup> canvas;

    void Close();
    void CreateShop();
    void CreateArchitect();

    void Start() override;
    void OnDestroy() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
    engine::Connection shopListener_, architectListener_, closeListener_;
};

}  // namespace quorrin
