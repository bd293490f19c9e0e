#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "game/economy/resource_data.h"

namespace quorrin {

// What lies about in the world (authored in data/pickups.json): the items the gold and potion
// pickups show, the crop of the cactus farm, and the spawn points with their pools.
struct PickupCatalog {
    struct SpawnPoint {
        std::string name;
        glm::vec3 position{0};
        std::vector<std::string> pool;  // pickup kinds, each a template "Pickup/<kind>"
    };

    std::shared_ptr<ResourceData> goldItem;      // the card of loose gold: "25 Gold"
    std::shared_ptr<ResourceData> treasureItem;  // the popup of a gold pile
    std::shared_ptr<ResourceData> potionItem;    // the card of a health potion
    const ResourceData* cactusCrop = nullptr;    // what a farm cactus gives
    std::vector<SpawnPoint> spawnPoints;

    static constexpr const char* TemplatePrefix = "Pickup/";
    static std::string TemplateOf(const std::string& kind) { return TemplatePrefix + kind; }
    // The kinds that are not resource types.
    static const std::vector<std::string>& GoldKinds();

    using IconCheck = std::function<bool(const std::string&)>;
    // `types` are the game's resource types; `bounds` how far from the origin the world reaches.
    static PickupCatalog Read(const engine::DataNode& node, const std::vector<const ResourceData*>& types, float bounds,
                              const IconCheck& iconExists = {});
};

// The catalog as a loaded asset: it lives as long as the world built from it.
struct PickupCatalogAsset : Asset {
    explicit PickupCatalogAsset(PickupCatalog catalog) : catalog(std::move(catalog)) {}
    PickupCatalog catalog;
};

}  // namespace quorrin
