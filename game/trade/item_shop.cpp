/*
 * Draws the merchant's offers and renews them on a timer. Start makes the first draw itself,
 * because RenewItems waits a full interval before each of its own. Each draw replaces shopItems,
 * so a reference to an old offer must not be kept past a restock.
 */
#include "game/trade/item_shop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/economy/resource_data.h"

namespace quorrin {

ItemOffer::ItemOffer(const ResourceData& data, std::uint32_t cost) : resourceName(data.resourceName), cost(cost) {}

std::vector<ItemOffer> ItemShop::GenerateItems(const ShopStock& stock, engine::Random& random) {
    std::vector<const ResourceData*> types = stock.pool;
    if (types.size() < static_cast<std::size_t>(OfferCount))
        throw std::logic_error("the shop needs at least three resource types to offer");
    // A shuffle that only goes as far as the offers need.
    for (int i = 0; i < OfferCount; ++i) {
        // Picks only from place i onwards, so a type already dealt to an earlier place cannot come
        // up again.
        const int pick = random.Range(i, static_cast<int>(types.size()));
        std::swap(types[static_cast<std::size_t>(i)], types[static_cast<std::size_t>(pick)]);
    }
    std::vector<ItemOffer> offers;
    for (int i = 0; i < OfferCount; ++i) {
        const ResourceData& type = *types[static_cast<std::size_t>(i)];
        const float worth = static_cast<float>(type.shopCost);
        const float price = random.Range(stock.lowestPrice * worth, stock.highestPrice * worth);
        // A shopCost of 20 with shares 0.5 and 1.3 gives a draw between 10 and 26, and 17.8
        // becomes 17. The floor of 0 keeps the cast to unsigned valid.
        offers.emplace_back(type, static_cast<std::uint32_t>(std::max(0.f, std::trunc(price))));
    }
    return offers;
}

double ItemShop::SecondsToRestock() {
    auto& self = Instance();
    // Stays at 0 when the time has passed but the routine has not resumed yet.
    return std::max(0.0, self.nextDraw_ - self.GetScene().Time().game.time);
}

void ItemShop::Start() {
    shopItems = GenerateItems(stock, random);
    StartRoutine(RenewItems());
}

engine::Routine ItemShop::RenewItems() {
    for (;;) {
        nextDraw_ = GetScene().Time().game.time + RestockInterval;
        co_await engine::WaitForSeconds(RestockInterval);
        shopItems = GenerateItems(stock, random);
        onRestock.Raise();
    }
}

}  // namespace quorrin
