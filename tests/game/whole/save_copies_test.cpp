/*
 * Runs the whole game against a wall clock the test sets, to check when copies of the save are
 * taken, how many are kept and how they are restored. LaunchAt ends a running game and starts the
 * next at a given moment, so launching over a running game also yields an exit copy. Spend gives
 * each saved state a recognisable amount of gold, and CopiedGold reads those amounts back from the
 * copies, newest first.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_copies.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using namespace std::chrono_literals;
using testing_support::WorldTest;

class SaveCopiesTest : public WorldTest {
protected:
    // A launch at a chosen moment of the wall clock, which names the copies and dates them; the
    // run before ends cleanly at that moment.
    void LaunchAt(SaveCopies::Clock::time_point when) {
        // The old game dates its exit copy by its own clock, so that clock is set before the
        // reset. The reset stands alone because assigning a new Harness directly would build it
        // while the old one still existed.
        if (game) game->scene.Time().wall.Fix(when);
        game.reset();
        game = std::make_unique<testing_support::Harness>();
        game->scene.Time().wall.Fix(when);
        WorldScene::PrepareEngine(game->scene, true);
        WorldScene::Build(game->scene);
        Frames(1);
    }
    std::vector<std::uint32_t> CopiedGold() {
        std::vector<std::uint32_t> gold;
        for (const auto& save : SaveManager::EarlierSaves()) gold.push_back(save.gold);
        return gold;
    }
    void Spend(std::uint32_t amount) {
        EconomySystem::AddGold(amount);
        Frames(1);
    }
    const SaveCopies::Clock::time_point t0 = SaveCopies::Clock::time_point(std::chrono::seconds(1'800'000'000));
};

TEST_F(SaveCopiesTest, ACopyIsTakenAtEveryCleanExitAndAtMostEveryFiveMinutesOfPlay) {
    LaunchAt(t0);
    const std::uint32_t start = EconomySystem::GetGold();
    Spend(1);
    EXPECT_TRUE(CopiedGold().empty()) << "not five minutes of play yet";
    // Both clocks move: real time carries kCopyEverySeconds of play, and the wall clock dates the
    // copy.
    game->scene.Time().real.time += SaveManager::kCopyEverySeconds;
    game->scene.Time().wall.Advance(5min);
    Spend(1);
    EXPECT_EQ(CopiedGold(), std::vector<std::uint32_t>{start + 2});
    Spend(1);
    EXPECT_EQ(CopiedGold().size(), 1u) << "the next one waits another five minutes";

    LaunchAt(t0 + 10min);  // the exit of the first run kept one more
    EXPECT_EQ(CopiedGold(), (std::vector<std::uint32_t>{start + 3, start + 2}));
    Spend(10);
    LaunchAt(t0 + 20min);
    Spend(10);
    LaunchAt(t0 + 30min);
    // Exits kept start + 3, then + 13, then + 23; with the timed copy of start + 2 that makes
    // four, so the oldest is dropped.
    EXPECT_EQ(CopiedGold(), (std::vector<std::uint32_t>{start + 23, start + 13, start + 3})) << "the newest three";
    const auto earlier = SaveManager::EarlierSaves();
    EXPECT_EQ(earlier[0].taken, t0 + 30min);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFile().parent_path()), {}), 2 + 2 * 3)
        << "the save, its world and three copies of both";
}

TEST_F(SaveCopiesTest, ADamagedSaveComesBackFromTheNewestCopyThatReadsAndNoDamagedFileIsCopied) {
    LaunchAt(t0);
    Spend(30);
    const std::uint32_t kept = EconomySystem::GetGold();
    LaunchAt(t0 + 1min);  // the first run's exit kept a copy dated t0 + 1 min
    game.reset();         // and this one's replaced it, at the same moment
    // A newer copy that is damaged, and the live save torn.
    std::ofstream(SaveFile().string() + ".copy-" + std::to_string(1'800'000'000 + 200), std::ios::binary) << "not a save";
    std::filesystem::resize_file(SaveFile(), 40);

    // No game is running here, so no exit copy is taken first. The damaged copy is dated 200 s
    // after t0 and is tried before the good one at 60 s; 5 minutes less 1 gives the 4 in the
    // message.
    LaunchAt(t0 + 5min);
    EXPECT_EQ(SaveManager::LoadProblem().substr(0, SaveManager::LoadProblem().find('\n')),
              "Your save could not be read. We restored it from 4 minutes ago.");
    EXPECT_EQ(EconomySystem::GetGold(), kept);
    EXPECT_EQ(CopiedGold(), std::vector<std::uint32_t>{kept}) << "the damaged copy is never offered";

    // A save that no longer reads back is not copied.
    std::filesystem::resize_file(SaveFile(), 40);
    SaveManager::KeepCopy();
    // List counts files by name, damaged or not, while EarlierSaves leaves out those that do not
    // read.
    EXPECT_EQ(SaveCopies::List(SaveFile()).size(), 2u) << "the good copy and the damaged one, nothing new";
}

TEST_F(SaveCopiesTest, RestoringAnEarlierSaveRestartsFromItAndKeepsTheLatestAsACopy) {
    LaunchAt(t0);
    Spend(5);
    const std::uint32_t earlier = EconomySystem::GetGold();
    LaunchAt(t0 + 1min);
    Spend(100);
    const auto copies = SaveManager::EarlierSaves();
    ASSERT_EQ(copies.size(), 1u);
    // Copies are named by their moment, so without this step the copy of the latest state would
    // replace the one being restored.
    game->scene.Time().wall.Advance(1min);
    ASSERT_TRUE(SaveManager::RestoreEarlierSave(copies[0].file));
    Frames(2);  // the restart
    EXPECT_EQ(EconomySystem::GetGold(), earlier);
    EXPECT_EQ(CopiedGold(), (std::vector<std::uint32_t>{earlier + 100, earlier})) << "going back can be undone";
    EXPECT_FALSE(SaveManager::RestoreEarlierSave(SaveFile().parent_path() / "quorrin.dat.copy-1")) << "no such copy";
}

}  // namespace
