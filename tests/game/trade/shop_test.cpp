/*
 * Checks how the merchant draws three offers, when they are renewed and what a purchase does to
 * gold and inventory. The draw tests feed chosen or seeded random numbers straight into
 * GenerateItems. The world tests walk to the merchant, pick from the choice window and work the
 * shop, which stops game time while it is open. For this reason, waits around an open window use
 * real seconds and waits for a restock use game seconds.
 */
#include <set>

#include "engine/core/random.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/trade/item_shop.h"
#include "game/trade/merchant.h"
#include "game/trade/shop_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"
#include "trade_fixture.h"

namespace {

using namespace quorrin;

ResourceData Type(const std::string& name, std::uint32_t cost) {
    ResourceData data;
    data.resourceName = name;
    data.sprite = "star";
    data.shopCost = cost;
    return data;
}

TEST(ItemShopDraw, PricesStayWithinTheirShareOfTheWorth) {
    // The stock holds pointers to these types, so they must outlive it.
    const ResourceData a = Type("A", 10), b = Type("B", 10), c = Type("C", 10);
    const ShopStock stock{{&a, &b, &c}, 0.5f, 1.3f};
    struct Case {
        float draw;
        // With a worth of 10 the price runs from 5 to 13. A draw of 0.5 gives 5 + 0.5 * 8 = 9, and
        // 0.999 gives 12.992, which is cut to 12 and not rounded up.
        std::uint32_t price;
    } cases[] = {{0.f, 5}, {0.5f, 9}, {0.999f, 12}, {1.f, 13}};
    for (const auto& c : cases) {
        engine::Random random;
        // The three picks of the shuffle, then the three prices.
        random.Script({0.f, 0.f, 0.f, c.draw, c.draw, c.draw});
        // The order of the draws is part of what is tested: were a price drawn before the picks
        // were finished, it would use up one of the zeros and come out as 5.
        const auto offers = ItemShop::GenerateItems(stock, random);
        ASSERT_EQ(offers.size(), 3u);
        for (const auto& offer : offers) EXPECT_EQ(offer.cost, c.price) << "drawn at " << c.draw;
    }
}

TEST(ItemShopDraw, OffersAreThreeDifferentTypesAndAWorthlessTypeIsFree) {
    std::vector<ResourceData> types;
    for (int i = 0; i < 6; ++i) types.push_back(Type("T" + std::to_string(i), i == 2 ? 0 : 7));
    ShopStock stock;
    // The pointers are taken only once the vector is complete, since growing it could move the
    // elements.
    for (const auto& t : types) stock.pool.push_back(&t);
    // A fixed seed makes the 200 draws the same on each run.
    engine::Random random(42);
    bool sawFree = false;
    for (int draw = 0; draw < 200; ++draw) {
        const auto offers = ItemShop::GenerateItems(stock, random);
        std::set<std::string> names;
        for (const auto& offer : offers) {
            names.insert(offer.resourceName);
            if (offer.resourceName == "T2") {
                EXPECT_EQ(offer.cost, 0u);
                sawFree = true;
            }
        }
        // The set drops repeated names, so a size of three means that all the offers differ.
        EXPECT_EQ(names.size(), 3u);
    }
    // Without this, the price check for T2 could pass by never having run.
    EXPECT_TRUE(sawFree);
    // Two types can't fill three different offers, so the draw has to throw.
    stock.pool.resize(2);
    EXPECT_THROW(ItemShop::GenerateItems(stock, random), std::logic_error);
}

class ShopWorld : public trade_test::TradeWorld {
protected:
    // Returns null when the merchant's choice doesn't open, so callers assert on the result before
    // using it.
    ShopUi* OpenShop() {
        StandAt(6.5f, 4.f);
        Scene().FindComponent<Merchant>()->Clicked();
        Frames(2);
        if (!ScreenUp("MerchantChoice")) return nullptr;
        Click("Item Shop");
        Frames(2);
        return Scene().FindComponent<ShopUi>();
    }
};

TEST_F(ShopWorld, OffersRenewEveryTwoMinutesOfGameTimeAndNeverWhileTimeStands) {
    Play();
    const double next = ItemShop::SecondsToRestock();
    EXPECT_GT(next, 100);
    EXPECT_LE(next, ItemShop::RestockInterval);

    // A window holds the time: however long it stays open, nothing is drawn.
    engine::Object& holder = Scene().CreateObject("Holder");
    // The same object has to be passed to Continue later, as the stop is held in its name.
    TimeManager::Stop(holder);
    const auto before = ItemShop::GetItems();
    int draws = 0;
    auto counting = ItemShop::Instance().onRestock.Connect([&draws] { ++draws; });
    // Long enough for two restocks if game time were running.
    game->RealSeconds(300);
    EXPECT_EQ(draws, 0);
    EXPECT_DOUBLE_EQ(ItemShop::SecondsToRestock(), next);
    TimeManager::Continue(holder);

    // Stops a tenth of a second short of the restock, then steps a tenth past it. That overshoot
    // is why the next countdown reads the interval less 0.1.
    game->GameSeconds(next - 0.1);
    EXPECT_EQ(draws, 0);
    game->GameSeconds(0.2);
    EXPECT_EQ(draws, 1);
    EXPECT_NEAR(ItemShop::SecondsToRestock(), ItemShop::RestockInterval - 0.1, 0.05);
    game->GameSeconds(ItemShop::RestockInterval);
    EXPECT_EQ(draws, 2);
    (void)before;
}

TEST_F(ShopWorld, BuyingTakesThePriceAddsOneAndCanBeRepeatedUntilThePurseIsShort) {
    Play();
    ShopUi* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(TimeManager::IsPaused()) << "the shop holds the time";
    // Prices are drawn at random, so the amounts below are worked out from this copy of the offer.
    const ItemOffer offer = ItemShop::GetItems()[0];
    const ResourceStruct key(offer.resourceName);
    // Exactly two of them and a coin over.
    const std::uint32_t purse = offer.cost * 2 + 1;
    // At a price of 9 the purse is 19: two purchases leave 10 and then 1, and the third is
    // refused. A free offer goes through three times and leaves the purse as it was.
    EconomySystem::SetGold(purse);
    const std::int32_t held = ResourceInventory::CountResources(key);

    shop->BuyRequest();  // nothing selected yet
    EXPECT_EQ(EconomySystem::GetGold(), purse);

    Click("Offer 1");
    ASSERT_TRUE(shop->highlightedItem);
    EXPECT_EQ(shop->buyText->Text(), "Buy");
    for (int i = 1; i <= 3; ++i) {
        shop->BuyRequest();
        Frames(1);
    }
    EXPECT_EQ(EconomySystem::GetGold(), offer.cost == 0 ? purse : 1u);
    EXPECT_EQ(ResourceInventory::CountResources(key), held + (offer.cost == 0 ? 3 : 2));
    if (offer.cost > 1) {
        EXPECT_EQ(shop->buyText->Text(), "Need more gold");
        EXPECT_FALSE(shop->buyButton->interactable);
    }
    EXPECT_EQ(shop->playerGold->Text(), "You have " + std::to_string(EconomySystem::GetGold()) + " <sprite name=\"gold\"> gold");
    EXPECT_EQ(shop->highlightedItem->GetOffer().resourceName, offer.resourceName) << "the offer stays selected";
    // Holds if a popup is waiting in the list or already on screen.
    EXPECT_FALSE(PopupChain::popupList.empty() && !ScreenUp("PopupInfoUi")) << "the purchase is told";

    shop->Close();
    game->RealSeconds(1);
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FALSE(ScreenUp("ShopUi"));
}

TEST_F(ShopWorld, TheMerchantOffersTheArchitectToo) {
    Play();
    // This first click comes from where the player starts, before StandAt brings them within
    // reach.
    Scene().FindComponent<Merchant>()->Clicked();
    Frames(2);
    EXPECT_FALSE(ScreenUp("MerchantChoice")) << "too far from the well";
    StandAt(6.5f, 4.f);
    Scene().FindComponent<Merchant>()->Clicked();
    Frames(2);
    ASSERT_TRUE(ScreenUp("MerchantChoice"));
    Click("Architect");
    Frames(2);
    EXPECT_TRUE(ScreenUp("ArchitectUi"));
    // The choice window needs a moment to disappear after the pick, so it is checked only after
    // this wait.
    game->RealSeconds(0.5);
    EXPECT_FALSE(ScreenUp("MerchantChoice"));
}

}  // namespace
