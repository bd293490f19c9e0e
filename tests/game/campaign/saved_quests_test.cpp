/*
 * Checks what the campaign makes of odd quest records in a save, and how faults in the authored
 * quest data are reported. The save tests launch once to learn the campaign's quest ids, write an
 * altered copy of the authored record, then launch again and compare the quest lists. The last
 * test leaves saves aside and feeds small JSON texts straight to QuestCatalog::Read.
 */
#include "engine/core/data_reader.h"
#include "game/campaign/quest_catalog.h"
#include "game/save/binary_data_saver.h"
#include "tests/game/campaign/campaign_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

// The records are marked as seen, and the damaged save's test checks that this mark survives.
SaveList<QuestSaveData> Records(const std::vector<std::string>& ids) {
    SaveList<QuestSaveData> list;
    for (const auto& id : ids) list.Add(QuestSaveData(true, id));
    return list;
}

// A save's quests are outside input: the game starts, keeps the rest of the record, and the
// campaign goes on from the nearest sound state.
TEST_F(CampaignTest, ADamagedSavesQuestsLeaveASoundCampaign) {
    Launch();
    const auto c = Campaign();
    GlobalSaveData saved = authored;
    saved.gold = 777;
    // Unknown and doubled quests, and one both active and finished (it was paid already).
    saved.activeQuests = Records({c[4], "no_such_quest", c[1], c[4]});
    saved.activeQuests->Add(std::nullopt);
    saved.finishedQuests = Records({c[0], c[1], "retired_quest", c[0]});
    // 4'294'967'295 is the largest unsigned 32-bit number, the same bits as -1. It must come out
    // as a count of 0, and one of the three entries is gone afterwards.
    saved.questStats->stats.enemiesKilled = SaveList<StringInt>{{"mummy", 7}, {"ghost", 4'294'967'295u}, {std::nullopt, 3}};
    BinaryDataSaver::SaveData(saved);

    Launch();
    EXPECT_EQ(EconomySystem::GetGold(), 777u);
    EXPECT_EQ(FinishedIds(), (std::vector<std::string>{c[0], c[1]}));
    // Of the active quests just c[4] survives: c[1] is finished, and the unknown id, the repeat
    // and the hole go. The list is then filled up to three with the first quests neither finished
    // nor active, c[2] and c[3], behind the survivor.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{c[4], c[2], c[3]}));
    EXPECT_EQ(SavedActiveIds(), ActiveIds());
    EXPECT_TRUE(GameManager::ActiveQuests()->elements[0]->seen) << "what survives keeps its mark";
    EXPECT_EQ(QuestStatsManager::Count("mummy"), 7u);
    EXPECT_EQ(QuestStatsManager::Count("ghost"), 0u);
    EXPECT_EQ(GameManager::QuestStats().stats.enemiesKilled->Size(), 2u);
}

TEST_F(CampaignTest, AFinishedListLongerThanTheCampaignEndsIt) {
    Launch();
    GlobalSaveData saved = authored;
    std::vector<std::string> ids = Campaign();
    // Loops over a fresh list, since adding to `ids` while walking through it would invalidate the
    // loop's iterators.
    for (const auto& id : Campaign()) ids.push_back(id);
    saved.finishedQuests = Records(ids);
    // The list is absent here, not merely empty.
    saved.activeQuests.reset();
    BinaryDataSaver::SaveData(saved);

    Launch();
    EXPECT_EQ(FinishedIds(), Campaign());
    EXPECT_TRUE(ActiveIds().empty()) << "a finished campaign offers nothing again";
    EXPECT_TRUE(SavedActiveIds().empty());
}

TEST_F(CampaignTest, ANewSaveWithoutActiveQuestsStartsTheFirstUnfinishedOnes) {
    Launch();
    const auto c = Campaign();
    GlobalSaveData saved = authored;
    saved.finishedQuests = Records({c[0], c[2]});
    saved.activeQuests.reset();
    BinaryDataSaver::SaveData(saved);
    Launch();
    // Three places are filled in campaign order, beginning with the gap at c[1] that the finished
    // c[2] left behind.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{c[1], c[3], c[4]}));
}

TEST_F(CampaignTest, AuthoredCampaignFaultsNameTheirPlace) {
    Launch();
    // Wraps the quests in a small campaign that knows one enemy kind, "mummy", and one building,
    // "cactusFarm". That makes "dragon" and "castle" unknown below, and with activeQuests at 1 a
    // single quest is enough.
    auto read = [](const std::string& quests) {
        const std::string text =
            R"({"activeQuests": 1, "autoRefreshInterval": 10, "enemyKinds": [{"id": "mummy", "displayName": "Mummies"}],
                "buildings": {"cactusFarm": "Cactus Farm"}, "quests": [)" + quests + "]}";
        QuestCatalog::Read(engine::DataNode::Parse(text, "quests.json"));
    };
    const std::string good = R"({"kind": "boss", "id": "a", "name": "A", "description": "D", "reward": 1, "requiredLevel": 1})";
    EXPECT_NO_THROW(read(good));
    struct Case {
        std::string quests;
        std::string message;
    };
    const Case cases[] = {
        {"", "the campaign needs at least 1 quests"},
        {good + "," + good, "another quest already has the id \"a\""},
        {R"({"kind": "item", "id": "b", "name": "B", "description": "D", "reward": 1, "item": "Gold Bar", "requiredCount": 2})",
         "no resource type is named \"Gold Bar\""},
        {R"({"kind": "kill", "id": "b", "name": "B", "description": "D", "reward": 1, "enemy": "dragon", "requiredCount": 2})",
         "no enemy kind has the id \"dragon\""},
        {R"({"kind": "building", "id": "b", "name": "B", "description": "D", "reward": 1, "requirements": [{"building": "castle", "level": 1}]})",
         "no building has the id \"castle\""},
        {R"({"kind": "kill", "id": "b", "name": "B", "description": "D", "reward": 1, "enemy": "mummy", "requiredCount": 0})",
         "must be at least 1"},
        {R"({"kind": "fetch", "id": "b", "name": "B", "description": "D", "reward": 1})", "must be kill, item, building or boss"},
    };
    for (const Case& c : cases) {
        try {
            read(c.quests);
            // Reached when Read threw nothing.
            ADD_FAILURE() << "accepted: " << c.quests;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind("quests.json: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
