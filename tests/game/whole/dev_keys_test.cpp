/*
 * Checks that the development keys reload, save and restart only when they are enabled, held with
 * Control and not typed into a text field. LaunchWithSave() leaves the authored record in the file
 * and a marker radius in memory, and the two then tell what a key press did: the marker gone from
 * memory means a reload, the marker in the file means a save. Press() plays a key combination, and
 * Reloaded() and Saved() read the result. The last test damages the file to see that a reload
 * keeps the live progress.
 */
#include <fstream>
#include <initializer_list>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/core/dev_keys.h"
#include "game/core/game_manager.h"
#include "game/save/binary_data_saver.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using engine::Key;

// The world with the development keys on or off. The safe-area radius changes only in memory
// until a save, so a marker value there tells whether the file was read or written.
class DevKeysTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        // The switch is static and outlives the game of one test, so left on it would carry over
        // into the next.
        DevKeys::Enable(false);
        WorldTest::TearDown();
    }

    void LaunchWithSave(bool dev) {
        DevKeys::Enable(dev);
        // The order matters. The file must exist before the launch reads it, and the marker is set
        // after the launch so that it is in memory alone.
        BinaryDataSaver::SaveData(authored);
        Launch();
        GameManager::SaveData().protectiveRadius = kMarker;
    }

    void Press(std::initializer_list<Key> keys, int frames = 1) {
        auto& input = game->scene.GetInput();
        // All keys go down before the first frame runs, so Control and the letter are seen
        // together. The last frame lets the game take in the release.
        for (Key k : keys) input.PressKey(k);
        Frames(frames);
        for (Key k : keys) input.ReleaseKey(k);
        Frames(1);
    }

    // Any value but the marker means that the record in memory was replaced. Once that has
    // happened, the marker must be set again before the next check.
    bool Reloaded() const { return GameManager::SaveData().protectiveRadius != kMarker; }
    // Needs a readable save file, which LaunchWithSave() provides.
    bool Saved() const { return BinaryDataSaver::ReadFile(SaveFile())->protectiveRadius == kMarker; }

    static constexpr float kMarker = 99.f;
};

TEST_F(DevKeysTest, WithoutDevTheKeysDoNothing) {
    LaunchWithSave(false);
    for (auto keys : {std::initializer_list<Key>{Key::LeftCtrl, Key::R}, {Key::LeftCtrl, Key::O},
                      {Key::RightCtrl, Key::S}, {Key::O}, {Key::S}}) {
        // Checked after each combination, so a failure points to the one that caused it.
        Press(keys);
        EXPECT_FALSE(Reloaded());
        EXPECT_FALSE(Saved());
    }
}

TEST_F(DevKeysTest, HoldingSWhileWalkingBackWritesNothing) {
    LaunchWithSave(true);
    auto& input = game->scene.GetInput();
    input.PressKey(Key::S);
    // Held for 90 frames, so an action that repeats while the key is down would show as well.
    Frames(90);
    EXPECT_LT(input.Joystick().y, 0.f) << "S walks back";
    input.ReleaseKey(Key::S);
    Press({Key::O});
    Press({Key::R});
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(Reloaded());
    EXPECT_FLOAT_EQ(GameManager::SaveData().protectiveRadius, kMarker) << "the run was not restarted either";
}

TEST_F(DevKeysTest, TypingIntoAFieldReloadsAndSavesNothing) {
    LaunchWithSave(true);
    auto& ui = *game->scene.GetSystem<engine::UiSystem>();
    auto& field = ui.CreateCanvas("Naming", 1000).Add<engine::InputField>("Name");
    // The field has no place on the screen until the layout has run, and the pointer is aimed at
    // its centre.
    ui.UpdateLayout();
    auto& input = game->scene.GetInput();
    input.PointerPress(ui.ScreenCenter(field));
    Frames(1);
    input.PointerRelease(ui.ScreenCenter(field));
    Frames(1);
    ASSERT_TRUE(ui.TextInputFocused());

    input.PressKey(Key::O);
    input.TypeText("o");  // the platform reports the key and the letter it types
    Frames(1);
    input.ReleaseKey(Key::O);
    // The field still has the focus, so even the full combinations must do nothing.
    Press({Key::LeftCtrl, Key::O});
    Press({Key::LeftCtrl, Key::S});
    Press({Key::LeftCtrl, Key::R});
    // Exactly the one typed letter: the three combinations added none.
    EXPECT_EQ(field.Text(), "o");
    EXPECT_FALSE(Reloaded());
    EXPECT_FALSE(Saved());
}

TEST_F(DevKeysTest, WithDevControlSSavesControlOReloadsAndControlRRestarts) {
    LaunchWithSave(true);
    Press({Key::LeftCtrl, Key::O});
    EXPECT_TRUE(Reloaded()) << "the record in memory comes back from the file";

    // The reload has just wiped the marker from memory, so it is set again to give the save
    // something to show.
    GameManager::SaveData().protectiveRadius = kMarker;
    Press({Key::RightCtrl, Key::S});
    EXPECT_TRUE(Saved());

    EconomySystem::AddGold(10);
    Frames(1);                              // the gold is written at the end of the frame
    GameManager::SaveData().protectiveRadius = 5.f;  // only in memory until the next save point
    // By now the file holds gold + 10 and radius 99, while memory holds radius 5. A restart that
    // kept the record in memory, or saved it first, would end with 5.
    Press({Key::LeftCtrl, Key::R});
    EXPECT_EQ(EconomySystem::GetGold(), authored.gold + 10);
    EXPECT_FLOAT_EQ(GameManager::SaveData().protectiveRadius, kMarker) << "the restarted run read the file";
    EXPECT_FALSE(GameManager::IsInit()) << "back at the title";
}

TEST_F(DevKeysTest, ReloadingADamagedFileKeepsPlayingAndSetsTheFileAside) {
    LaunchWithSave(true);
    EconomySystem::AddGold(7);
    // Lets the gold reach the file before it is overwritten, so that no write is left to replace
    // the garbage.
    Frames(1);
    const std::string garbage = "not a save at all";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next frame.
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << garbage;

    Press({Key::LeftCtrl, Key::O});
    EXPECT_EQ(EconomySystem::GetGold(), authored.gold + 7);
    EXPECT_EQ(GameManager::SaveData().gold, authored.gold + 7) << "live progress stays in memory";
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (entry.path().filename().string().rfind("quorrin.dat.damaged-", 0) != 0) continue;
        ++kept;
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), garbage);
    }
    EXPECT_EQ(kept, 1);

    Frames(10);
    EconomySystem::AddGold(1);
    Frames(1);
    // 7 from before the damage and 1 from now: the new file holds the whole progress, not just the
    // last change.
    EXPECT_EQ(BinaryDataSaver::ReadFile(SaveFile())->gold, authored.gold + 8)
        << "the next save writes a fresh file";
}

}  // namespace
