// One headless frame of the real world after Play with a crowd of live enemies (each with its
// aggro zone, body and navigation agent), half of them chasing the player and half wandering,
// against the same frame with none. Reports the median as "median_us".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "open_desert.h"

namespace {

using namespace quorrin;

void FrameWithEnemies(benchmark::State& state) {
    bench_support::OpenDesert desert("enemies");
    engine::Scene& scene = desert.scene;
    // Out in the open desert, the enemies in rings around the player; the player cannot die.
    const auto count = static_cast<int>(state.range(0));
    std::vector<Enemy*> enemies;
    for (int i = 0; i < count; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(std::max(1, count));
        const float r = 6.f + 4.f * static_cast<float>(i % 6);
        engine::Object& o = scene.Instantiate(EnemySpawner::Instance().enemies[static_cast<std::size_t>(i) % 4]);
        const glm::vec3 c = bench_support::OpenDesert::Centre;
        o.GetTransform().SetPosition(glm::vec3(c.x + r * std::cos(a), 0, c.z + r * std::sin(a)));
        enemies.push_back(o.GetComponent<Enemy>());
    }
    desert.Frame();
    for (std::size_t i = 0; i < enemies.size(); i += 2) enemies[i]->MakeAggro();
    for (int i = 0; i < 60; ++i) desert.Frame();
    for (auto _ : state) {
        PlayerCombat::Instance().life.SetMax(1e9f);
        desert.TimedFrame(state);
    }
    state.counters["median_us"] = desert.MedianMicros();
    state.counters["enemies"] = EnemySpawner::EnemyCount();
}
BENCHMARK(FrameWithEnemies)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
