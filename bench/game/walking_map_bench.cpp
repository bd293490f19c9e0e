// Building the walking map of the real world again, as a building put up during play does:
// every solid collected from the scene, then Recast and Detour (or the cache file read back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "game/boot/world_scene.h"
#include "game/core/layers.h"

namespace {

struct World {
    World() : path(std::filesystem::temp_directory_path() / ("quorrin-walkmap-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        engine::DataFolder::Set(path);
        quorrin::WorldScene::PrepareEngine(scene, true);
        quorrin::WorldScene::Build(scene);
        scene.RunFrame(1.f / 60.f);
        nav = scene.GetSystem<engine::Navigation>();
    }
    ~World() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    engine::Scene scene;
    engine::Navigation* nav = nullptr;
};

// What a cache miss costs: the rebuild after a building changed the layout.
void RebuildWalkingMap(benchmark::State& state) {
    World world;
    const engine::NavMeshBuildSettings settings = world.nav->Mesh()->Settings();
    for (auto _ : state) {
        auto geometry = engine::Navigation::CollectGeometry(world.scene, 1u << quorrin::ObstacleLayer);
        auto mesh = engine::NavMesh::Build(geometry, settings);
        benchmark::DoNotOptimize(mesh->PolygonCount());
    }
}
BENCHMARK(RebuildWalkingMap)->Unit(benchmark::kMillisecond);

// A layout seen before (a relaunch): collected, keyed and read back from its file.
void RebuildWalkingMapFromCache(benchmark::State& state) {
    World world;
    const engine::NavMeshBuildSettings settings = world.nav->Mesh()->Settings();
    const auto file = world.path / "bench-navmesh.bin";
    engine::NavMesh::BuildCached(engine::Navigation::CollectGeometry(world.scene, 1u << quorrin::ObstacleLayer), settings, file);
    for (auto _ : state) {
        auto geometry = engine::Navigation::CollectGeometry(world.scene, 1u << quorrin::ObstacleLayer);
        auto mesh = engine::NavMesh::BuildCached(geometry, settings, file);
        benchmark::DoNotOptimize(mesh->FromCache());
    }
}
BENCHMARK(RebuildWalkingMapFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
