/*
 * Reads the resource types and the lists that refer to them, and hands the types and camel names
 * to Assets. Read loads the items first, because the starter and rare lists are resolved by name
 * through Find. Find returns plain pointers to objects held by shared_ptr, which stay valid when
 * the vector grows or the catalog moves, as long as something still owns the item.
 */
#include "game/economy/resource_catalog.h"

#include <algorithm>

#include "game/core/assets.h"

namespace quorrin {

const ResourceData* ResourceCatalog::Find(const std::string& name) const {
    for (const auto& item : items)
        if (item->resourceName == name) return item.get();
    return nullptr;
}

ResourceCatalog ResourceCatalog::Read(const engine::DataNode& node, const IconCheck& iconExists) {
    ResourceCatalog catalog;
    for (const auto& entry : node["items"].Items()) {
        auto item = std::make_shared<ResourceData>();
        item->resourceName = entry["resourceName"].NonEmptyString();
        // Runs before the item is added, so it can only match an earlier entry.
        if (catalog.Find(item->resourceName)) entry["resourceName"].Fail("\"" + item->resourceName + "\" is named twice");
        item->sprite = entry["sprite"].NonEmptyString();
        if (iconExists && !iconExists(item->sprite))
            entry["sprite"].Fail("no icon is named \"" + item->sprite + "\"");
        item->shopCost = entry["shopCost"].Unsigned();
        item->resourceHint = entry["resourceHint"].String();
        // Every resource is counted and named in texts, so its forms are authored.
        item->SetDisplayForms(entry["singular"].NonEmptyString(), entry["plural"].NonEmptyString(),
                              entry["article"].NonEmptyString());
        catalog.items.push_back(std::move(item));
    }
    if (catalog.items.empty()) node["items"].Fail("must name at least one resource type");

    // Keeps the authored order and any repeats; a name listed twice gives the same pointer twice.
    auto names = [&](const char* key) {
        std::vector<const ResourceData*> list;
        for (const auto& n : node[key].Items()) {
            const ResourceData* type = catalog.Find(n.String());
            if (!type) n.Fail("no resource type is named \"" + n.String() + "\"");
            list.push_back(type);
        }
        return list;
    };
    catalog.starterItems = names("starterItems");
    catalog.rareItems = names("rareItems");
    // Compares counts: of 10 items, 9 rare names pass and 10 fail. A repeated name counts twice.
    if (catalog.rareItems.size() >= catalog.items.size()) node["rareItems"].Fail("leaves no common resource type");

    catalog.camelNames = std::make_shared<StringArray>();
    for (const auto& n : node["camelNames"].Items()) catalog.camelNames->array.push_back(n.NonEmptyString());

    return catalog;
}

void ResourceCatalog::Register() const {
    // The starter and rare lists are not added; they stay with the catalog.
    for (const auto& item : items) Assets::Add(item);
    Assets::Add(camelNames);
}

}  // namespace quorrin
