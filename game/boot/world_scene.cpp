/*
 * Assembles the playable world from a list of install functions and gives automation a way to read
 * and drive it. Build hands one installer object to each function in turn; state readers and
 * script commands go into a process-wide registry, while launch steps, record parts and deferred
 * steps gather in the installer until the save manager is created. State, RunCommand and
 * CommandNames then work from that registry, so they answer for the world built last. Reload
 * clears the scene and builds again from the remembered list, without repeating PrepareEngine.
 */
#include "game/boot/world_scene.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/boot/authored_data.h"
#include "game/boot/installers.h"
#include "game/core/app_version.h"
#include "game/core/assets.h"
#include "game/core/attention_pause.h"
#include "game/core/dev_keys.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/scene_reload.h"
#include "game/core/script_frames.h"
#include "game/core/tappable.h"
#include "game/save/binary_data_saver.h"

namespace quorrin {

namespace {

// What the installers of the running world registered for automation.
struct Registry {
    // Kept so that Reload repeats the list this world was built from, which may differ from
    // Installers().
    std::vector<InstallFunction> installers;
    std::vector<std::pair<std::string, Installer::StateReader>> states;
    std::map<std::string, Installer::ScriptCommand> commands;
};

Registry& Current() {
    static Registry registry;
    return registry;
}

class WorldInstaller final : public Installer {
public:
    WorldInstaller(engine::Scene& scene, Registry& registry) : scene_(scene), registry_(registry) {}

    engine::Scene& Scene() override { return scene_; }
    engine::DataNode Data(const std::string& fileName) override { return AuthoredData::Get(fileName); }

    void OnLaunchLoad(LaunchSection section, LaunchStep step) override { steps.emplace_back(section, std::move(step)); }
    void OnWorldRecord(WorldRecordPart part) override { worldParts.push_back(std::move(part)); }

    void AddState(const std::string& key, StateReader read) override {
        // A vector keeps the order of registration, so duplicates are found by a linear scan.
        for (const auto& [known, reader] : registry_.states)
            if (known == key) throw std::logic_error("two subsystems report the state key '" + key + "'");
        registry_.states.emplace_back(key, std::move(read));
    }

    void AddCommand(const std::string& name, ScriptCommand command) override {
        // emplace leaves an existing entry in place and reports false, so a repeated name throws
        // instead of replacing the first command.
        if (!registry_.commands.emplace(name, std::move(command)).second)
            throw std::logic_error("two subsystems register the automation command '" + name + "'");
    }

    void AfterInstall(std::function<void()> step) override { afterInstall.push_back(std::move(step)); }

    SaveManager::LaunchSteps steps;
    SaveManager::WorldParts worldParts;
    std::vector<std::function<void()>> afterInstall;

private:
    engine::Scene& scene_;
    Registry& registry_;
};

}  // namespace

void WorldScene::SetVersion(std::string text) { SetAppVersion(std::move(text)); }

void WorldScene::EnableDevKeys(bool enabled) { DevKeys::Enable(enabled); }

void WorldScene::EnablePauseWhenAway(bool enabled) { AttentionPause::Enable(enabled); }

std::filesystem::path WorldScene::DataFolderLock() { return BinaryDataSaver::Folder() / "quorrin.lock"; }

void WorldScene::PrepareEngine(engine::Scene& scene, bool headless) {
    auto& ui = scene.AddSystem<engine::UiSystem>();
    ui.SetScreenSize({1280.f, 720.f});
    // 720 pixels over 720 units starts at one pixel per unit; a window 1440 pixels high would give
    // two.
    ui.SetReferenceHeight(720.f);
    // The projector holds the scene by reference, so the scene must outlive its use. The camera is
    // looked up on each call, which lets a rebuilt world bring a new one.
    ui.SetProjector([&scene](const glm::vec3& world) -> engine::ScreenPoint {
        auto* camera = engine::Camera::Main(scene);
        // A default ScreenPoint is not visible, so without a camera PlaceAtWorldPoint leaves
        // widgets where they are.
        if (!camera) return {};
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {{screen.x, screen.y}, screen.z > 0};
    });
    engine::AudioSettings audio;
    audio.headless = headless;
    scene.AddSystem<engine::AudioSystem>(audio);
}

void WorldScene::Build(engine::Scene& scene) { Build(scene, Installers()); }

void WorldScene::Build(engine::Scene& scene, std::span<const InstallFunction> installers) {
    auto& registry = Current();
    // Replaced before any installer runs: leftover keys from the previous world would make
    // AddState and AddCommand throw as duplicates.
    registry = Registry{{installers.begin(), installers.end()}, {}, {}};
    GameScene::Set(&scene);
    Assets::Clear();
    // Lives only for this call, so an installer or deferred step must not keep a reference to it.
    WorldInstaller installer(scene, registry);
    for (InstallFunction install : installers) install(installer);
    // Deferred until every installer has run, so a step can use what later installers built.
    for (auto& step : installer.afterInstall) step();
    // The save manager goes last: its launch load, in the first frame, pushes each section into
    // an owner built above.
    scene.CreateObject("SaveManager").AddComponent<SaveManager>(std::move(installer.steps), std::move(installer.worldParts));
}

void WorldScene::Reload(engine::Scene& scene) {
    // Copied because Build takes a span and overwrites the registry; a span into the registry's
    // own list would dangle while the installers run.
    std::vector<InstallFunction> installers = Current().installers;
    scene.Clear();
    // A reload is a new run: no screen holds time stopped.
    scene.Time().game.timeScale = 1;
    Build(scene, installers);
}

void WorldScene::BeforeFrame(engine::Scene& scene) {
    if (SceneReload::Take()) Reload(scene);
}

engine::StateValue WorldScene::State() {
    engine::StateValue state = engine::StateValue::Object();
    for (const auto& [key, read] : Current().states) state[key] = read();
    return state;
}

bool WorldScene::RunCommand(const std::string& name, const std::string& arguments) {
    auto& commands = Current().commands;
    auto it = commands.find(name);
    if (it == commands.end()) return false;
    // Copied: a command may reload the world and with it the registry.
    Installer::ScriptCommand command = it->second;
    command(arguments);
    return true;
}

std::vector<std::string> WorldScene::CommandNames() {
    std::vector<std::string> names;
    // The map iterates in key order, so the names come out sorted.
    for (const auto& [name, command] : Current().commands) names.push_back(name);
    return names;
}

void WorldScene::SetScriptFrame(std::function<double()> frame) { ScriptFrames::SetRunner(std::move(frame)); }

engine::Object* WorldScene::FindTarget(const engine::Scene& scene, const std::string& name) {
    return Tappable::FindNamedOrNearest(scene, name);
}

}  // namespace quorrin
