/*
 * Launches the whole game and checks how its saved record travels: from the file or the authored
 * data into memory, out to the gold, inventory and music systems, and back to the file when
 * something changes. Launching again within a test stands for a restart, and SaveFile() is what
 * carries over between the runs. Other tests follow the title screen into play and check the score
 * board's count and legibility. Most waits matter, because changes are saved at the end of a frame
 * and the title fades over seconds.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

#include "game/quests/quest_manager.h"
#include "game/core/game_scene.h"
#include "game/trade/time_shrine.h"
#include "game/core/game_manager.h"
#include "game/save/binary_data_saver.h"
#include "game/core/save_manager.h"
#include "game/core/companion_roster.h"
#include "game/score_board/score_board.h"
#include "game/title/title_scenery.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/effects/music_jukebox.h"
#include "game/ui/ui_state.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using testing_support::WorldTest;

ResourceStruct Key(const char* name) { return ResourceStruct(std::string(name)); }

// The record as the launch leaves it: a game without active quests starts the campaign's first
// ones, the launch load's one change to what it read.
GlobalSaveData WithStarterQuests(GlobalSaveData record) {
    // Works on its own copy, so the caller's record stays as it was. A missing list and an empty
    // one are treated alike, and a record that already has quests keeps them.
    if (!record.activeQuests || record.activeQuests->Empty()) {
        record.activeQuests.emplace();
        const auto& settings = QuestManager::Settings();
        // Takes the quests from the front of the list in their order: a setting of 3 would add
        // numbers 0, 1 and 2. The list must be at least that long.
        for (std::uint32_t i = 0; i < settings.activeQuests; ++i) record.activeQuests->Add(QuestSaveData(*settings.quests[i]));
    }
    // A record that keeps no period for the time shrine gets the one its first frame began.
    if (GameScene::HasCurrent())
        if (const auto* shrine = GameScene::Current().FindComponent<TimeShrine>()) {
            // Copied into a vector of bytes, the form in which the record keeps it, so that the
            // two can be compared.
            const std::vector<std::uint8_t> guid(shrine->guid.begin(), shrine->guid.end());
            // Counts as kept only if an entry with this shrine's own id is there. Empty entries
            // are passed over.
            const bool kept = record.timeShrines &&
                              std::any_of(record.timeShrines->elements.begin(), record.timeShrines->elements.end(),
                                          [&](const auto& entry) { return entry && entry->guid == guid; });
            if (!kept) {
                if (!record.timeShrines) record.timeShrines.emplace();
                TimeShrineSaveData state;
                state.active = true;
                // The time is taken from the running shrine, so this function has to be called
                // after the launch whose record is being checked.
                state.activationTime = TimeShrine::PackTime(shrine->activationTime);
                state.guid = guid;
                record.timeShrines->Add(state);
            }
        }
    return record;
}

TEST_F(WorldTest, ANewGameStartsFromTheAuthoredRecordExactlyAsALoadedOne) {
    Launch();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "launching does not write a save by itself";
    EXPECT_EQ(GameManager::SaveData(), WithStarterQuests(authored));
    EXPECT_EQ(EconomySystem::GetGold(), authored.gold);

    // The same record, loaded from a file, arrives in the same state.
    BinaryDataSaver::SaveData(authored);
    Launch();
    EXPECT_EQ(GameManager::SaveData(), WithStarterQuests(authored));
    EXPECT_EQ(EconomySystem::GetGold(), authored.gold);
    EXPECT_EQ(ResourceInventory::CountDifferentResources(), 0);
    EXPECT_FALSE(MusicJukebox::IsMuted());

    // The authored values could pass for defaults, so three sections are changed here to prove
    // that each one reaches its system.
    GlobalSaveData muted = authored;
    muted.muteMusic = true;
    muted.inventory->Add(ItemInfo(Key("Ankh"), 2));
    muted.gold = 1234;
    BinaryDataSaver::SaveData(muted);
    Launch();
    EXPECT_TRUE(MusicJukebox::IsMuted());
    EXPECT_EQ(ResourceInventory::CountResources(Key("Ankh")), 2);
    EXPECT_EQ(EconomySystem::GetGold(), 1234u);
}

TEST_F(WorldTest, GoldAndInventoryChangesAreSavedAndARestartRestoresThem) {
    Launch();
    EconomySystem::AddGold(75);
    ResourceInventory::Add(Key("Cactus Flower"), 3);
    ResourceInventory::Add(Key("Stone"), 2);
    ResourceInventory::Remove(Key("Stone"), 1);
    const std::uint32_t gold = EconomySystem::GetGold();

    // The test runs no frame of its own between the changes and this launch, so they must not
    // depend on one to be saved.
    Launch();
    EXPECT_EQ(EconomySystem::GetGold(), gold);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Cactus Flower")), 3);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Stone")), 1);
}

TEST_F(WorldTest, ASaveNamingAnotherFileKeepsSavingWhereItWasRead) {
    GlobalSaveData copied = authored;
    copied.dataName = "backup";
    copied.gold = 40;
    // No launch has run yet, so the folder may not exist, and the write below goes straight to a
    // path inside it.
    std::filesystem::create_directories(SaveFile().parent_path());
    BinaryDataSaver::WriteFile(SaveFile(), copied);

    Launch();
    EXPECT_EQ(EconomySystem::GetGold(), 40u);
    EconomySystem::AddGold(2);
    Frames(1);
    // The name inside the record must not steer the save: 40 + 2 has to arrive in the file that
    // was read.
    EXPECT_FALSE(std::filesystem::exists(SaveFile().parent_path() / "backup.dat"));
    EXPECT_EQ(BinaryDataSaver::ReadFile(SaveFile())->gold, 42u);
}

TEST_F(WorldTest, ADamagedSaveIsKeptAsideAndTheGameStillStarts) {
    std::filesystem::create_directories(SaveFile().parent_path());
    const std::string garbage = "this is not a save file";
    std::ofstream(SaveFile(), std::ios::binary) << garbage;

    Launch();
    // With nothing readable, the game starts from the same record as a new one.
    EXPECT_EQ(GameManager::SaveData(), WithStarterQuests(authored));
    EXPECT_FALSE(SaveManager::LoadProblem().empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path()))
        if (entry.path().filename().string().rfind("quorrin.dat.damaged-", 0) == 0) kept.push_back(entry.path());
    // Stops here unless there is exactly one, because kept[0] is opened next.
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, garbage) << "the damaged file is kept untouched";

    // One frame gives the title screen the chance to put up its message, which is matched by its
    // opening words only.
    Frames(1);
    auto texts = VisibleTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Your save could not be read", 0) == 0;
    })) << "the title screen tells the player";

    EconomySystem::AddGold(1);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "the next save writes a fresh file beside it";
}

// Needs the whole text to match, so "Play" is not found inside a longer caption.
bool Shows(const std::string& text) {
    auto texts = VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(WorldTest, PlayFadesTheTitleAwayAndStartsTheGame) {
    auto& h = Launch();
    EXPECT_TRUE(Shows("Play"));
    EXPECT_FALSE(Shows("Items")) << "the bottom menu hides behind the title";
    EXPECT_TRUE(TitleCamera::Instance().GetObject().ActiveSelf());

    auto& ui = *h.scene.GetSystem<engine::UiSystem>();
    // The click is only queued, so it takes effect in the frames that follow.
    ASSERT_TRUE(ui.QueueClick("Play", h.scene.GetInput()));
    Frames(2);
    // Two frames in, the fade has begun but the game must not have started.
    EXPECT_FALSE(GameManager::IsInit());
    Seconds(1.5);
    EXPECT_TRUE(GameManager::IsInit());
    EXPECT_FALSE(TitleCamera::Instance().GetObject().ActiveSelf()) << "the game camera takes over";
    EXPECT_TRUE(Shows("Items"));
    // The game already runs while the title is still fading, so its removal is checked separately,
    // about four seconds after the click.
    Seconds(2.5);
    auto screens = LiveScreenNames();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "TitleScreenUi"), 0) << "the title is destroyed after its fade";
    EXPECT_FALSE(ui.FindButton("Play"));
}

}  // namespace

namespace {

TEST_F(WorldTest, TheScoreBoardCountsCompanionsAsTheyComeAndGo) {
    auto& h = Launch();
    auto* board = h.scene.FindComponent<ScoreBoard>();
    ASSERT_TRUE(board && board->scoreText);
    // Within this test `authored` is a number of companions, not the fixture's record.
    const std::size_t authored = CompanionRoster::Count();
    EXPECT_EQ(authored, 0u) << "the Tobbins of the desert wait at home until they join";
    EXPECT_EQ(board->scoreText->PlainText(), std::to_string(authored));
    auto& tobbin = h.scene.CreateObject("Tobbin");
    tobbin.AddComponent<CompanionRoster>();
    // No frame runs between adding the companion and this check, so the board has to update at
    // once and not on its next turn.
    EXPECT_EQ(board->scoreText->PlainText(), std::to_string(authored + 1)) << "the board hears a companion arrive";
    // Switching the object off is enough to take it out of the count, without destroying it.
    tobbin.SetActive(false);
    EXPECT_EQ(board->scoreText->PlainText(), std::to_string(authored));
}

// Contrast of two colours as the web's accessibility guidelines measure it (1 to 21).
double Contrast(glm::vec4 a, glm::vec4 b) {
    // Brightness of a colour from 0 (black) to 1 (white); the three weights add up to 1. Alpha is
    // left out, so the result holds only for a colour that is nearly opaque.
    auto luminance = [](glm::vec4 c) {
        // Undoes the screen's encoding of a channel, with a straight line for very dark values and
        // a curve above them. A channel of 0.5 comes out as about 0.21.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter one goes on top, so the order of the arguments does not matter. White and black
    // give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(WorldTest, TheScoreBoardsNumberStandsOnAPlateItReadsAgainst) {
    auto& h = Launch();
    auto* board = h.scene.FindComponent<ScoreBoard>();
    ASSERT_TRUE(board && board->scoreText);
    // Null if the number's parent is anything but an image, or if it has no parent.
    auto* plate = dynamic_cast<const engine::Image*>(board->scoreText->Parent());
    ASSERT_TRUE(plate) << "the number sits on a plate, not on whatever is behind it";
    // Contrast() ignores alpha, so the plate must be nearly opaque for the ratio below to describe
    // what is seen.
    EXPECT_GE(plate->color.a, 0.85f);
    EXPECT_GE(Contrast(board->scoreText->color, plate->color), 7.0);
}

}  // namespace

namespace {

// Picks up a handful of flowers in one frame, as a burst of pickups would.
class FlowerBurst : public engine::Component {
public:
    int pickups = 50;
    void Update() override {
        // The loop below leaves the counter at 0, so later frames stop here and the gold is added
        // just once as well.
        if (pickups == 0) return;
        for (; pickups > 0; --pickups) ResourceInventory::Add(Key("Cactus Flower"), 1);
        EconomySystem::AddGold(5);
    }
};

TEST_F(WorldTest, ABurstOfChangesInOneFrameWritesTheSaveOnce) {
    auto& h = Launch();
    // Compared with the count from before the burst, so writes made earlier do not matter.
    const auto before = SaveManager::WriteCount();
    h.scene.CreateObject("Burst").AddComponent<FlowerBurst>();
    Frames(1);
    EXPECT_EQ(SaveManager::WriteCount(), before + 1) << "fifty pickups and a coin, one write";
    auto saved = BinaryDataSaver::ReadFile(SaveFile());
    ASSERT_TRUE(saved && saved->inventory);
    // The fifty pickups have to end up as one line with amount 50, the first in an inventory that
    // was empty.
    EXPECT_EQ(saved->inventory->elements[0]->amount, 50) << "the write holds the whole frame's changes";
    EXPECT_EQ(saved->gold, authored.gold + 5);

    Frames(3);
    EXPECT_EQ(SaveManager::WriteCount(), before + 1) << "frames without a change write nothing";
}

TEST_F(WorldTest, TheLaunchLoadNeverWritesAPoorerRecordThanItRead) {
    // Three lines of four are written to the file before the launch. If a save went out while the
    // sections were still being handed over one by one, the file could lose some of them.
    GlobalSaveData saved = authored;
    for (const char* name : {"Cactus Flower", "Ankh", "Stone"}) saved.inventory->Add(ItemInfo(Key(name), 4));
    std::filesystem::create_directories(SaveFile().parent_path());
    BinaryDataSaver::WriteFile(SaveFile(), saved);

    const auto before = SaveManager::WriteCount();
    Launch();
    Frames(2);
    EXPECT_EQ(SaveManager::WriteCount(), before) << "pushing the sections saves nothing";
    EXPECT_EQ(BinaryDataSaver::ReadFile(SaveFile())->inventory->Size(), 3u);
    EXPECT_EQ(ResourceInventory::CountDifferentResources(), 3);
    // The starter quests are in memory only at this point, as the unchanged write count above
    // shows.
    EXPECT_EQ(GameManager::SaveData(), WithStarterQuests(saved)) << "the record in memory is the one read";

    ResourceInventory::Add(Key("Ankh"), 1);
    Frames(1);
    auto after = BinaryDataSaver::ReadFile(SaveFile());
    ASSERT_EQ(after->inventory->Size(), 3u) << "the first save after launch keeps every line";
    // Ankh was added second, so it sits at index 1. 4 + 1 = 5 there shows that both the order and
    // the amount came through.
    EXPECT_EQ(after->inventory->elements[1]->amount, 5);
}

}  // namespace
