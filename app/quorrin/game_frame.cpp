/*
 * Plays automation scripts against the game and supplies the per-frame glue that normal window
 * play uses too. RunScript opens the script, picks a way to run one frame (a fixed step when
 * headless, the window's own loop otherwise) and hands it to RunAutomation, which runs the launch
 * frame and then the commands. Headless frames call BeforeFrame directly, while a window gets it
 * through WindowHooks. A script or window that cannot be opened gives 1; a closed window or a
 * failed screenshot throws.
 */
#include "game_frame.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <tuple>

#include "automation.h"
#include "engine/core/text_escape.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game_state.h"
#include "script_file.h"

namespace quorrin_app {

namespace {

// A fixed step, so a headless script advances by the same amount per frame on a fast or a slow
// machine.
constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr std::size_t kLongestMessage = 400;

// `fault segv|abort|throw`, with --dev only: a fault on purpose, to see the crash report work.
[[noreturn]] void Fault(const std::string& kind) {
    if (kind == "segv") std::raise(SIGSEGV);
    if (kind == "abort") std::abort();
    if (kind == "throw") {
        // main catches exceptions around RunScript, so one that escaped would end as an ordinary
        // error line. Terminating inside the handler keeps this exception current, where a
        // terminate handler can still read it.
        try {
            throw std::logic_error("a fault the script asked for");
        } catch (...) {
            std::terminate();  // as if nothing had caught it
        }
    }
    throw std::runtime_error("fault: the kind must be segv, abort or throw, not \"" + kind + "\"");
}

int RunAutomation(engine::Scene& scene, std::istream& script, const std::string& file,
                  const Automation::FrameRunner& frame, Automation::ScreenshotTaker screenshot, bool dev) {
    // A script starts on a launched game: the first frame, with the launch load, has run.
    frame(scene);
    Automation automation(scene, [](engine::Scene& s) { return GameState(s); }, frame, std::cout);
    automation.SetScreenshotTaker(std::move(screenshot));
    automation.SetCommandFallback([dev](const std::string& name, const std::string& arguments) {
        // Without --dev, "fault" is passed on like any other name.
        if (dev && name == "fault") Fault(arguments);
        return quorrin::WorldScene::RunCommand(name, arguments);
    });
    // Commands that play for a while (goto) run the script's own frames.
    quorrin::WorldScene::SetScriptFrame([&scene, &frame] { return frame(scene); });
    int result = automation.Run(script, file, std::cerr);
    quorrin::WorldScene::SetScriptFrame(nullptr);
    return result;
}

}  // namespace

void BeforeFrame(engine::Scene& scene) { quorrin::WorldScene::BeforeFrame(scene); }

void BuildUi(engine::Scene& scene, engine::UiDrawList& list, glm::vec2 screen) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return;
    // Set before building, so the quads fit this frame's size even after a resize.
    ui->SetScreenSize(screen);
    list = ui->BuildDrawList();
}

engine::WindowSettings WindowSettingsFor(const Options& options) {
    engine::WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    if (options.size) std::tie(settings.width, settings.height) = *options.size;
    if (options.uncapped) {
        settings.vsync = false;
        settings.targetFrameRate = 0;
    }
    return settings;
}

engine::FrameHooks WindowHooks(engine::Scene& scene) {
    engine::FrameHooks hooks;
    hooks.beforeFrame = [](engine::Scene& s, float) { BeforeFrame(s); };
    // This hook is handed no scene and captures it by reference, so the scene must outlive the
    // hooks.
    hooks.buildUi = [&scene](engine::UiDrawList& list, glm::vec2 screen) { BuildUi(scene, list, screen); };
    return hooks;
}

int RunScript(engine::Scene& scene, const Options& options) {
    // Needs options.script to be set; main checks that before calling.
    const std::string& file = *options.script;
    std::string error;
    std::unique_ptr<ScriptFile> opened = ScriptFile::Open(file, error);
    if (!opened) {
        std::cerr << "quorrin: " << engine::Excerpt(error, kLongestMessage) << '\n';
        return 1;
    }
    // The stream belongs to `opened`, which must stay alive until RunAutomation returns.
    std::istream& script = opened->Stream();
    if (options.headless) {
        auto frame = [](engine::Scene& s) {
            BeforeFrame(s);
            s.RunFrame(kHeadlessFrame);
            return static_cast<double>(s.Time().real.deltaTime);
        };
        return RunAutomation(scene, script, file, frame, nullptr, options.dev);
    }

    // Opened after the script, so a bad script path shows no window.
    engine::WindowSettings settings = WindowSettingsFor(options);
    std::unique_ptr<engine::WindowLoop> window = engine::WindowLoop::Open(scene, settings, WindowHooks(scene), error);
    if (!window) {
        std::cerr << "quorrin: " << error << '\n';
        return 1;
    }
    auto frame = [&window](engine::Scene&) {
        if (!window->Frame()) throw std::runtime_error("the window was closed before the script ended");
        return static_cast<double>(window->FrameSeconds());
    };
    auto screenshot = [&window](const std::string& path) {
        std::string why;
        if (!window->Screenshot(path, why)) throw std::runtime_error(why);
    };
    return RunAutomation(scene, script, file, frame, screenshot, options.dev);
}

}  // namespace quorrin_app
