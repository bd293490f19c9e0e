/*
 * Turns the pickup data into a PickupCatalog and checks it on the way. Read builds the three
 * display items through Item, resolves the cactus crop against the given resource types, then
 * reads the spawn points, whose pool names must be a resource type or one of GoldKinds. A bad
 * value is reported with Fail on the node that holds it. The catalog owns its display items but
 * only points at the crop, so the resource types must outlive it.
 */
#include "game/economy/pickup_catalog.h"

#include <algorithm>
#include <cmath>

namespace quorrin {

namespace {
using engine::DataNode;

std::shared_ptr<ResourceData> Item(const DataNode& node, const PickupCatalog::IconCheck& iconExists) {
    auto item = std::make_shared<ResourceData>();
    item->resourceName = node["resourceName"].NonEmptyString();
    item->sprite = node["sprite"].NonEmptyString();
    // An empty iconExists, the default, skips this check.
    if (iconExists && !iconExists(item->sprite)) node["sprite"].Fail("no icon is named \"" + item->sprite + "\"");
    item->resourceHint = node.String("resourceHint", "");
    // These forms may be absent here, unlike those of the resource types, and then stay empty.
    item->SetDisplayForms(node.String("singular", ""), node.String("plural", ""), node.String("article", ""));
    return item;
}

const ResourceData* TypeNamed(const std::vector<const ResourceData*>& types, const std::string& name) {
    for (const auto* type : types)
        if (type->resourceName == name) return type;
    return nullptr;
}
}  // namespace

const std::vector<std::string>& PickupCatalog::GoldKinds() {
    // Must match the names PickupTemplates::Register uses: a pool entry Large Gold stands for the
    // template Pickup/Large Gold.
    static const std::vector<std::string> kinds = {"Gold Pile", "Small Gold", "Medium Gold", "Large Gold"};
    return kinds;
}

PickupCatalog PickupCatalog::Read(const DataNode& node, const std::vector<const ResourceData*>& types, float bounds,
                                  const IconCheck& iconExists) {
    PickupCatalog catalog;
    catalog.goldItem = Item(node["goldItem"], iconExists);
    catalog.treasureItem = Item(node["treasureItem"], iconExists);
    catalog.potionItem = Item(node["potionItem"], iconExists);
    const auto crop = node["cactusCrop"].NonEmptyString();
    catalog.cactusCrop = TypeNamed(types, crop);
    if (!catalog.cactusCrop) node["cactusCrop"].Fail("no resource type is named \"" + crop + "\"");

    const auto& goldKinds = GoldKinds();
    for (const auto& entry : node["spawnPoints"].Items()) {
        SpawnPoint point;
        point.name = entry["name"].NonEmptyString();
        point.position = entry["position"].Vec3();
        // Tests a square on x and z, edge included, and leaves height alone: with bounds 50, x =
        // -50 passes and x = -50.5 fails.
        if (std::abs(point.position.x) > bounds || std::abs(point.position.z) > bounds)
            entry["position"].Fail("lies outside the world's bounds");
        for (const auto& kind : entry["pool"].Items()) {
            const auto name = kind.NonEmptyString();
            const bool gold = std::find(goldKinds.begin(), goldKinds.end(), name) != goldKinds.end();
            if (!gold && !TypeNamed(types, name)) kind.Fail("no resource type or gold pickup is named \"" + name + "\"");
            point.pool.push_back(name);
        }
        if (point.pool.empty()) entry["pool"].Fail("must name at least one pickup");
        catalog.spawnPoints.push_back(std::move(point));
    }
    return catalog;
}

}  // namespace quorrin
