// The real game, built through the same installers as the game binary, headless: the cost of a
// frame of the world after Play, of one save, and of a frame in which fifty pickups happen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_inventory.h"

namespace {

using namespace quorrin;
constexpr float kFrame = 1.f / 60.f;

// A run after Play, saving into a folder of its own.
class PlayingWorld {
public:
    PlayingWorld()
        : folder_(std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        engine::DataFolder::Set(folder_);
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

}  // namespace

BENCHMARK_MAIN();
