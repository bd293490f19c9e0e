/*
 * Writes building descriptions as JSON text, passes them through BuildingCatalog::Read and
 * compares the outcome, word for word, with an expected string. A sound list is built first and
 * then damaged in one place, so the message that comes back belongs to that damage. FaultOf turns
 * both outcomes, a catalog or a DataError, into plain text, which lets the good list and the bad
 * ones be checked alike.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/data_reader.h"
#include "game/buildings/building_data.h"

namespace {

using quorrin::BuildingCatalog;

// A building description; `change` replaces one member's JSON.
std::string Building(const std::string& id, const std::string& member = "", const std::string& value = "") {
    // The defaults agree with each other: maxLevel 2 goes with two prices and two resource lists.
    // Changing one member is enough to break that, as goldCost [10] does.
    std::map<std::string, std::string> m = {
        {"buildingId", "\"" + id + "\""},
        {"displayName", "\"A building\""},
        {"description", "\"It stands.\""},
        {"sprite", "\"hut\""},
        {"maxLevel", "2"},
        {"goldCost", "[10, 20]"},
        {"additionalRequiredResources", R"([[{"resource": "Stone", "amount": 2}], []])"},
    };
    // The value goes in as raw JSON, so a text value has to bring its own quotes.
    if (!member.empty()) m[member] = value;
    std::string text = "{";
    for (const auto& [k, v] : m) text += (text.size() > 1 ? ", \"" : "\"") + k + "\": " + v;
    return text + "}";
}

std::string FaultOf(const std::vector<std::string>& buildings) {
    // Stone is the one resource type handed to Read, which is why a need for "Sand" is refused.
    quorrin::ResourceData stone;
    stone.resourceName = "Stone";
    std::string list;
    for (const auto& b : buildings) list += (list.empty() ? "" : ", ") + b;
    std::string sites;
    // Sites are written for the catalog's own ids, whatever `buildings` holds, so a fault comes
    // from the building list and not from the world data.
    for (const auto& id : BuildingCatalog::Ids())
        sites += (sites.empty() ? "\"" : ", \"") + id + "\": {\"position\": [1, 0, 2], \"turn\": 30}";
    try {
        auto catalog = BuildingCatalog::Read(engine::DataNode::Parse("{\"buildings\": [" + list + "]}", "buildings.json"),
                                             engine::DataNode::Parse("{\"buildingSites\": {" + sites + "}}", "world.json"),
                                             {&stone}, [](const std::string& icon) { return icon == "hut"; });
        // A mismatch here throws nothing, so it gets a text of its own that no test expects.
        if (catalog.sites.size() != catalog.buildings.size()) return "sites do not match";
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "(no fault)";
}

std::vector<std::string> AllFive() {
    std::vector<std::string> all;
    for (const auto& id : BuildingCatalog::Ids()) all.push_back(Building(id));
    return all;
}

TEST(BuildingData, EveryKindIsDescribedOnceWithAPriceAndAListForEachLevel) {
    EXPECT_EQ(FaultOf(AllFive()), "(no fault)");
    struct Case {
        std::string member, value, fault;
    };
    const Case cases[] = {
        {"goldCost", "[10]", "buildings.json: buildings[0].goldCost: needs a price for each of the 2 levels"},
        {"additionalRequiredResources", "[[]]",
         "buildings.json: buildings[0].additionalRequiredResources: needs a list (empty is fine) for each of the 2 levels"},
        {"additionalRequiredResources", R"([[{"resource": "Sand", "amount": 1}], []])",
         "buildings.json: buildings[0].additionalRequiredResources[0][0].resource: no resource type is named \"Sand\""},
        {"additionalRequiredResources", R"([[{"resource": "Stone", "amount": 0}], []])",
         "buildings.json: buildings[0].additionalRequiredResources[0][0].amount: must be between 1 and 100000"},
        {"sprite", "\"castle\"", "buildings.json: buildings[0].sprite: no icon is named \"castle\""},
        {"maxLevel", "0", "buildings.json: buildings[0].maxLevel: must be between 1 and 20"},
        {"buildingId", "\"windmill\"", "buildings.json: buildings[0].buildingId: \"windmill\" is not a building the village has a place for"},
    };
    for (const auto& c : cases) {
        auto all = AllFive();
        // Entry 0 is the one replaced, hence buildings[0] in the messages.
        all[0] = Building(BuildingCatalog::Ids()[0], c.member, c.value);
        EXPECT_EQ(FaultOf(all), c.fault) << c.member;
    }
    auto missing = AllFive();
    missing.pop_back();
    EXPECT_EQ(FaultOf(missing), "buildings.json: buildings: describes no building \"friendStatue\"");
    auto twice = AllFive();
    // The five sound entries have indexes 0 to 4; the repeat is number 5 and is the one blamed.
    twice.push_back(Building("shaman"));
    EXPECT_EQ(FaultOf(twice), "buildings.json: buildings[5].buildingId: \"shaman\" is described twice");
}

}  // namespace
