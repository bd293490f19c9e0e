/*
 * The test builds a small pickup file as text, has the catalog read it, and compares the error
 * message word for word. One helper does the reading and turns a thrown DataError into a string,
 * so good and bad input can be checked in the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/data_reader.h"
#include "game/economy/pickup_catalog.h"

namespace {

using quorrin::PickupCatalog;

// spawnPoints is pasted in as raw JSON, while crop is placed between quotes as a name. Just
// DataError is turned into text; another exception would escape and fail the test.
std::string FaultOf(const std::string& spawnPoints, const std::string& crop = "Stone") {
    quorrin::ResourceData stone;
    stone.resourceName = "Stone";
    const std::string text = R"({"goldItem": {"resourceName": "Gold", "sprite": "gold"},
        "treasureItem": {"resourceName": "Treasure", "sprite": "gold"},
        "potionItem": {"resourceName": "Potion", "sprite": "heart"},
        "cactusCrop": ")" + crop + R"(", "spawnPoints": )" + spawnPoints + "}";
    try {
        // Stone is the sole resource type known here, and 100 is the world's bound. So z = -20 is
        // accepted and z = 101 is refused.
        PickupCatalog::Read(engine::DataNode::Parse(text, "pickups.json"), {&stone}, 100,
                            [](const std::string& icon) { return icon != "missing"; });
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "(no fault)";
}

TEST(PickupData, SpawnPointsNameKnownPickupsAndLieInsideTheWorld) {
    EXPECT_EQ(FaultOf(R"([{"name": "Dune", "position": [10, 0, -20], "pool": ["Stone", "Large Gold", "Gold Pile"]}])"),
              "(no fault)");
    struct Case {
        std::string points, crop, fault;
    };
    // Each row breaks one rule and is otherwise valid, so the message can come from that rule
    // alone. List positions in the messages count from 0.
    const Case cases[] = {
        {R"([{"name": "Dune", "position": [0, 0, 0], "pool": ["Stones"]}])", "Stone",
         "pickups.json: spawnPoints[0].pool[0]: no resource type or gold pickup is named \"Stones\""},
        {R"([{"name": "Dune", "position": [0, 0, 0], "pool": []}])", "Stone",
         "pickups.json: spawnPoints[0].pool: must name at least one pickup"},
        {R"([{"name": "Far", "position": [0, 0, 101], "pool": ["Stone"]}])", "Stone",
         "pickups.json: spawnPoints[0].position: lies outside the world's bounds"},
        {"[]", "Moonstone", "pickups.json: cactusCrop: no resource type is named \"Moonstone\""},
    };
    for (const auto& c : cases) EXPECT_EQ(FaultOf(c.points, c.crop), c.fault);
}

}  // namespace
