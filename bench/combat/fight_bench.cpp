// One headless frame of the real world in a big fight: a hundred enemies chasing and hitting the
// player (who cannot die and casts at them), with a tornado over a score of them, so every
// physics step hurts those twenty and raises their feedback. Reports the median as "median_us"
// and how many enemies stood inside the tornado on average as "in_tornado".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/events/tornado.h"

namespace {

using namespace quorrin;
constexpr float kFrame = 1.f / 60.f;
constexpr float kTornadoRadius = 1.4f;  // the plain tornado's, data/events.json

void FrameOfBigFight(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("quorrin-bench-fight-" + std::to_string(::getpid()));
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
    const glm::vec3 centre{60, 1, 80};
    PlayerController::Instance().PlaceAt(centre);
    // Twenty packed where the tornado stands, eighty in rings around the player; all chase.
    const glm::vec3 eye = centre + glm::vec3(7, -1, 0);
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 100; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 20.f;
        glm::vec3 at;
        if (i < 20) {
            at = eye + glm::vec3(0.9f * std::cos(a), 0, 0.9f * std::sin(a)) * (i % 2 ? 1.f : 0.4f);
        } else {
            const float r = 8.f + 3.f * static_cast<float>(i % 4);
            at = glm::vec3(centre.x + r * std::cos(a * 0.25f), 0, centre.z + r * std::sin(a * 0.25f));
        }
        engine::Object& o = scene.Instantiate(EnemySpawner::Instance().enemies[static_cast<std::size_t>(i) % 4]);
        o.GetTransform().SetPosition(at);
        enemies.push_back(o.GetComponent<Enemy>());
    }
    frame();
    // Enemies never die here: their health is topped up before every frame.
    auto topUp = [&] {
        PlayerCombat::Instance().life.SetMax(1e9f);
        for (Enemy* e : enemies)
            if (auto* c = e->GetObject().GetComponent<EnemyCombat>()) c->life.SetMax(1e9f);
    };
    topUp();
    for (Enemy* e : enemies) e->MakeAggro();
    engine::Object& storm = scene.Templates().Get("Tornado")(scene, nullptr);
    storm.GetTransform().SetPosition(eye);
    auto* tornado = storm.GetComponent<Tornado>();
    tornado->moveSpeed = 0;
    for (int i = 0; i < 30; ++i) {
        topUp();
        frame();
    }
    std::vector<double> micros;
    double inside = 0;
    for (auto _ : state) {
        topUp();
        // The twenty stay under the tornado: put back where they started each frame.
        for (int i = 0; i < 20; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 20.f;
            enemies[static_cast<std::size_t>(i)]->GetTransform().SetPosition(
                eye + glm::vec3(0.9f * std::cos(a), 0, 0.9f * std::sin(a)) * (i % 2 ? 1.f : 0.4f));
        }
        storm.GetTransform().SetPosition(eye);
        auto start = std::chrono::steady_clock::now();
        frame();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        micros.push_back(took.count());
        for (Enemy* e : enemies) {
            glm::vec3 d = e->GetTransform().Position() - eye;
            d.y = 0;
            if (glm::length(d) <= kTornadoRadius) inside += 1;
        }
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["in_tornado"] = micros.empty() ? 0 : inside / static_cast<double>(micros.size());
    state.counters["enemies"] = EnemySpawner::EnemyCount();
    scene.Clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameOfBigFight)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
