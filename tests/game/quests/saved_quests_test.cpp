/*
 * Feeds the game damaged or incomplete quest saves and faulty campaign files. The save tests
 * launch once to learn the campaign's ids, write a changed copy of the authored save, launch again
 * and compare the active, finished and counted state with what repair should leave. The campaign
 * test needs no save: it parses small documents in memory and checks that each fault is refused
 * with a message that names the file and the problem.
 */
#include <map>
#include <optional>
#include <utility>

#include "engine/core/data_reader.h"
#include "game/quests/quest_catalog.h"
#include "game/save/binary_data_saver.h"
#include "tests/game/quests/quests_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

SaveList<QuestSaveData> Records(const std::vector<std::string>& ids) {
    SaveList<QuestSaveData> list;
    // Each record is written as already seen, so a later check can tell a record that was kept
    // from one made anew.
    for (const auto& id : ids) list.Add(QuestSaveData(true, id));
    return list;
}

using Counters = std::vector<std::pair<std::optional<std::string>, std::uint32_t>>;

// A save's quests are outside input: the game starts, keeps the rest of the record, and the
// campaign goes on from the nearest sound state. Each case is one damaged save; `c` stands for
// quest ids by their place in the campaign, -1 for an id no quest has.
TEST_F(CampaignTest, ADamagedSavesQuestsLeaveASoundCampaign) {
    Launch();
    const auto c = Campaign();
    const int n = static_cast<int>(c.size());
    auto ids = [&c](const std::vector<int>& places) {
        std::vector<std::string> out;
        // A negative place becomes an id that no quest has.
        for (int p : places) out.push_back(p < 0 ? "no_such_quest" : c[static_cast<std::size_t>(p)]);
        return out;
    };
    std::vector<int> everyQuestTwice;
    // For a campaign of five this gives 0 1 2 3 4 0 1 2 3 4, so every quest is a repeat once.
    for (int i = 0; i < 2 * n; ++i) everyQuestTwice.push_back(i % n);
    std::vector<int> wholeCampaign;
    for (int i = 0; i < n; ++i) wholeCampaign.push_back(i);
    struct Case {
        const char* what;
        std::vector<int> active, finished;
        Counters counters;
        std::vector<int> activeAfter, finishedAfter;
        std::map<std::string, std::uint32_t> countsAfter;
    };
    // Bad entries are dropped, the saved order of the others stays, and free places are filled
    // from the start of the campaign. In the third case 4, 4, 1 becomes 4, 1; quest 0 is finished
    // and 1 is active, so 2 is added. Counts with the top bit set, from 0x80000000 up, would be
    // negative as signed numbers and become 0, while 2147483647 stays. For a kind counted twice
    // the first count, 7, is kept, not 40 or the sum.
    const Case cases[] = {
        {"an unknown id", {-1, 1, 2}, {0}, {}, {1, 2, 3}, {0}, {}},
        {"a quest both active and finished stays finished", {0, 1, 2}, {0}, {}, {1, 2, 3}, {0}, {}},
        {"repeats keep the first", {4, 4, 1}, {0, 0, -1}, {}, {4, 1, 2}, {0}, {}},
        {"a finished list longer than the campaign", {}, everyQuestTwice, {}, {}, wholeCampaign, {}},
        {"negative and huge kill counts",
         {0, 1, 2}, {}, {{"mummy", 0x80000000u}, {"ghost", 4'294'967'295u}, {"goblin", 2'147'483'647u}},
         {0, 1, 2}, {}, {{"mummy", 0}, {"ghost", 0}, {"goblin", 2'147'483'647u}}},
        {"a counter without a kind, and a kind counted twice",
         {0, 1, 2}, {}, {{std::nullopt, 3}, {"mummy", 7}, {"mummy", 40}}, {0, 1, 2}, {}, {{"mummy", 7}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Starting from a fresh copy keeps the damage of one case out of the next.
        GlobalSaveData saved = authored;
        saved.gold = 777;
        saved.activeQuests = Records(ids(k.active));
        // Every case also carries a null record, which must vanish without taking a place.
        saved.activeQuests->Add(std::nullopt);
        saved.finishedQuests = Records(ids(k.finished));
        // This replaces the authored counters with an empty list, so only the case's own are
        // present.
        saved.questStats->stats.enemiesKilled.emplace();
        for (const auto& [id, count] : k.counters) saved.questStats->stats.enemiesKilled->Add(StringInt{id, count});
        BinaryDataSaver::SaveData(saved);

        Launch();
        EXPECT_EQ(EconomySystem::GetGold(), 777u) << "the rest of the record stays";
        EXPECT_EQ(ActiveIds(), ids(k.activeAfter));
        // The repair has to reach the saved list too, not just the quests in play.
        EXPECT_EQ(SavedActiveIds(), ActiveIds());
        EXPECT_EQ(FinishedIds(), ids(k.finishedAfter));
        std::map<std::string, std::uint32_t> counts;
        for (const auto& counter : GameManager::QuestStats().stats.enemiesKilled->elements)
            counts[counter->id.value_or("(none)")] = counter->count;
        // A counter kept without a kind would appear here as "(none)" and fail the comparison.
        EXPECT_EQ(counts, k.countsAfter);
        // The mark is checked only where the first saved quest is still first. The emptiness test
        // has to come first: the case with an empty active list also expects none afterwards, and
        // front() on an empty vector is undefined.
        if (!k.activeAfter.empty() && k.activeAfter.front() == k.active.front()) {
            EXPECT_TRUE(GameManager::ActiveQuests()->elements[0]->seen) << "what survives keeps its mark";
        }
    }
}

TEST_F(CampaignTest, ANewSaveWithoutActiveQuestsStartsTheFirstUnfinishedOnes) {
    Launch();
    const auto c = Campaign();
    GlobalSaveData saved = authored;
    saved.finishedQuests = Records({c[0], c[2]});
    saved.activeQuests.reset();
    BinaryDataSaver::SaveData(saved);
    Launch();
    // Quests 0 and 2 are finished, so the three places go to 1, 3 and 4, in campaign order.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{c[1], c[3], c[4]}));
}

TEST_F(CampaignTest, AuthoredCampaignFaultsNameTheirPlace) {
    Launch();
    auto read = [](const std::string& quests) {
        const std::string text =
            R"({"activeQuests": 1, "autoRefreshInterval": 10, "enemyKinds": [{"id": "mummy", "displayName": "Mummies"},
                {"id": "ghost", "displayName": "Ghosts"}],
                "quests": [)" + quests + "]}";
        QuestCatalog::Read(engine::DataNode::Parse(text, "quests.json"));
    };
    const std::string good = R"({"kind": "boss", "id": "a", "name": "A", "description": "D", "reward": 1, "requiredLevel": 1})";
    // The sound quest must pass first; otherwise the cases could fail for a fault in the
    // surrounding document.
    EXPECT_NO_THROW(read(good));
    struct Case {
        std::string quests;
        std::string message;
    };
    // Each text holds one fault. The ghost is listed among the enemy kinds above, so that case
    // gets past the unknown-id check the dragon fails and is refused for its missing kills.
    const Case cases[] = {
        {"", "the campaign needs at least 1 quests"},
        {good + "," + good, "another quest already has the id \"a\""},
        {R"({"kind": "item", "id": "b", "name": "B", "description": "D", "reward": 1, "item": "Gold Bar", "requiredCount": 2})",
         "no resource type is named \"Gold Bar\""},
        {R"({"kind": "kill", "id": "b", "name": "B", "description": "D", "reward": 1, "enemy": "dragon", "requiredCount": 2})",
         "no enemy kind has the id \"dragon\""},
        {R"({"kind": "building", "id": "b", "name": "B", "description": "D", "reward": 1, "requirements": [{"building": "castle", "level": 1}]})",
         "no building has the id \"castle\""},
        {R"({"kind": "building", "id": "b", "name": "B", "description": "D", "reward": 1, "requirements": [{"building": "cactusFarm", "level": 4}]})",
         "the Cactus Farm has no level 4"},
        {R"({"kind": "kill", "id": "b", "name": "B", "description": "D", "reward": 1, "enemy": "mummy", "requiredCount": 0})",
         "must be at least 1"},
        // Ghosts are friendly spirits: nothing ever reports one killed.
        {R"({"kind": "kill", "id": "b", "name": "Boo", "description": "D", "reward": 1, "enemy": "ghost", "requiredCount": 2})",
         "quests[0].enemy: the quest \"Boo\" asks for Ghosts, but no enemy of the kind \"ghost\" ever reports a kill"},
        {R"({"kind": "fetch", "id": "b", "name": "B", "description": "D", "reward": 1})", "must be kill, item, building or boss"},
    };
    for (const Case& c : cases) {
        try {
            read(c.quests);
            ADD_FAILURE() << "accepted: " << c.quests;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so the message must begin with
            // the file name.
            EXPECT_EQ(std::string(e.what()).rfind("quests.json: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
