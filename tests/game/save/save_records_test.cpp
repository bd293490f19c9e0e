/*
 * Pins down rules of the save records that do not need a file: starting levels, totals, conversion
 * from game objects, resource keys and list growth.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "game/save/save_records.h"

namespace quorrin {
namespace {

TEST(SaveRecords, CombatStatsStartAtLevelOneEach) {
    CombatStats stats;
    EXPECT_EQ(stats.healthLevel, 1u);
    EXPECT_EQ(stats.critChanceLevel, 1u);
    EXPECT_EQ(stats.TotalLevel(), 4u);
    // The other three levels are 1 each, so the sum is 4294967295 + 3, which leaves 2 after
    // wrapping.
    stats.healthLevel = 0xFFFFFFFFu;
    EXPECT_EQ(stats.TotalLevel(), 2u) << "the total wraps at 32 bits";
}

TEST(SaveRecords, FriendTotalLeavesExperienceOut) {
    // 2 + 3 + 4 = 9; the leading 50 is the experience.
    EXPECT_EQ(FriendStats::TotalLevel(FriendStats{50, 2, 3, 4}), 9u);
}

// The record constructors accept these local types, so they depend on the member names `id` and
// `resourceName`, not on a particular game class.
struct Quest {
    std::string id;
};
struct ResourceData {
    std::string resourceName;
};

TEST(SaveRecords, ConstructorsFromGameObjects) {
    QuestSaveData quest(Quest{"quest_intro"});
    EXPECT_FALSE(quest.seen);
    EXPECT_EQ(quest.dataName, "quest_intro");

    ItemInfo item(ResourceData{"Bone"}, -2);
    EXPECT_EQ(item.data.resourceName, "Bone");
    EXPECT_EQ(item.amount, -2);
    EXPECT_FALSE(item.dataName.has_value());
    EXPECT_EQ(BuildingSaveData().buildingId, "") << "a building id is empty text, not null, by construction";
}

TEST(SaveRecords, ResourceKeyIsOrdinalAndCaseSensitive) {
    std::unordered_map<ResourceStruct, int> inventory;
    inventory[ResourceStruct("Bone")] = 1;
    inventory[ResourceStruct("bone")] = 2;
    // Finds the existing entry, giving 1 + 10 = 11, while "bone" keeps its own.
    inventory[ResourceStruct("Bone")] += 10;
    EXPECT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[ResourceStruct("Bone")], 11);
    EXPECT_NE(ResourceStruct("Bone"), ResourceStruct(std::nullopt));
}

TEST(SaveRecords, ListGrowsLikeTheFileFormatsList) {
    SaveList<int> list;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 17; ++i) {
        list.Add(i);
        capacities.push_back(list.capacity);
    }
    // Capacity starts at 4 and doubles when an added element no longer fits: at the 5th, 9th and
    // 17th. The version goes up by one with each Add.
    EXPECT_EQ(capacities[0], 4);
    EXPECT_EQ(capacities[4], 8);
    EXPECT_EQ(capacities[8], 16);
    EXPECT_EQ(capacities[16], 32);
    EXPECT_EQ(list.version, 17);

    SaveList<int> filledDirectly;
    // Bypasses Add, so the capacity to write must be worked out from the size: 5 elements need 8
    // slots.
    filledDirectly.elements.resize(5);
    EXPECT_EQ(filledDirectly.WrittenCapacity(), 8);
}

}  // namespace
}  // namespace quorrin
