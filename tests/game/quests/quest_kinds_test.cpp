/*
 * Checks the four kinds of quest directly, without the quest screens: when each is fulfilled, how
 * its progress reads and, for all but the boss quest, what submitting it pays and takes. The
 * quests are built by hand, while kills, stones, building levels and gold go through the game's
 * shared state, so a launch has to come first. Submitting an unfulfilled quest is expected to
 * change nothing.
 */
#include "game/quests/quest_kinds.h"
#include "game/combat/character_stats.h"
#include "game/economy/resource_lookup.h"
#include "game/buildings/building_manager.h"
#include "tests/game/quests/quests_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

class QuestKindsTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        Launch();
        // Kill() reports the loaded stats asset, not this object; the two count as one kind
        // because they share the id "mummy". The quest keeps a pointer to this member, which is
        // declared before it and so outlives it.
        mummy.id = "mummy";
        mummy.displayName = "Mummies";
        kill.type = &mummy;
        kill.requiredCount = 5;
        kill.reward = 50;
        stones.required = ResourceLookup::GetResourceData("Stone");
        stones.requiredCount = 3;
        stones.reward = 30;
    }
    CharacterStats mummy;
    KillQuest kill;
    ItemQuest stones;
};

TEST_F(QuestKindsTest, AKillQuestCountsOnlyItsKindAndLeavesTheKillsBeyondItsCount) {
    EXPECT_EQ(kill.ProgressText(), "Slayed 0 out of 5 Mummies");
    EXPECT_FALSE(kill.IsFulfilled());
    Kill("scarab", 9);
    Kill("mummy", 4);
    EXPECT_EQ(kill.ProgressText(), "Slayed 4 out of 5 Mummies");
    EXPECT_FALSE(kill.IsFulfilled());
    // Five out of five reads as done, so it is done.
    Kill("mummy");
    EXPECT_EQ(kill.ProgressText(), "Slayed 5 out of 5 Mummies");
    EXPECT_TRUE(kill.IsFulfilled());
    // Seven mummies are now counted; submitting takes the five asked for and leaves two. The
    // scarab count must stay at nine.
    Kill("mummy", 2);
    const std::uint32_t gold = EconomySystem::GetGold();
    kill.Submit();
    EXPECT_EQ(EconomySystem::GetGold(), gold + 50);
    EXPECT_EQ(QuestStatsManager::Count("mummy"), 2u);
    EXPECT_EQ(QuestStatsManager::Count("scarab"), 9u);
    kill.Submit();  // two left: not enough again
    EXPECT_EQ(EconomySystem::GetGold(), gold + 50);
}

TEST_F(QuestKindsTest, KillCountersKeepOrderOfFirstKillAndNeverWrap) {
    Kill("scarab", 2);
    Kill("mummy");
    Kill("scarab");
    const auto& counters = GameManager::QuestStats().stats.enemiesKilled->elements;
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(*counters[0], (StringInt{"scarab", 3}));
    EXPECT_EQ(*counters[1], (StringInt{"mummy", 1}));
    // The counter stands at 1, so this brings it to 4294967291. Ten more would pass the 32-bit
    // maximum by 6 and wrap round to 5; the count has to stop at 4294967295 instead.
    QuestStatsManager::AddEnemyKilled(mummy, 4'294'967'290u);
    QuestStatsManager::AddEnemyKilled(mummy, 10);
    EXPECT_EQ(QuestStatsManager::Count("mummy"), 4'294'967'295u);
}

TEST_F(QuestKindsTest, AnItemQuestHandsOverExactlyWhatItAsksAndPaysOnce) {
    ResourceInventory::Add(Item("Stone"), 2);
    EXPECT_EQ(stones.ProgressText(), "Found 2 out of 3 blocks of Stone");
    const std::uint32_t gold = EconomySystem::GetGold();
    // Two stones are one short, so neither gold nor stones may move.
    stones.Submit();
    EXPECT_EQ(EconomySystem::GetGold(), gold);
    EXPECT_EQ(ResourceInventory::CountResources(Item("Stone")), 2);

    // Four stones are held: submitting takes three and pays 30, and the one left over cannot pay
    // for the next submit.
    ResourceInventory::Add(Item("Stone"), 2);
    EXPECT_TRUE(stones.IsFulfilled());
    stones.Submit();
    EXPECT_EQ(ResourceInventory::CountResources(Item("Stone")), 1);
    EXPECT_EQ(EconomySystem::GetGold(), gold + 30);
    stones.Submit();
    EXPECT_EQ(ResourceInventory::CountResources(Item("Stone")), 1);
    EXPECT_EQ(EconomySystem::GetGold(), gold + 30);
}

TEST_F(QuestKindsTest, BuildingQuestsAskTheVillageForTheLevels) {
    const BuildingData* farm = BuildingManager::Instance().Find("cactusFarm");
    const BuildingData* camels = BuildingManager::Instance().Find("camelFarm");
    ASSERT_TRUE(farm && camels);
    struct Case {
        std::vector<BuildingQuest::BuildingQuestData> requirements;
        bool fulfilled;
        const char* text;
    };
    Own("cactusFarm", 2);
    // A save entry the village cannot show stands for nothing.
    BuildingManager::RecordLevel(BuildingSaveData("camelFarm", 0));
    // The farm stands at level 2, which meets levels 1 and 2 but not 3. Level 1 reads as "Rebuild"
    // and higher levels as "Upgrade". With two requirements both must be met, and the text names
    // the first without "the", even though the farm is already there. No requirements at all count
    // as fulfilled, with an empty text.
    const Case cases[] = {
        {{{farm, 1}}, true, "Rebuild the Cactus Farm"},
        {{{farm, 2}}, true, "Upgrade the Cactus Farm to level 2"},
        {{{farm, 3}}, false, "Upgrade the Cactus Farm to level 3"},
        {{{camels, 1}}, false, "Rebuild the Camel Farm"},
        {{{farm, 1}, {camels, 1}}, false, "Rebuild Cactus Farm"},
        {{}, true, ""},
    };
    for (const Case& c : cases) {
        BuildingQuest quest;
        quest.requirements = c.requirements;
        quest.reward = 10;
        EXPECT_EQ(quest.IsFulfilled(), c.fulfilled) << c.text;
        EXPECT_EQ(quest.ProgressText(), c.text);
        const std::uint32_t gold = EconomySystem::GetGold();
        quest.Submit();
        EXPECT_EQ(EconomySystem::GetGold(), gold + (c.fulfilled ? 10 : 0)) << c.text;
    }
    // Unlike kills and stones, building levels survive the three paid submits.
    EXPECT_EQ(BuildingManager::BuildingLevel("cactusFarm"), 2) << "nothing is consumed";
}

TEST_F(QuestKindsTest, ABossQuestWantsTheBossLevel) {
    BossQuest boss;
    boss.requiredLevel = 2;
    GameManager::SetBossLevel(1);
    EXPECT_FALSE(boss.IsFulfilled());
    EXPECT_EQ(boss.ProgressText(), "Reached level 1 out of 2");
    // Reaching the required level exactly is enough.
    GameManager::SetBossLevel(2);
    EXPECT_TRUE(boss.IsFulfilled());
}

}  // namespace
