#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class ResourceData;

// One offer of the merchant's shop: a resource type at a price.
struct ItemOffer {
    ItemOffer(const ResourceData& data, std::uint32_t cost);
    std::string resourceName;
    std::uint32_t cost = 0;
};

// What the merchant may offer and how far a price strays from a type's worth (authored).
struct ShopStock {
    std::vector<const ResourceData*> pool;
    float lowestPrice = 0.5f;   // x shopCost
    float highestPrice = 1.3f;  // x shopCost
};

// The merchant's three offers, drawn when the shop opens for the day and again every two
// minutes of game time, whether or not anyone looks. Game time stands still while a shop window
// is open, so the offers never change under a buyer's nose.
class ItemShop : public SceneSingleton<ItemShop> {
public:
    static constexpr float RestockInterval = 120;
    static constexpr int OfferCount = 3;

    ShopStock stock;
    // The shop draws from a stream of its own, so what the rest of the world draws first never
    // changes a run's offers.
    engine::Random random;
    std::vector<ItemOffer> shopItems;
    // Raised after every new draw; an open shop window shows the new offers.
    engine::Event<> onRestock;

    static const std::vector<ItemOffer>& GetItems() { return Instance().shopItems; }
    // Three different types of the pool, each at a price drawn between the lowest and highest
    // share of its worth, cut down to whole gold.
    static std::vector<ItemOffer> GenerateItems(const ShopStock& stock, engine::Random& random);
    // Game seconds until the next draw.
    static double SecondsToRestock();

    void Start() override;

private:
    engine::Routine RenewItems();
    double nextDraw_ = 0;
};

}  // namespace quorrin
