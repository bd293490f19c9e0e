#pragma once
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/state_value.h"
#include "game/core/installer.h"

namespace quorrin {

// The one place the game is put together: the world scene is built by running every
// subsystem's installer (game/boot/installers.cpp) in order, after which the save manager runs
// the launch load with the steps they registered. The game binary and the whole-game tests
// both build through here. Reloading clears the scene and builds it again.
class WorldScene {
public:
    // The version text the title screen shows.
    static void SetVersion(std::string text);
    // The development keys (--dev); off unless asked for.
    static void EnableDevKeys(bool enabled);
    // Waiting while the window lacks the player's attention; on unless a script plays.
    static void EnablePauseWhenAway(bool enabled);
    // The lock file that keeps a second copy of the game off the data folder, beside the save.
    static std::filesystem::path DataFolderLock();
    // The engine systems that outlive reloads: interface and sound. Headless runs never open a
    // sound device.
    static void PrepareEngine(engine::Scene& scene, bool headless);
    // Authored faults throw engine::DataError worded "file: field: what is wrong".
    static void Build(engine::Scene& scene);
    static void Build(engine::Scene& scene, std::span<const InstallFunction> installers);
    static void Reload(engine::Scene& scene);
    // Between two frames: a reload that was asked for happens here, never inside a frame.
    static void BeforeFrame(engine::Scene& scene);

    // For automation: every subsystem's part of the state, under its key.
    static engine::StateValue State();
    // Runs the automation command a subsystem registered under `name`; false when none did.
    // A failing command throws std::runtime_error.
    static bool RunCommand(const std::string& name, const std::string& arguments);
    static std::vector<std::string> CommandNames();
    // The running script's frame, for commands that play for a while; none: plain frames.
    static void SetScriptFrame(std::function<double()> frame);
    // What `tap NAME` and `goto NAME` aim at: the active object named NAME, else the nearest
    // tappable thing of the class NAME (a character such as ScoreBoard); null when neither.
    static engine::Object* FindTarget(const engine::Scene& scene, const std::string& name);
};

}  // namespace quorrin
