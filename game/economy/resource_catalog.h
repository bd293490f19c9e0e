#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"
#include "game/economy/resource_data.h"

namespace quorrin {

// The authored resource types and the lists that name them.
struct ResourceCatalog {
    std::vector<std::shared_ptr<ResourceData>> items;
    std::vector<const ResourceData*> starterItems;
    std::vector<const ResourceData*> rareItems;
    std::shared_ptr<StringArray> camelNames;

    // Checks every name, icon and list.
    static ResourceCatalog Read(const engine::DataNode& node, const std::vector<std::string>& knownIcons);
    // Makes the types the loaded assets of their kinds.
    void Register() const;
    const ResourceData* Find(const std::string& name) const;
};

}  // namespace quorrin
