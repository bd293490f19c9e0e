#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/data_folder.h"
#include "engine/core/data_reader.h"
#include "game/boot/world_scene.h"
#include "game/core/authored_record.h"
#include "game/core/game_scene.h"
#include "support/harness.h"
#include "support/press_button.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// The real world, built headless from data/ through the game's own installers, saving into a
// folder of its own.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("world");
        folder = dataFolder->Path();
        authored = quorrin::ReadAuthoredRecord(
            engine::DataNode::Load(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / "start_record.json"));
    }
    void TearDown() override {
        game.reset();
        quorrin::GameScene::Set(nullptr);
        dataFolder.reset();
    }

    // Starts a run (again): a new scene, the world built, the first frame played.
    Harness& Launch() {
        game.reset();
        game = std::make_unique<Harness>();
        quorrin::WorldScene::PrepareEngine(game->scene, true);
        quorrin::WorldScene::Build(game->scene);
        Frames(1);
        return *game;
    }
    // Frames the way the game loop runs them, reloads included.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            quorrin::WorldScene::BeforeFrame(game->scene);
            game->Frame();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // A player's click on the topmost button with this caption, and the frames that answer it
    // (the press, then what it opens).
    void Click(const std::string& caption, int frames = 2) {
        ASSERT_TRUE(PressButton(game->scene, caption));
        Frames(frames);
    }

    std::filesystem::path SaveFile() const { return folder / "BinarySaveData" / "quorrin.dat"; }

    std::unique_ptr<TempDataFolder> dataFolder;
    std::filesystem::path folder;
    quorrin::GlobalSaveData authored;  // the record a new game starts from
    std::unique_ptr<Harness> game;
};

}  // namespace testing_support
