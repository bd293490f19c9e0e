// The real game, built through the same installers as the game binary, headless: the cost of a
// frame of the world after Play, of one save, of a frame in which fifty pickups happen, and of a
// frame of a finished village with every spot of the desert holding its pickup, and of frames
// with many living monsters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/boot/authored_data.h"
#include "game/boot/world_scene.h"
#include "game/core/authored_record.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/enemies/enemy_spawner.h"
#include "game/save/binary_data_saver.h"

namespace {

using namespace quorrin;
constexpr float kFrame = 1.f / 60.f;

// A run after Play, saving into a folder of its own.
class PlayingWorld {
public:
    // `beforeBuild` may write a save for the run to start from.
    explicit PlayingWorld(const std::function<void()>& beforeBuild = {})
        : folder_(std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        engine::DataFolder::Set(folder_);
        if (beforeBuild) beforeBuild();
        WorldScene::PrepareEngine(scene, true);
        WorldScene::Build(scene);
        Frame();
        if (!scene.GetSystem<engine::UiSystem>()->QueueClick("Play", scene.GetInput()))
            throw std::runtime_error("no Play button");
        // Play takes about 1.4 s; the title is gone 2 s after its fade.
        for (int i = 0; i < 5 * 60; ++i) Frame();
        if (!GameManager::IsInit()) throw std::runtime_error("play did not start the game");
    }
    ~PlayingWorld() {
        scene.Clear();
        std::filesystem::remove_all(folder_);
    }

    void Frame() {
        WorldScene::BeforeFrame(scene);
        scene.RunFrame(kFrame);
    }

    engine::Scene scene;

private:
    std::filesystem::path folder_;
};

// Times each iteration and reports the median as "median_us" beside the mean.
template <class Step>
void Timed(benchmark::State& state, Step step) {
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        micros.push_back(took.count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
}

void WorldFrameAfterPlay(benchmark::State& state) {
    PlayingWorld world;
    Timed(state, [&] { world.Frame(); });
}
BENCHMARK(WorldFrameAfterPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void OneSave(benchmark::State& state) {
    PlayingWorld world;
    Timed(state, [] {
        SaveManager::SaveGlobal();
        SaveManager::WritePending();
    });
}
BENCHMARK(OneSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FrameWithFiftyPickups(benchmark::State& state) {
    PlayingWorld world;
    const ResourceStruct flower(std::string("Cactus Flower"));
    Timed(state, [&] {
        for (int i = 0; i < 50; ++i) ResourceInventory::Add(flower, 1);
        world.Frame();
    });
}
BENCHMARK(FrameWithFiftyPickups)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FrameOfAFinishedVillageAndAFullDesert(benchmark::State& state) {
    PlayingWorld world([] {
        GlobalSaveData record = ReadAuthoredRecord(AuthoredData::Get("start_record.json"));
        for (const char* id : {"cactusFarm", "camelFarm", "shaman", "cactusGod", "friendStatue"})
            record.ownedBuildings->Add(BuildingSaveData(std::string(id), 3));
        BinaryDataSaver::SaveData(record);
    });
    // Every spot has made its first check by now, and the farm's cacti have grown.
    for (int i = 0; i < 30 * 60; ++i) world.Frame();
    Timed(state, [&] { world.Frame(); });
}
BENCHMARK(FrameOfAFinishedVillageAndAFullDesert)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A frame with N living monsters spread over the desert's spawn points, none near the player:
// the cost of the world's own work for each (movement, animation, physics, the interface).
void FrameWithMonsters(benchmark::State& state) {
    PlayingWorld world;
    EnemySpawner::StopSpawning();
    EnemySpawner::KillAll();
    const std::vector<glm::vec3> spots = EnemySpawner::Instance().spawnLocations;
    const char* kinds[] = {"mummy", "sand_scorpion", "skeleton_archer", "desert_jackal"};
    for (int i = 0; i < state.range(0); ++i) {
        const glm::vec3 spot = spots[static_cast<std::size_t>(i) % spots.size()];
        const float turn = static_cast<float>(i / static_cast<int>(spots.size())) * 2.4f;
        const glm::vec3 at = spot + glm::vec3(std::cos(turn), 0, std::sin(turn)) * (1.5f + 0.3f * static_cast<float>(i % 7));
        if (!EnemySpawner::SpawnKind(kinds[i % 4], at)) throw std::runtime_error("a monster would not spawn");
    }
    for (int i = 0; i < 60; ++i) world.Frame();
    Timed(state, [&] { world.Frame(); });
    state.counters["per_monster_us"] =
        state.range(0) > 0 ? state.counters["median_us"] / static_cast<double>(state.range(0)) : 0.0;
}
BENCHMARK(FrameWithMonsters)->Arg(0)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
