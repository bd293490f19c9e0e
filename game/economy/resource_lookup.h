/*
 * Declares the scene's single place to look up and draw resource types, with static calls that
 * work on the lists of the current instance.
 */
#pragma once
#include <string>
#include <vector>

#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"
#include "game/economy/resource_data.h"

namespace quorrin {

// Finds resource types by name and draws random ones.
class ResourceLookup : public SceneSingleton<ResourceLookup> {
public:
    // Borrowed pointers: whoever fills these lists must keep the types alive. Names must be unique
    // here, or a lookup of the repeated one throws.
    std::vector<const ResourceData*> items;
    std::vector<const ResourceData*> starterItems;
    std::vector<const ResourceData*> rareItems;

    static const ResourceData* GetResourceData(const std::string& str);
    static const ResourceData* GetResourceData(const ResourceStruct& info);
    static const std::vector<const ResourceData*>& GetAllTypes();
    static const ResourceData* GetRandomResource();
    static const ResourceData* GetRandomCommonResource();
    static std::vector<const ResourceData*> GetRandomResources(std::vector<const ResourceData*> possibleItemsPool,
                                                               int count);

private:
    // The items without the rare ones, filled by the first GetRandomCommonResource.
    std::vector<const ResourceData*> commonItems;
};

}  // namespace quorrin
