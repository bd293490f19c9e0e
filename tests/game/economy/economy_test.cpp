/*
 * Checks the edges of the economy's arithmetic: the loot draw, the gold balance, the resource
 * counts and the loading of a saved inventory. Tables of cases run through static services that
 * keep their state from one case to the next, so every gold or resource case first sets its own
 * starting amount. The gold and loading tests also compare the save record, which must agree with
 * what the services report.
 */
#include <limits>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/random.h"
#include "game/core/services_fixture.h"
#include "game/economy/lootable.h"

namespace {

using namespace quorrin;
using testing_support::ServicesTest;

// Gold is unsigned and resource counts are signed, so they stop at different tops: 4294967295 and
// 2147483647.
constexpr std::uint32_t kGoldTop = std::numeric_limits<std::uint32_t>::max();
constexpr std::int32_t kCountTop = std::numeric_limits<std::int32_t>::max();

// Every creature's drop is one draw against the chance and, when it passes, one that picks.
TEST(LootableTest, TheChanceDrawDecidesTheDropAndTheNextPicksWhichNothingToDropDrawsNothing) {
    // The scripted draws stand in for chance. With three things to drop, a second draw of 0.9
    // picks index 2 (0.9 x 3 = 2.7, rounded down); with two, 0.6 picks index 1.
    struct Case {
        float chance;
        std::size_t count;
        std::vector<float> draws;
        // Empty when nothing drops.
        std::optional<std::size_t> pick;
        // Shows how many draws were used up: a failed chance takes one of two and leaves 1, an
        // empty loot list leaves both.
        std::size_t drawsLeft;
    };
    const Case cases[] = {
        {1, 3, {1, 0.9f}, 2, 0},       // chance 1 always drops
        {0.5f, 3, {0.5f, 0}, 0, 0},    // a draw on the chance still drops
        {0.5f, 3, {0.6f, 0}, {}, 1},   // above it nothing does, and nothing is picked
        {0, 2, {0, 0.6f}, 1, 0},       // chance 0 only on a draw of 0
        {0, 2, {0.01f, 0}, {}, 1},
        {1, 1, {0.2f, 0.99f}, 0, 0},
        {1, 0, {0.2f, 0.5f}, {}, 2},   // no loot: no draw at all
    };
    for (const Case& c : cases) {
        // A new source for each case, so draws left over from one cannot reach the next.
        engine::Random random;
        random.Script(c.draws);
        EXPECT_EQ(Lootable::Choose(random, c.chance, c.count), c.pick) << c.chance << " of " << c.count;
        EXPECT_EQ(random.ScriptLeft(), c.drawsLeft) << c.chance << " of " << c.count;
    }
}

TEST_F(ServicesTest, GoldSaturatesAtTheTopAndStopsAtZero) {
    struct Case {
        std::uint32_t balance;
        bool add;
        std::uint32_t amount;
        std::uint32_t expected;
    };
    // Plain unsigned arithmetic would wrap here: the top less 10, plus 100, would come out as 89,
    // and 10 - 20 as 4294967286.
    const Case cases[] = {
        {5, true, 7, 12},
        {kGoldTop - 10, true, 100, kGoldTop},
        {kGoldTop, true, kGoldTop, kGoldTop},
        {kGoldTop - 1, true, 1, kGoldTop},
        {30, false, 20, 10},
        {20, false, 20, 0},
        {10, false, 20, 0},
        {0, false, kGoldTop, 0},
    };
    for (const Case& c : cases) {
        EconomySystem::SetGold(c.balance);
        if (c.add)
            EconomySystem::AddGold(c.amount);
        else
            EconomySystem::RemoveGold(c.amount);
        EXPECT_EQ(EconomySystem::GetGold(), c.expected) << c.balance << (c.add ? " + " : " - ") << c.amount;
        EXPECT_EQ(GameManager::SaveData().gold, c.expected) << "the record holds the same balance";
    }
}

TEST_F(ServicesTest, ResourceCountsSaturateInsteadOfOverflowing) {
    struct Case {
        std::int32_t held;  // 0: not held
        bool add;
        std::int32_t amount;
        std::int32_t expected;  // 0: no longer held
    };
    // Removing a negative amount adds. The lowest value has no positive counterpart in 32 bits,
    // and 3 + 2147483648 lies above the top, so the count must stop there.
    const Case cases[] = {
        {0, true, 7, 7},
        {3, true, 4, 7},
        {kCountTop - 1, true, 5, kCountTop},
        {kCountTop, true, kCountTop, kCountTop},
        {3, false, 1, 2},
        {3, false, 5, 0},
        {3, false, std::numeric_limits<std::int32_t>::min(), kCountTop},
        {kCountTop, false, kCountTop, 0},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left; removing more than is held simply ends at nothing.
        ResourceInventory::Remove(Key("Ankh"), kCountTop);
        // A case that starts from 0 adds nothing, so the type is truly absent and not held with a
        // count of 0.
        if (c.held) ResourceInventory::Add(Key("Ankh"), c.held);
        if (c.add)
            ResourceInventory::Add(Key("Ankh"), c.amount);
        else
            ResourceInventory::Remove(Key("Ankh"), c.amount);
        EXPECT_EQ(ResourceInventory::CountResources(Key("Ankh")), c.expected)
            << c.held << (c.add ? " + " : " - ") << c.amount;
        // A count that reaches 0 takes its line out of the inventory as well.
        EXPECT_EQ(ResourceInventory::Get().Find(Key("Ankh")) != nullptr, c.expected != 0);
    }
}

TEST_F(ServicesTest, LoadedLinesThatCannotBeHeldAreSkippedAndTheRestLoads) {
    SaveList<ItemInfo> saved;
    saved.Add(ItemInfo(Key("Cactus Flower"), 3));
    saved.Add(ItemInfo(Key("Ankh"), 0));
    saved.Add(ItemInfo(Key("Stone"), -4));
    saved.Add(ItemInfo(Key("Dragon Egg"), 2));
    saved.Add(ItemInfo(ResourceStruct(SaveString()), 6));
    saved.Add(ItemInfo(Key("Ankh"), kCountTop));
    saved.Add(ItemInfo(Key("Ankh"), 5));  // two lines of one type: the sum stops at the top
    // A good line at the very end shows that the faulty ones before it do not stop the loading.
    saved.Add(ItemInfo(Key("Moonstone"), 1));

    // Only the loading is captured, so the log holds the messages of this one call.
    testing::internal::CaptureStderr();
    ResourceInventory::Populate(saved);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ResourceInventory::CountResources(Key("Cactus Flower")), 3);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Ankh")), kCountTop);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Moonstone")), 1);
    // Eight saved lines come down to three: four are skipped and the two good Ankh lines become
    // one.
    EXPECT_EQ(ResourceInventory::CountDifferentResources(), 3);
    const auto& lines = GameManager::SaveData().inventory;
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->Size(), 3u) << "the record keeps only the lines the inventory holds";
    EXPECT_EQ(*lines->elements[0]->data.resourceName, "Cactus Flower");
    EXPECT_EQ(*lines->elements[1]->data.resourceName, "Ankh");
    EXPECT_EQ(*lines->elements[2]->data.resourceName, "Moonstone");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(ResourceInventory::GetRandomOwnedResource(), nullptr) << "every held type has a description";
    }

    for (const char* said : {"line 2 (\"Ankh\", 0) skipped", "line 3 (\"Stone\", -4) skipped",
                             "line 4 (\"Dragon Egg\", 2) skipped: no resource of that name exists",
                             "line 5 (\"(no name)\", 6) skipped"}) {
        EXPECT_NE(log.find(said), std::string::npos) << said << " in:\n" << log;
    }
}

}  // namespace
