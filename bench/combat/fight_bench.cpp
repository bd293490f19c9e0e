// One headless frame of the real world in a big fight: a hundred enemies chasing and hitting the
// player (who cannot die and casts at them), with a tornado over a score of them, so every
// physics step hurts those twenty and raises their feedback. Reports the median as "median_us"
// and how many enemies stood inside the tornado on average as "in_tornado".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/handle.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/events/tornado.h"
#include "open_desert.h"

namespace {

using namespace quorrin;

constexpr float kTornadoRadius = 1.4f;  // the plain tornado's, data/events.json

// Where the i-th of the twenty under the tornado stands: two rings round its eye.
glm::vec3 UnderTheStorm(const glm::vec3& eye, int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 20.f;
    return eye + glm::vec3(0.9f * std::cos(a), 0, 0.9f * std::sin(a)) * (i % 2 ? 1.f : 0.4f);
}

void FrameOfBigFight(benchmark::State& state) {
    bench_support::OpenDesert desert("fight");
    engine::Scene& scene = desert.scene;
    const glm::vec3 centre = bench_support::OpenDesert::Centre;
    // Twenty packed where the tornado stands, eighty in rings around the player; all chase.
    const glm::vec3 eye = centre + glm::vec3(7, -1, 0);
    // Handles, not pointers: an enemy may still leave the fight (a goblin gives up and vanishes),
    // and the frames below must not write into one that is gone.
    std::vector<engine::Handle<Enemy>> enemies;
    for (int i = 0; i < 100; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 20.f;
        glm::vec3 at;
        if (i < 20) {
            at = UnderTheStorm(eye, i);
        } else {
            const float r = 8.f + 3.f * static_cast<float>(i % 4);
            at = glm::vec3(centre.x + r * std::cos(a * 0.25f), 0, centre.z + r * std::sin(a * 0.25f));
        }
        engine::Object& o = scene.Instantiate(EnemySpawner::Instance().enemies[static_cast<std::size_t>(i) % 4]);
        o.GetTransform().SetPosition(at);
        enemies.emplace_back(o.GetComponent<Enemy>());
    }
    desert.Frame();
    // Enemies never die here: their health is topped up before every frame.
    auto topUp = [&] {
        PlayerCombat::Instance().life.SetMax(1e9f);
        for (const auto& e : enemies)
            if (auto* c = e ? e->GetObject().GetComponent<EnemyCombat>() : nullptr) c->life.SetMax(1e9f);
    };
    topUp();
    for (const auto& e : enemies)
        if (e) e->MakeAggro();
    // A tornado winds down after its life (a few thousand frames here): a fresh one rises in its
    // place, so every timed frame has one over the twenty.
    engine::Handle<Tornado> tornado;
    auto keepStorm = [&] {
        if (!tornado || tornado->Hiding()) {
            tornado = scene.Templates().Get("Tornado")(scene, nullptr).GetComponent<Tornado>();
            tornado->moveSpeed = 0;
        }
        tornado->GetTransform().SetPosition(eye);
    };
    keepStorm();
    for (int i = 0; i < 30; ++i) {
        topUp();
        desert.Frame();
    }
    double inside = 0;
    for (auto _ : state) {
        topUp();
        // The twenty stay under the tornado: put back where they started each frame.
        for (int i = 0; i < 20; ++i)
            if (const auto& e = enemies[static_cast<std::size_t>(i)]) e->GetTransform().SetPosition(UnderTheStorm(eye, i));
        keepStorm();
        desert.TimedFrame(state);
        for (const auto& e : enemies) {
            if (!e) continue;
            glm::vec3 d = e->GetTransform().Position() - eye;
            d.y = 0;
            if (glm::length(d) <= kTornadoRadius) inside += 1;
        }
    }
    state.counters["median_us"] = desert.MedianMicros();
    state.counters["in_tornado"] = desert.TimedFrames() ? inside / static_cast<double>(desert.TimedFrames()) : 0;
    state.counters["enemies"] = EnemySpawner::EnemyCount();
}
BENCHMARK(FrameOfBigFight)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
