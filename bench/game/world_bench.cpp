// The real world headless: one frame after Play, and launching it up to its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/core/content.h"
#include "game/core/game_scene.h"
#include "game/core/world_scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Saves and caches go to a folder of the benchmark's own, emptied on the way in.
std::filesystem::path BenchFolder() {
    static std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "quorrin-bench";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::DataFolder::Set(path);
        return path;
    }();
    return folder;
}

std::shared_ptr<const quorrin::Content> LoadedContent() {
    static auto content = quorrin::Content::Load(quorrin::Content::DefaultFolder());
    return content;
}

// One frame of the idle world ten seconds after Play.
void WorldFrameAfterPlay(benchmark::State& state) {
    BenchFolder();
    auto scene = std::make_unique<engine::Scene>();
    quorrin::WorldScene::PrepareEngine(*scene, true);
    quorrin::WorldScene::Build(*scene, LoadedContent());
    scene->RunFrame(kFrame);
    if (!scene->GetSystem<engine::UiSystem>()->QueueClick("Play", scene->GetInput())) {
        state.SkipWithError("no Play button");
        return;
    }
    for (int i = 0; i < 600; ++i) scene->RunFrame(kFrame);
    for (auto _ : state) scene->RunFrame(kFrame);
    scene.reset();
    quorrin::GameScene::Set(nullptr);
}
BENCHMARK(WorldFrameAfterPlay)->Unit(benchmark::kMicrosecond);

// Content read, engine prepared, world built and the first frame (with the launch load) run.
// The first launch fills the data folder's caches; later ones find them.
void LaunchToFirstFrame(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>();
        quorrin::WorldScene::PrepareEngine(*scene, true);
        quorrin::WorldScene::Build(*scene, quorrin::Content::Load(quorrin::Content::DefaultFolder()));
        scene->RunFrame(kFrame);
        state.PauseTiming();
        scene.reset();
        quorrin::GameScene::Set(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
