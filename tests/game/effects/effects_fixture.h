/*
 * Builds the small world that the effects tests run in: the harness scene becomes the current game
 * scene, headless audio joins it, and the authored effects content is built on both. SetUp keeps
 * that order because the content is made from the scene and its audio system. TearDown clears the
 * scene while it is still the current one.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/data_reader.h"
#include "game/core/assets.h"
#include "game/core/game_scene.h"
#include "game/effects/effects_setup.h"
#include "game/effects/game_sounds.h"
#include "support/authored_effects.h"
#include "support/harness.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// A headless scene with only the effects services, built from the authored data.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("effects");
        quorrin::GameScene::Set(&h.scene);
        audio = &h.scene.AddSystem<engine::AudioSystem>(engine::AudioSettings{.headless = true});
        // The assets are static and outlive a single test, so leftovers go before new content is
        // built.
        quorrin::Assets::Clear();
        content = std::make_unique<quorrin::EffectsContent>(BuildAuthoredEffects(h.scene, *audio));
        h.Frame();
    }
    void TearDown() override {
        h.scene.Clear();
        quorrin::GameScene::Set(nullptr);
        quorrin::Assets::Clear();
        dataFolder.reset();
    }
    static engine::DataNode Authored(const std::string& file) { return AuthoredNode(file); }

    double GameTime() const { return h.scene.Time().game.time; }

    std::unique_ptr<TempDataFolder> dataFolder;
    Harness h;
    // Borrowed: the system belongs to the scene that made it in SetUp.
    engine::AudioSystem* audio = nullptr;
    std::unique_ptr<quorrin::EffectsContent> content;
};

}  // namespace testing_support
