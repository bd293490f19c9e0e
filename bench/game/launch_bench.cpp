// Launching the real world headless, up to its first frame: the engine prepared, the world built
// through the composition root and the first frame (with the launch load) run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "game/boot/world_scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Saves and caches go to a folder of the benchmark's own, emptied on the way in and out.
class BenchFolder {
public:
    BenchFolder() : path_(std::filesystem::temp_directory_path() / ("quorrin-launch-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        engine::DataFolder::Set(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Launch() {
    auto scene = std::make_unique<engine::Scene>();
    quorrin::WorldScene::PrepareEngine(*scene, true);
    quorrin::WorldScene::Build(*scene);
    scene->RunFrame(kFrame);
    benchmark::DoNotOptimize(scene->FrameCount());
}

// As the player launches: the data folder's caches were filled by an earlier launch.
void LaunchToFirstFrame(benchmark::State& state) {
    BenchFolder folder;
    Launch();
    for (auto _ : state) Launch();
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// The very first launch: nothing cached yet.
void FirstLaunchToFirstFrame(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder.Path() / "cache");
        state.ResumeTiming();
        Launch();
    }
}
BENCHMARK(FirstLaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
