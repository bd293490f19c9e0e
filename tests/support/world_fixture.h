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

namespace testing_support {

// The real world, built headless from data/, saving into a folder of its own.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quorrin-world-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
        content = quorrin::Content::Load(QUORRIN_TEST_DATA_DIR);
    }
    void TearDown() override {
        game.reset();
        quorrin::GameScene::Set(nullptr);
        std::filesystem::remove_all(folder);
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

    std::filesystem::path folder;
    std::shared_ptr<const quorrin::Content> content;
    std::unique_ptr<Harness> game;
};

}  // namespace testing_support
