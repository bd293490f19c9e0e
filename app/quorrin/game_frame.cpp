#include "game_frame.h"

#include <fstream>
#include <iostream>

#include "automation.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game_state.h"

namespace quorrin_app {

void BeforeFrame(engine::Scene& scene) { quorrin::WorldScene::BeforeFrame(scene); }

void BuildUi(engine::Scene& scene, engine::UiDrawList& list, glm::vec2 screen) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return;
    ui->SetScreenSize(screen);
    list = ui->BuildDrawList();
}

int RunScript(engine::Scene& scene, const std::string& file) {
    std::ifstream script(file);
    if (!script) {
        std::cerr << "quorrin: cannot open script " << file << '\n';
        return 1;
    }
    auto frame = [](engine::Scene& s) {
        BeforeFrame(s);
        s.RunFrame(1.f / 60.f);
    };
    // A script starts on a launched game: the first frame, with the launch load, has run.
    frame(scene);
    Automation automation(scene, [](engine::Scene& s) { return GameState(s); }, frame, std::cout);
    return automation.Run(script, file, std::cerr);
}

}  // namespace quorrin_app
