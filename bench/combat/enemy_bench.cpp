// One headless frame of the real world after Play with a crowd of live enemies (each with its
// aggro zone, body and navigation agent), half of them chasing the player and half wandering,
// against the same frame with none. Reports the median as "median_us".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"

namespace {

using namespace quorrin;
constexpr float kFrame = 1.f / 60.f;

void FrameWithEnemies(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("quorrin-bench-enemies-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder);
    engine::Scene scene;
    auto frame = [&] {
        WorldScene::BeforeFrame(scene);
        scene.RunFrame(kFrame);
    };
    WorldScene::PrepareEngine(scene, true);
    WorldScene::Build(scene);
    frame();
    if (!scene.GetSystem<engine::UiSystem>()->QueueClick("Play", scene.GetInput())) throw std::runtime_error("no Play");
    for (int i = 0; i < 3 * 60; ++i) frame();
    GameManager::SeenTutorials().Add(std::string("carefulMummies"));
    EnemySpawner::StopSpawning();
    EnemySpawner::KillAll();
    frame();
    // Out in the open desert, the enemies in rings around the player; the player cannot die.
    PlayerController::Instance().PlaceAt({60, 1, 80});
    const auto count = static_cast<int>(state.range(0));
    std::vector<Enemy*> enemies;
    for (int i = 0; i < count; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(std::max(1, count));
        const float r = 6.f + 4.f * static_cast<float>(i % 6);
        engine::Object& o = scene.Instantiate(EnemySpawner::Instance().enemies[static_cast<std::size_t>(i) % 4]);
        o.GetTransform().SetPosition(glm::vec3(60 + r * std::cos(a), 0, 80 + r * std::sin(a)));
        enemies.push_back(o.GetComponent<Enemy>());
    }
    frame();
    for (std::size_t i = 0; i < enemies.size(); i += 2) enemies[i]->MakeAggro();
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> micros;
    for (auto _ : state) {
        PlayerCombat::Instance().life.SetMax(1e9f);
        auto start = std::chrono::steady_clock::now();
        frame();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        micros.push_back(took.count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["enemies"] = EnemySpawner::EnemyCount();
    scene.Clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithEnemies)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
