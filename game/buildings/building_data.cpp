/*
 * Turns the authored building and village data into a checked catalogue. Read takes the entries
 * one by one through ReadBuilding, pairs each with its site, and last makes sure that no expected
 * id was left out. A broken rule is reported by Fail on the node at fault, and the code after it
 * takes the rule as kept, so Fail must not return. Register then shares the finished buildings and
 * their list with Assets.
 */
#include "game/buildings/building_data.h"

#include <algorithm>

namespace quorrin {

namespace {
using engine::DataNode;

constexpr int kHighestLevel = 20;

const ResourceData* TypeNamed(const std::vector<const ResourceData*>& types, const std::string& name) {
    for (const auto* type : types)
        if (type->resourceName == name) return type;
    // Null means an unknown name; Needs turns that into a failure at the entry itself.
    return nullptr;
}

std::vector<ResourceAmount> Needs(const DataNode& level, const std::vector<const ResourceData*>& types) {
    std::vector<ResourceAmount> needs;
    for (const auto& entry : level.Items()) {
        const auto name = entry["resource"].NonEmptyString();
        const ResourceData* type = TypeNamed(types, name);
        if (!type) entry["resource"].Fail("no resource type is named \"" + name + "\"");
        if (std::any_of(needs.begin(), needs.end(), [&](const ResourceAmount& n) { return n.resource == type; }))
            entry["resource"].Fail("\"" + name + "\" is asked twice for one level");
        // An amount of 0 is refused: a resource that isn't needed is left out of the list.
        needs.push_back({type, entry["amount"].IntBetween(1, 100000)});
    }
    return needs;
}

std::shared_ptr<BuildingData> ReadBuilding(const DataNode& node, const std::vector<const ResourceData*>& types,
                                           const BuildingCatalog::IconCheck& iconExists) {
    auto building = std::make_shared<BuildingData>();
    building->buildingId = node["buildingId"].NonEmptyString();
    const auto& ids = BuildingCatalog::Ids();
    if (std::find(ids.begin(), ids.end(), building->buildingId) == ids.end())
        node["buildingId"].Fail("\"" + building->buildingId + "\" is not a building the village has a place for");
    building->displayName = node["displayName"].NonEmptyString();
    building->description = node["description"].NonEmptyString();
    building->sprite = node["sprite"].NonEmptyString();
    // The check is optional, and calling an empty std::function would throw, so it is tested
    // first.
    if (iconExists && !iconExists(building->sprite)) node["sprite"].Fail("no icon is named \"" + building->sprite + "\"");
    building->maxLevel = static_cast<std::uint32_t>(node["maxLevel"].IntBetween(1, kHighestLevel));

    const DataNode costs = node["goldCost"];
    for (const auto& cost : costs.Items()) building->goldCost.push_back(cost.Unsigned());
    // Entry L pays for level L to L + 1, so levels 0 to maxLevel - 1 need one. With maxLevel 3,
    // two prices fail, while three or four pass and the fourth is simply kept.
    if (building->goldCost.size() < building->maxLevel) costs.Fail("needs a price for each of the " + std::to_string(building->maxLevel) + " levels");
    const DataNode resources = node["additionalRequiredResources"];
    for (const auto& level : resources.Items()) building->additionalRequiredResources.push_back(Needs(level, types));
    if (building->additionalRequiredResources.size() < building->maxLevel)
        resources.Fail("needs a list (empty is fine) for each of the " + std::to_string(building->maxLevel) + " levels");
    return building;
}

BuildingSite ReadSite(const DataNode& node) {
    return {node["position"].Vec3(), node["turn"].Float()};
}
}  // namespace

const std::vector<std::string>& BuildingCatalog::Ids() {
    static const std::vector<std::string> ids = {CactusFarmId, CamelFarmId, ShamanId, CactusGodId, FriendStatueId};
    return ids;
}

const BuildingData* BuildingCatalog::Find(const std::string& id) const {
    for (const auto& building : buildings)
        if (building->buildingId == id) return building.get();
    return nullptr;
}

BuildingCatalog BuildingCatalog::Read(const DataNode& node, const DataNode& village,
                                      const std::vector<const ResourceData*>& types, const IconCheck& iconExists) {
    BuildingCatalog catalog;
    catalog.list = std::make_shared<BuildingList>();
    const DataNode list = node["buildings"];
    const DataNode sites = village["buildingSites"];
    for (const auto& entry : list.Items()) {
        auto building = ReadBuilding(entry, types, iconExists);
        if (catalog.Find(building->buildingId)) entry["buildingId"].Fail("\"" + building->buildingId + "\" is described twice");
        // Looked up by id, so the order of the sites in the data doesn't matter. Pushed in the
        // same pass as the building, so one index serves both vectors.
        catalog.sites.push_back(ReadSite(sites[building->buildingId]));
        // The list borrows a bare pointer, which must be taken before the move below empties
        // `building`. The object itself stays where it is.
        catalog.list->buildings.push_back(building.get());
        catalog.buildings.push_back(std::move(building));
    }
    // Unknown and repeated ids have failed by now, so passing this loop means that each id is
    // described exactly once.
    for (const auto& id : Ids())
        if (!catalog.Find(id)) list.Fail("describes no building \"" + id + "\"");
    return catalog;
}

void BuildingCatalog::Register() const {
    // Assets gets a share in each building as well as in the list, whose bare pointers don't keep
    // the buildings alive.
    for (const auto& building : buildings) Assets::Add(building);
    Assets::Add(list);
}

}  // namespace quorrin
