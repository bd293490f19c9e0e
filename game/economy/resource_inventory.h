#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"
#include "game/core/slot_dictionary.h"
#include "game/economy/resource_data.h"

namespace quorrin {

using ResourceCounts = SlotDictionary<ResourceStruct, std::int32_t>;

// The counted resources the player holds.
class ResourceInventory : public SceneSingleton<ResourceInventory> {
public:
    ResourceCounts resources;
    engine::Event<> onItemAdd;

    static void Add(const ResourceStruct& resource, std::int32_t amount);
    static void Remove(const ResourceStruct& resource, std::int32_t amount);
    static void Remove(const std::vector<ResourceAmount>& resources);
    static bool HasEnoughOfResource(const ItemInfo& desired);
    static bool HasResources(const std::vector<ResourceAmount>& desired);
    static std::int32_t CountResource(const ItemInfo& desired);
    static std::int32_t CountResources(const ResourceStruct& resource);
    // Types held: known types with a count above zero. The random draws below pick among them.
    static std::int32_t CountDifferentResources();
    static const ResourceCounts& Get();
    // The launch load's replay of the saved lines; it raises onItemAdd per line but saves
    // nothing. Takes its own copy: the record's inventory list is rebuilt from the dictionary.
    static void Populate(SaveListField<ItemInfo> inventory);
    static void AddStarter();
    static const ResourceData* GetRandomOwnedResource();
    static const ResourceData* GetRandomOwnedResourceFilter(const std::vector<const ResourceData*>& ignore);

private:
    // Counts the amount in and raises onItemAdd, without a save.
    static void Put(const ResourceStruct& resource, std::int32_t amount);
};

}  // namespace quorrin
