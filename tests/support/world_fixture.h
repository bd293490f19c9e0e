#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/data_folder.h"
#include "game/core/content.h"
#include "game/core/game_scene.h"
#include "game/core/scene_reload.h"
#include "game/core/world_scene.h"
#include "support/harness.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// The real world, built headless from data/, saving into a folder of its own.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("world");
        folder = dataFolder->Path();
        content = quorrin::Content::Load(QUORRIN_TEST_DATA_DIR);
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
        quorrin::WorldScene::Build(game->scene, content);
        Frames(1);
        return *game;
    }
    // Frames the way the game loop runs them, reloads included.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (quorrin::SceneReload::Take()) quorrin::WorldScene::Reload(game->scene);
            game->Frame();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::filesystem::path SaveFile() const { return folder / "BinarySaveData" / "quorrin.dat"; }

    std::unique_ptr<TempDataFolder> dataFolder;
    std::filesystem::path folder;
    std::shared_ptr<const quorrin::Content> content;
    std::unique_ptr<Harness> game;
};

}  // namespace testing_support
