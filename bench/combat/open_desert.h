#pragma once
// The real world played to the open desert, for the fight benchmarks: a fresh data folder, Play
// pressed, the first-fight warning already read, the desert's own enemies gone and the player
// standing at Centre. Frames run as the game loop runs them.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_spawner.h"

namespace bench_support {

class OpenDesert {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr glm::vec3 Centre{60, 1, 80};

    explicit OpenDesert(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("quorrin-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        engine::DataFolder::Set(folder_);
        quorrin::WorldScene::PrepareEngine(scene, true);
        quorrin::WorldScene::Build(scene);
        Frame();
        if (!scene.GetSystem<engine::UiSystem>()->QueueClick("Play", scene.GetInput())) throw std::runtime_error("no Play");
        for (int i = 0; i < 3 * 60; ++i) Frame();
        quorrin::GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        quorrin::EnemySpawner::StopSpawning();
        quorrin::EnemySpawner::KillAll();
        Frame();
        quorrin::PlayerController::Instance().PlaceAt(Centre);
    }
    ~OpenDesert() {
        scene.Clear();
        std::filesystem::remove_all(folder_);
    }

    void Frame() {
        quorrin::WorldScene::BeforeFrame(scene);
        scene.RunFrame(kFrame);
    }

    // One timed frame for the benchmark's manual time, kept for the median.
    void TimedFrame(benchmark::State& state) {
        auto start = std::chrono::steady_clock::now();
        Frame();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        micros_.push_back(took.count());
    }
    double MedianMicros() {
        if (micros_.empty()) return 0;
        std::nth_element(micros_.begin(), micros_.begin() + static_cast<std::ptrdiff_t>(micros_.size() / 2), micros_.end());
        return micros_[micros_.size() / 2];
    }
    std::size_t TimedFrames() const { return micros_.size(); }

    engine::Scene scene;

private:
    std::filesystem::path folder_;
    std::vector<double> micros_;
};

}  // namespace bench_support
