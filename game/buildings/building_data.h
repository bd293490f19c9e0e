#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "game/core/assets.h"
#include "game/economy/resource_data.h"

namespace quorrin {

// One kind of village building (authored in data/buildings.json).
class BuildingData : public Asset {
public:
    std::string buildingId;
    std::string displayName;
    std::string description;
    std::string sprite;  // the picture's icon name
    // Entry L is the price of going from level L to L + 1 (entry 0: the first build).
    std::vector<std::uint32_t> goldCost;
    std::uint32_t maxLevel = 0;
    // Entry L: what is also needed, and used up, to go from level L to L + 1, in authored order.
    std::vector<std::vector<ResourceAmount>> additionalRequiredResources;
};

// The buildings the architect offers, in the order of its cards.
class BuildingList : public Asset {
public:
    std::vector<const BuildingData*> buildings;
};

// Where a building stands in the village (authored with the world layout, data/world.json).
struct BuildingSite {
    glm::vec3 position{0};
    float turn = 0;  // degrees about the vertical
};

// Every building kind with its site, read and checked before the village is built.
struct BuildingCatalog {
    // The five kinds the village is made for; the data must describe each exactly once.
    static constexpr const char* CactusFarmId = "cactusFarm";
    static constexpr const char* CamelFarmId = "camelFarm";
    static constexpr const char* ShamanId = "shaman";
    static constexpr const char* CactusGodId = "cactusGod";
    static constexpr const char* FriendStatueId = "friendStatue";
    static const std::vector<std::string>& Ids();

    std::vector<std::shared_ptr<BuildingData>> buildings;
    std::shared_ptr<BuildingList> list;
    std::vector<BuildingSite> sites;  // beside `buildings`

    const BuildingData* Find(const std::string& id) const;

    using IconCheck = std::function<bool(const std::string&)>;
    // `buildings` is data/buildings.json, `village` the village of data/world.json.
    static BuildingCatalog Read(const engine::DataNode& buildings, const engine::DataNode& village,
                                const std::vector<const ResourceData*>& types, const IconCheck& iconExists = {});
    // Makes the kinds and the list loaded assets, which live until the world is built again.
    void Register() const;
};

}  // namespace quorrin
