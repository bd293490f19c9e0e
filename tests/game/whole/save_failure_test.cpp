/*
 * Launches and plays the game while file operations fail, and checks that the player is told, the
 * old save survives and play goes on. SaveEarlierRun puts a save on disk and remembers its bytes;
 * RefusingFileCalls then makes chosen operations fail with an errno for as long as it lives, or
 * until its field is set back to 0. Whether it is created before or after Launch decides whether
 * loading or only later saving is hit. Change triggers a save, and the tests compare popups,
 * folder contents, write counts and bytes with what was there before.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/folder_lock.h"
#include "engine/ui/ui_system.h"
#include "game/core/dev_keys.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_state.h"
#include "support/refusing_file_calls.h"
#include "support/world_fixture.h"
#include "tests/game/save/save_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quorrin;
using testing_support::RefusingFileCalls;
using testing_support::WorldTest;

// Counts exact matches of the whole text, so a popup with one more line or another reason does not
// count, and a notice shown twice gives 2.
int Showing(const std::string& text) {
    auto texts = VisibleTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// A directory iterator promises no order, so the names are sorted and can be compared with a fixed
// list. Names with a leading dot are listed too, which makes a forgotten temporary visible.
std::vector<std::string> Folder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFailureTest : public WorldTest {
protected:
    // A save from an earlier run, on disk before the launch.
    void SaveEarlierRun(std::uint32_t gold) {
        GlobalSaveData earlier = authored;
        earlier.gold = gold;
        fs::create_directories(SaveFile().parent_path());
        BinaryDataSaver::WriteFile(SaveFile(), earlier);
        // Kept to compare byte for byte later; comparing only the gold would miss a rewrite that
        // holds the same amount.
        earlierBytes = save_test::ReadBytes(SaveFile());
    }
    // Closes the popups in front, then presses Play: the game must start as always.
    void CloseNoticesAndPlay() {
        // The notices are chained, so each OK uncovers the next one after a short wait. Four
        // rounds are the limit, so a popup that keeps coming back fails the check below instead of
        // looping for ever.
        for (int i = 0; i < 4 && PopupChain::GetLength() > 0; ++i) {
            Click("OK");
            Seconds(0.6);
        }
        EXPECT_EQ(PopupChain::GetLength(), 0);
        Click("Play");
        Seconds(2);
        EXPECT_TRUE(GameManager::IsInit()) << "the game plays on";
    }
    // A change, saved at the end of its frame; a popup about it is up by the frames after.
    void PressCtrl(engine::Key key) {
        auto& input = game->scene.GetInput();
        input.PressKey(engine::Key::LeftCtrl);
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        input.ReleaseKey(engine::Key::LeftCtrl);
        Frames(1);
    }
    // Each call adds 5 gold, and later checks count on that sum. The four frames cover the save
    // and the popup that may follow it.
    void Change() {
        EconomySystem::AddGold(5);
        Frames(4);
    }

    std::vector<uint8_t> earlierBytes;
};

TEST_F(SaveFailureTest, AFullDiskIsToldOnceAKindTheOldSaveStaysAndTheNextChangeRetries) {
    SaveEarlierRun(40);
    Launch();
    // Created after Launch, so the earlier save has loaded normally and only saving meets the full
    // disk.
    RefusingFileCalls calls;
    calls.write = ENOSPC;
    const auto writes = SaveManager::WriteCount();

    Change();
    const std::string full = "Your progress could not be saved: No space left on device";
    EXPECT_EQ(Showing(full), 1) << "the player is told";
    EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes) << "a failed save never touches the old file";
    Change();
    Change();
    EXPECT_EQ(PopupChain::GetLength(), 1) << "once per kind of failure, not on every change";

    // A different errno counts as a new kind, so a second popup joins the first, which is still
    // open.
    calls.write = EIO;
    Change();
    EXPECT_EQ(PopupChain::GetLength(), 2) << "another kind of failure is told too";
    EXPECT_EQ(Folder(SaveFile().parent_path()), std::vector<std::string>{"quorrin.dat"}) << "no temporary is left";
    EXPECT_EQ(SaveManager::WriteCount(), writes);

    calls.write = 0;
    Change();
    EXPECT_EQ(SaveManager::WriteCount(), writes + 1);
    // Five changes by now, four refused and one written: 40 + 5 * 5 = 65. The refused ones stayed
    // in memory, so one successful write carries them all.
    EXPECT_EQ(BinaryDataSaver::ReadFile(SaveFile())->gold, 40u + 5 * 5) << "the retry holds every change";
    CloseNoticesAndPlay();

    // The successful save in between cleared what had already been told; without it this ENOSPC
    // would stay silent like the repeats above.
    calls.write = ENOSPC;
    Change();
    EXPECT_EQ(PopupChain::GetLength(), 1) << "after a save went through, the same failure is told again";
}

TEST_F(SaveFailureTest, AReadOnlyFolderLetsTheGameStartAndPlay) {
    SaveEarlierRun(40);
    RefusingFileCalls calls;
    // In force before Launch, so the start itself must cope with a folder where no file can be
    // created. Reading is not refused, which is why the 40 gold still arrive.
    calls.create = EROFS;
    Launch();
    EXPECT_EQ(EconomySystem::GetGold(), 40u) << "the save still loads";
    Change();
    EXPECT_EQ(Showing("Your progress could not be saved: Read-only file system"), 1);
    CloseNoticesAndPlay();
    Change();
    EXPECT_EQ(PopupChain::GetLength(), 0) << "told once";
    EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes);
}

TEST_F(SaveFailureTest, AFolderTheGameMayNotWriteIsToldWithTheSystemsReason) {
    // Root may write whatever the permission bits say, so the refusal this test waits for would
    // not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the injected refusals cover this";
    SaveEarlierRun(40);
    fs::permissions(SaveFile().parent_path(), fs::perms::owner_write, fs::perm_options::remove);
    Launch();
    Change();
    EXPECT_EQ(Showing("Your progress could not be saved: Permission denied"), 1);
    CloseNoticesAndPlay();
    // Without write permission nothing in the folder can be created, renamed or deleted, so it is
    // given back before the test ends.
    fs::permissions(SaveFile().parent_path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes);
}

TEST_F(SaveFailureTest, ASaveThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
    struct Case {
        const char* what;
        int openToRead, read;
        const char* told;
    };
    // Each field holds the errno for that step, and 0 lets the step through: the first case fails
    // on opening the file, the second opens it and fails on reading.
    const Case cases[] = {
        {"no permission", EACCES, 0, "Your save could not be opened: Permission denied"},
        {"a failing drive", 0, EIO, "Your save could not be opened: Input/output error"},
    };
    for (const Case& c : cases) {
        SaveEarlierRun(40);
        {
            RefusingFileCalls calls;
            calls.openToRead = c.openToRead;
            calls.read = c.read;
            Launch();
        }
        // The refusals ended with the block above, so from here the disk would accept a write.
        // That nothing is written shows the game itself holding back, not a failing call.
        EXPECT_EQ(EconomySystem::GetGold(), authored.gold) << c.what << ": the run starts from a new game";
        EXPECT_FALSE(SaveManager::SavingAllowed());
        Frames(1);
        EXPECT_EQ(Showing(std::string(c.told) + "\nThis run will not be saved."), 1) << c.what;
        const auto writes = SaveManager::WriteCount();
        Change();
        CloseNoticesAndPlay();
        Change();
        EXPECT_EQ(SaveManager::WriteCount(), writes) << c.what << ": nothing is saved in this run";
        EXPECT_EQ(Folder(SaveFile().parent_path()), std::vector<std::string>{"quorrin.dat"}) << c.what;
        EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes) << c.what << ": the save is left as it was";
        EXPECT_TRUE(SaveManager::LoadProblem().empty()) << "it is not called damaged";

        Launch();  // the next run can read it again
        EXPECT_TRUE(SaveManager::SavingAllowed());
        EXPECT_EQ(EconomySystem::GetGold(), 40u);
    }
}

TEST_F(SaveFailureTest, TheDevelopmentReloadLeavesAnUnreadableSaveWhereItIs) {
    SaveEarlierRun(40);
    DevKeys::Enable(true);
    Launch();
    EconomySystem::AddGold(2);
    Frames(1);
    // The 2 gold have been saved by now, so the bytes to protect are those of the new file with
    // 42, not of the first one with 40.
    earlierBytes = save_test::ReadBytes(SaveFile());
    {
        RefusingFileCalls calls;
        calls.openToRead = EACCES;
        PressCtrl(engine::Key::O);
    }
    DevKeys::Enable(false);
    EXPECT_EQ(Folder(SaveFile().parent_path()), (std::vector<std::string>{"quorrin.dat", "quorrin.world.json"}))
        << "not set aside";
    EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes);
    // Unlike a failed load at launch, a failed reload leaves the running state in place: 40 + 2
    // gold, and saving goes on.
    EXPECT_EQ(EconomySystem::GetGold(), 42u);
    EXPECT_TRUE(SaveManager::SavingAllowed()) << "the run's own progress may still be saved";
}

TEST_F(SaveFailureTest, ADamagedSaveThatCannotBeSetAsideIsNotWrittenOverEither) {
    fs::create_directories(SaveFile().parent_path());
    save_test::WriteBytes(SaveFile(), {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
    earlierBytes = save_test::ReadBytes(SaveFile());
    RefusingFileCalls calls;
    // Setting a damaged save aside is a rename, so refusing renames leaves the damaged file at its
    // own name, where the next save would land.
    calls.rename = EROFS;
    Launch();
    Frames(1);
    EXPECT_EQ(Showing("Your save is damaged and could not be set aside: Read-only file system\n"
                      "This run will not be saved."),
              1);
    CloseNoticesAndPlay();
    // Renaming works again, yet the file must stay as it is: the decision not to save was made at
    // launch and holds for the run.
    calls.rename = 0;
    Change();
    EXPECT_EQ(save_test::ReadBytes(SaveFile()), earlierBytes);
}

TEST_F(SaveFailureTest, LeftoversOfAnInterruptedSaveGoAtLaunch) {
    SaveEarlierRun(40);
    const fs::path folder = SaveFile().parent_path();
    save_test::WriteBytes(folder / ".quorrin.dat.partial-Ab12Cd", {1, 2, 3});
    // A file of the player's own, to show that clearing goes by the name of the leftovers and does
    // not empty the folder.
    save_test::WriteBytes(folder / "notes.txt", {4});
    // As the game does, the folder is claimed before the launch: only its holder clears them.
    engine::FolderLock lock = engine::FolderLock::Take(folder / "quorrin.lock");
    ASSERT_EQ(lock.Result(), engine::FolderLock::Outcome::Held);
    Launch();
    EXPECT_EQ(Folder(folder), (std::vector<std::string>{"notes.txt", "quorrin.dat", "quorrin.lock"}));
    EXPECT_EQ(EconomySystem::GetGold(), 40u);
}

}  // namespace
