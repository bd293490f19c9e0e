/*
 * Provides the base fixture for tests of time, gold, inventory and lookup. SetUp makes its scene
 * the current one and puts the services on a single object; TearDown undoes this. The resource
 * types belong to the fixture and the lookup points at them, so tests name a type by index through
 * Type or by name through Key.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/data_folder.h"
#include "game/core/fake_random.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "support/harness.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// The single-instance services of the game in a scene of their own, saving into a fresh folder.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("test");
        folder = dataFolder->Path();
        quorrin::GameScene::Set(&h.scene);
        // The order fixes the indices used with Type: 0 Cactus Flower, 1 Ankh, 2 Stone, 3
        // Moonstone.
        for (const char* name : {"Cactus Flower", "Ankh", "Stone", "Moonstone"}) {
            auto& type = types.emplace_back();
            type.resourceName = name;
            type.shopCost = 10;
        }
        quorrin::SaveManager::AddWriter(h.scene);
        auto& services = h.scene.CreateObject("services");
        quorrin::GlobalSaveData authored;
        authored.dataName = "test";
        services.AddComponent<quorrin::GameManager>(authored);
        services.AddComponent<quorrin::TimeManager>();
        services.AddComponent<quorrin::FakeRandom>();
        services.AddComponent<quorrin::EconomySystem>();
        services.AddComponent<quorrin::ResourceInventory>();
        auto& lookup = services.AddComponent<quorrin::ResourceLookup>();
        for (auto& t : types) lookup.items.push_back(&t);
    }
    void TearDown() override {
        // Cleared first, so components are destroyed while their scene is still current and the
        // save folder exists.
        h.scene.Clear();
        quorrin::GameScene::Set(nullptr);
        dataFolder.reset();
    }

    std::filesystem::path SaveFile() const { return folder / "BinarySaveData" / "test.dat"; }
    quorrin::ResourceStruct Key(const char* name) const { return quorrin::ResourceStruct(std::string(name)); }
    const quorrin::ResourceData* Type(int i) const { return &types[static_cast<std::size_t>(i)]; }

    std::unique_ptr<TempDataFolder> dataFolder;
    std::filesystem::path folder;
    // A deque leaves its elements in place when it grows at the end, so pointers to them stay
    // valid; a vector could move them.
    std::deque<quorrin::ResourceData> types;
    Harness h;
};

}  // namespace testing_support
