#include <algorithm>

#include "game/quests/quest_manager.h"
#include "game/quests/quest_screen_ui.h"
#include "game/enemies/enemy_combat.h"
#include "game/ui/ui_state.h"
#include "tests/game/quests/quests_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

TEST_F(CampaignTest, TheActiveSetSlidesAlongTheCampaignAsQuestsAreCollected) {
    Launch();
    const auto campaign = Campaign();
    ASSERT_GE(campaign.size(), 20u);
    const std::vector<std::string> firstThree(campaign.begin(), campaign.begin() + 3);
    EXPECT_EQ(ActiveIds(), firstThree);
    EXPECT_EQ(SavedActiveIds(), firstThree);
    for (const auto& record : GameManager::ActiveQuests()->elements) EXPECT_FALSE(record->seen);

    // The flowers of the second quest: collecting it brings in the fourth, at the end.
    ResourceInventory::Add(Item("Cactus Flower"), 5);
    QuestManager::Submit(Quest(campaign[1]));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[0], campaign[2], campaign[3]}));
    EXPECT_EQ(SavedActiveIds(), ActiveIds());
    EXPECT_EQ(FinishedIds(), std::vector<std::string>{campaign[1]});

    // Near the end of the campaign the active set thins out and nothing is offered twice.
    auto& finished = GameManager::FinishedQuests();
    for (std::size_t i = 4; i + 1 < campaign.size(); ++i) finished.Add(QuestSaveData(false, campaign[i]));
    GameManager::SetBossLevel(1000);
    Own("cactusFarm", 1);
    QuestManager::Submit(Quest(campaign[2]));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[0], campaign[3], campaign.back()}));
    Kill("mummy", 3);
    QuestManager::Submit(Quest(campaign[0]));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[3], campaign.back()}));
    EXPECT_EQ(SavedActiveIds(), ActiveIds());
}

TEST_F(CampaignTest, CollectingAnUnfulfilledQuestChangesNothing) {
    Launch();
    ResourceInventory::Add(Item("Cactus Flower"), 4);
    const GlobalSaveData before = GameManager::SaveData();
    int completions = 0;
    auto listener = QuestManager::OnComplete.Connect([&] { ++completions; });
    for (const auto& id : Campaign()) {
        if (Quest(id).IsFulfilled()) continue;
        QuestManager::Submit(Quest(id));
    }
    EXPECT_EQ(GameManager::SaveData(), before);
    // Done but not on offer yet (the fourth quest waits behind the first three): nothing is paid.
    ResourceInventory::Add(Item("Stone"), 6);
    const GlobalSaveData withStones = GameManager::SaveData();
    QuestManager::Submit(Quest(Campaign()[3]));
    EXPECT_EQ(GameManager::SaveData(), withStones);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ActiveIds(), SavedActiveIds());
}

TEST_F(CampaignTest, ARestartRestoresActiveFinishedSeenAndKillCounters) {
    Launch();
    const auto campaign = Campaign();
    Kill("mummy", 4);
    Kill("scarab", 2);
    QuestManager::Submit(Quest(campaign[0]));
    QuestManager::MarkQuestAsRead(QuestSaveData(false, campaign[2]));
    Frames(1);  // the end-of-frame save

    Launch();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[1], campaign[2], campaign[3]}));
    EXPECT_EQ(SavedActiveIds(), ActiveIds());
    EXPECT_EQ(FinishedIds(), std::vector<std::string>{campaign[0]});
    const auto& active = GameManager::ActiveQuests()->elements;
    EXPECT_FALSE(active[0]->seen);
    EXPECT_TRUE(active[1]->seen);
    EXPECT_EQ(QuestStatsManager::Count("mummy"), 1u);
    EXPECT_EQ(QuestStatsManager::Count("scarab"), 2u);
}

TEST_F(CampaignTest, AnEnemysDeathCountsForItsKindAndIsSaved) {
    Play();
    engine::Object& mummy = game->scene.Instantiate("Enemy_mummy");
    mummy.GetTransform().SetPosition({60, 0, 60});
    Frames(1);
    auto* enemy = mummy.GetComponent<EnemyCombat>();
    ASSERT_NE(enemy, nullptr);
    const std::uint32_t before = QuestStatsManager::Count("mummy");
    enemy->Damage(enemy->life.Current() + 1, false);
    Seconds(2);
    EXPECT_EQ(QuestStatsManager::Count("mummy"), before + 1);
    EXPECT_EQ(Quest(Campaign()[0]).ProgressText(), "Slayed " + std::to_string(before + 1) + " out of 3 Mummies");
    Launch();
    EXPECT_EQ(QuestStatsManager::Count("mummy"), before + 1);
}

// From a new game: the first three quests, played through the quest screen the way a player
// does, each checked in gold and in the campaign; a restart finds the campaign where it was.
// The kills are what the enemies report as they die (the fight itself is the combat tests').
TEST_F(CampaignTest, TheFirstThreeQuestsArePlayedFromTheQuestScreen) {
    Play();
    const auto campaign = Campaign();
    std::uint32_t gold = EconomySystem::GetGold();
    auto collect = [&](const std::string& id) {
        const QuestData& quest = Quest(id);
        Click("Quests");
        Seconds(0.5);
        Click(quest.name);
        Click("Collect " + std::to_string(quest.reward) + " ");
        gold += quest.reward;
        EXPECT_EQ(EconomySystem::GetGold(), gold) << id;
        EXPECT_EQ(FinishedIds().back(), id);
        Click("Close");
        Seconds(1);
    };

    Kill("mummy", 3);
    collect(campaign[0]);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[1], campaign[2], campaign[3]}));

    ResourceInventory::Add(Item("Cactus Flower"), 3);
    collect(campaign[1]);
    EXPECT_EQ(ResourceInventory::CountResources(Item("Cactus Flower")), 0);

    EconomySystem::RemoveGold(20);  // what the architect charges for the farm
    gold -= 20;
    Own("cactusFarm", 1);
    collect(campaign[2]);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[3], campaign[4], campaign[5]}));
    EXPECT_EQ(FinishedIds(), (std::vector<std::string>{campaign[0], campaign[1], campaign[2]}));

    Launch();
    EXPECT_EQ(EconomySystem::GetGold(), gold);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{campaign[3], campaign[4], campaign[5]}));
    EXPECT_EQ(FinishedIds(), (std::vector<std::string>{campaign[0], campaign[1], campaign[2]}));
}

}  // namespace
