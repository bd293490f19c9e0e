#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/crash_report.h"
#include "engine/core/data_reader.h"
#include "engine/core/folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_escape.h"
#include "engine/core/scene.h"
#include "engine/render/frame_rate.h"
#include "engine/render/window.h"
#include "engine/render/window_runner.h"
#include "game/boot/world_scene.h"
#include "autoplay/autoplay.h"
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
    engine::WindowSettings settings = quorrin_app::WindowSettingsFor(options);
    if (options.screenshot) {
        settings.screenshotPath = *options.screenshot;
        settings.screenshotFrames = options.frames;
    }
    return engine::RunWindowed(scene, settings, quorrin_app::WindowHooks(scene));
}

// Where the report of a fault went, told to a player who started the game from the launcher
// and has no terminal to read.
void ShowFaultReport(const char* reportPath) {
    std::string text = std::string("Quorrin met an unexpected fault and had to stop. Your saved game is as it was.\n\n"
                                   "A short report for the game's makers was written to:\n") + reportPath;
    engine::Window::ShowMessage("Quorrin stopped", text.c_str());
}

// A script or the autoplay drives the game, watched from a terminal: no message boxes for it,
// and no pause when its window loses the focus.
bool Driven(const quorrin_app::Options& options) { return options.script || options.autoplay; }

// A second copy on the same data folder would save over the first one's progress.
constexpr int kAlreadyRunning = 3;

// Holds the data folder for the whole run. Null with the lock taken by another copy, told in
// one line (and in a message box to a player who started the game from the launcher).
std::optional<engine::FolderLock> ClaimDataFolder(const quorrin_app::Options& options) {
    engine::FolderLock lock = engine::FolderLock::Take(quorrin::WorldScene::DataFolderLock());
    using Outcome = engine::FolderLock::Outcome;
    if (lock.Result() == Outcome::Unavailable)  // a read-only folder: nothing can be saved to share
        engine::DevLog("the data folder cannot be locked (", lock.Problem(), "); playing without the lock");
    if (lock.Result() != Outcome::HeldElsewhere) return lock;
    std::string text = "Quorrin is already running with this data folder";
    if (lock.Holder() > 0) text += " (process " + std::to_string(lock.Holder()) + ")";
    std::cerr << "quorrin: " << text << '\n';
    if (!options.headless && !Driven(options)) engine::Window::ShowMessage("Quorrin is already running", text.c_str());
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    engine::FrameRate::MarkLaunch();
    quorrin_app::Options options;
    try {
        options = quorrin_app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "quorrin: " << engine::Excerpt(e.what(), 400) << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << quorrin_app::Usage();
        return 0;
    }
    // Under a file size limit a write beyond it fails with "File too large", which the save
    // tells the player, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
    quorrin::WorldScene::SetVersion(QUORRIN_VERSION_TEXT);
    quorrin::WorldScene::EnableDevKeys(options.dev);
    if (options.dev) engine::Log::SetDevEnabled(true);
    quorrin::WorldScene::EnablePauseWhenAway(!Driven(options));

    if (!options.headless) {
        // Said before anything else starts, so the reason is the one line a player sees.
        std::string why;
        if (!engine::Window::DisplayAvailable(why)) {
            std::cerr << "quorrin: " << why << '\n';
            return 1;
        }
    }

    std::optional<engine::FolderLock> folderLock = ClaimDataFolder(options);
    if (!folderLock) return kAlreadyRunning;

    if (!options.headless) {
        // A fault in a window leaves a report in the data folder. Scripts are watched by their
        // author's terminal, so they get the report without a message box to dismiss.
        engine::CrashReport::Arm(engine::DataFolder::Get(), QUORRIN_VERSION_TEXT,
                                 options.seed.value_or(engine::Random::kDefaultSeed),
                                 Driven(options) ? nullptr : &ShowFaultReport);
    }

    engine::Scene scene;
    if (options.seed) scene.GetRandom().Seed(*options.seed);
    quorrin::WorldScene::PrepareEngine(scene, options.headless);

    try {
        quorrin::WorldScene::Build(scene);
    } catch (const engine::DataError& e) {
        std::cerr << "quorrin: authored data: " << e.what() << '\n';
        return 1;
    }
    // Playing in a window, a fault that nothing caught is reported where it happened (its
    // stack intact), so it is left to the crash report.
    if (!options.headless && !Driven(options)) return RunWindow(scene, options);
    try {
        if (options.script) return quorrin_app::RunScript(scene, options);
        if (options.autoplay) return quorrin_app::RunAutoplay(scene, options);
        return RunHeadless(scene, options);
    } catch (const std::exception& e) {
        std::cerr << "quorrin: " << e.what() << '\n';
        return 1;
    }
}
