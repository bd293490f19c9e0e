/*
 * Measures what a crowd of walking agents costs per 0.02 s step, for physics alone, for navigation
 * alone and for a whole frame. Each benchmark builds its own Crowd, whose constructor lays the
 * floor, builds the walking map, places the agents and runs them briefly, so timing starts with
 * everyone on the move. The first two then call one system directly, while the third goes through
 * the scene.
 */
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

// A 200 x 200 floor with agents on a grid, each with a solid capsule and a wide sensing trigger,
// all walking to the far side so pairs keep changing.
struct Crowd {
    explicit Crowd(int count) : physics(scene.AddSystem<PhysicsWorld>()), nav(scene.AddSystem<Navigation>()) {
        Object& floor = scene.CreateObject("floor");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0, where the agents stand.
        floor.GetTransform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>(glm::vec3(200, 1, 200));
        floor.AddComponent<NavMeshSource>(NavRole::Ground);
        NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        nav.BuildFromScene(scene, settings);
        // 500 agents give a side of 23. Agent 100 is then column 8, row 4: it starts at (-58, -74)
        // and heads for (58, 74), the same point mirrored through the centre.
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        for (int i = 0; i < count; ++i) {
            Object& o = scene.CreateObject("agent");
            o.GetTransform().localPosition = {-90.f + (i % side) * 4.f, 0, -90.f + (i / side) * 4.f};
            o.AddComponent<CapsuleCollider>(0.5f, 2.f).SetCenter({0, 1, 0});
            // A child of the agent, so the trigger travels with it. Radius 3 on a spacing of 4
            // makes neighbouring triggers overlap from the start.
            Object& sense = scene.CreateObject("sense", &o);
            sense.AddComponent<SphereCollider>(3.f).SetTrigger(true);
            auto& agent = o.AddComponent<NavAgent>();
            agent.SetDestination({90.f - (i % side) * 4.f, 0, 90.f - (i / side) * 4.f});
        }
        for (int i = 0; i < 30; ++i) scene.RunFrame(0.02f);
    }
    // Must stay declared before the two references, which are initialised from it.
    Scene scene;
    PhysicsWorld& physics;
    Navigation& nav;
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // Navigation is not updated here, so the crowd does not steer between steps.
    for (auto _ : state) crowd.physics.FixedStep(crowd.scene, 0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.nav.Update(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// One whole frame of 0.02 s: a fixed step, then the crowd.
void BM_FrameWithAgents(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.scene.RunFrame(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAgents)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
