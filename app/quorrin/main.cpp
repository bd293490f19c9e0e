#include <iostream>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "engine/render/window_runner.h"
#include "game/boot/world_scene.h"
#include "game_frame.h"
#include "options.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

int RunHeadless(engine::Scene& scene, const quorrin_app::Options& options) {
    // Seconds of the loop's own clock (60 frames each), so a stopped game time cannot hang it.
    // Without --seconds the loop runs until the process is stopped, like a window would.
    while (!options.seconds || scene.Time().real.time + 1e-9 < *options.seconds) {
        quorrin_app::BeforeFrame(scene);
        scene.RunFrame(kHeadlessFrame);
    }
    return 0;
}

int RunWindow(engine::Scene& scene, const quorrin_app::Options& options) {
    engine::WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    if (options.uncapped) {
        settings.vsync = false;
        settings.targetFrameRate = 0;
    }
    if (options.screenshot) {
        settings.screenshotPath = *options.screenshot;
        settings.screenshotFrames = options.frames;
    }
    return engine::RunWindowed(scene, settings, quorrin_app::WindowHooks(scene));
}

}  // namespace

int main(int argc, char** argv) {
    quorrin_app::Options options;
    try {
        options = quorrin_app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "quorrin: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << quorrin_app::Usage();
        return 0;
    }
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
    quorrin::WorldScene::SetVersion(QUORRIN_VERSION_TEXT);
    quorrin::WorldScene::EnableDevKeys(options.dev);

    engine::Scene scene;
    if (options.seed) scene.GetRandom().Seed(*options.seed);
    quorrin::WorldScene::PrepareEngine(scene, options.headless);

    try {
        quorrin::WorldScene::Build(scene);
    } catch (const engine::DataError& e) {
        std::cerr << "quorrin: authored data: " << e.what() << '\n';
        return 1;
    }
    try {
        if (options.script) return quorrin_app::RunScript(scene, options);
        return options.headless ? RunHeadless(scene, options) : RunWindow(scene, options);
    } catch (const std::exception& e) {
        std::cerr << "quorrin: " << e.what() << '\n';
        return 1;
    }
}
