// One frame of the real game after Play with 200 spells flying, each with its trail, against
// the same frame with none. The crowd is filled over a spell's lifetime (five seconds) so ages
// spread out, and every iteration tops it up before the clock starts, so only the frame is
// timed. Reports the median as "median_us".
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
#include "game/combat/player_controller.h"
#include "game/combat/spell_manager.h"
#include "game/core/game_manager.h"

namespace {

using namespace quorrin;
constexpr float kFrame = 1.f / 60.f;

class PlayingWorld {
public:
    PlayingWorld()
        : folder_(std::filesystem::temp_directory_path() / ("quorrin-bench-combat-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        engine::DataFolder::Set(folder_);
        WorldScene::PrepareEngine(scene, true);
        WorldScene::Build(scene);
        Frame();
        if (!scene.GetSystem<engine::UiSystem>()->QueueClick("Play", scene.GetInput()))
            throw std::runtime_error("no Play button");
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
    std::size_t Flying() const { return scene.FindComponents<SpellAttack>().size(); }
    // Fire spells from the player out over open sand, in every direction.
    void TopUp(std::size_t wanted) {
        const glm::vec3 from = PlayerController::Position();
        for (std::size_t n = Flying(); n < wanted; ++n) {
            float a = glm::two_pi<float>() * static_cast<float>(next_++ % 97) / 97.f;
            SpellManager::CreatePlayerFireSpell(PlayerController::Instance(),
                                                from + glm::vec3(std::cos(a), 0.f, std::sin(a)) * 30.f);
        }
    }

    engine::Scene scene;

private:
    std::filesystem::path folder_;
    unsigned next_ = 0;
};

void FrameWithSpells(benchmark::State& state) {
    PlayingWorld world;
    const auto wanted = static_cast<std::size_t>(state.range(0));
    // Fill the crowd over one lifetime, so the spells' ages spread as in a long fight.
    for (int i = 1; i <= 6 * 60; ++i) {
        world.TopUp(std::min(wanted, wanted * static_cast<std::size_t>(i) / (5 * 60)));
        world.Frame();
    }
    std::vector<double> micros;
    for (auto _ : state) {
        world.TopUp(wanted);
        auto start = std::chrono::steady_clock::now();
        world.Frame();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        micros.push_back(took.count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["spells"] = static_cast<double>(world.Flying());
}
BENCHMARK(FrameWithSpells)->Arg(0)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
