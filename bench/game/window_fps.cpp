// The real game in a window: launches the world, presses Play, runs for a while uncapped and
// prints the frames shown in the last second. bench/window_fps.sh runs it under a virtual
// X server; on its own:
//   window_fps [--seconds N] [--data-dir DIR]
#include <SDL.h>

#include <iostream>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "engine/render/frame_rate.h"
#include "engine/render/window_runner.h"
#include "engine/ui/ui_system.h"
#include "game/core/content.h"
#include "game/core/world_scene.h"

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--seconds") seconds = std::stod(argv[i + 1]);
        else if (option == "--data-dir") engine::DataFolder::Set(argv[i + 1]);
    }
    engine::Scene scene;
    quorrin::WorldScene::PrepareEngine(scene, false);
    quorrin::WorldScene::Build(scene, quorrin::Content::Load(quorrin::Content::DefaultFolder()));

    engine::WindowSettings settings;
    settings.vsync = false;
    settings.targetFrameRate = 0;
    engine::FrameHooks hooks;
    auto* ui = scene.GetSystem<engine::UiSystem>();
    hooks.buildUi = [ui](engine::UiDrawList& list, glm::vec2 screen) {
        ui->SetScreenSize(screen);
        list = ui->BuildDrawList();
    };
    double playedAt = -1;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    hooks.finished = [&](engine::Scene& s) {
        double now = SDL_GetPerformanceCounter() / ticks;
        if (playedAt < 0 && s.FrameCount() >= 2) {
            if (!ui->QueueClick("Play", s.GetInput())) {
                std::cerr << "window_fps: no Play button\n";
                return true;
            }
            playedAt = now;
        }
        return playedAt >= 0 && now - playedAt >= seconds;
    };
    if (int code = engine::RunWindowed(scene, settings, hooks)) return code;
    std::cout << engine::FrameRate::LastSecond() << "\n";
    return 0;
}
