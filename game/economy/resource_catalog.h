#pragma once
#include <functional>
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
    using IconCheck = std::function<bool(const std::string&)>;
    static ResourceCatalog Read(const engine::DataNode& node, const IconCheck& iconExists);
    // Makes the types the loaded assets of their kinds.
    void Register() const;
    const ResourceData* Find(const std::string& name) const;
};

}  // namespace quorrin
