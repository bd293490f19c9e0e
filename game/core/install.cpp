/*
 * Lays the base of the world in three steps: the engine systems and the save writer go onto the
 * scene, one Services object receives the shared services, and the automation state gets its
 * readers. The game manager is the only service given data, a record built from the authored start
 * file. The readers hold no values of their own; each one asks the scene, Controls, Accessibility,
 * SaveManager or GameManager whenever it is called.
 */
#include "game/core/install.h"

#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_system.h"
#include "game/core/attention_pause.h"
#include "game/core/accessibility.h"
#include "game/core/authored_record.h"
#include "game/core/controls.h"
#include "game/core/dev_keys.h"
#include "game/core/device_notification.h"
#include "game/core/event_reporter.h"
#include "game/core/fake_random.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"

namespace quorrin::core {

namespace {
// {walkUp: {key: "w", pad: ""}, ...}: every action's binding as kept in the settings file.
engine::StateValue ControlsState() {
    engine::StateValue all = engine::StateValue::Object();
    for (const auto& info : Controls::All()) {
        const Controls::Binding& b = Controls::Of(info.action);
        engine::StateValue one = engine::StateValue::Object();
        // Shift is written only together with a key: a binding with shift set but no key gives an
        // empty string, as any unbound key does.
        one["key"] = engine::StateValue(b.key ? (b.shift ? "shift+" : "") + engine::KeyName(*b.key) : std::string());
        one["pad"] = engine::StateValue(b.pad ? engine::PadButtonName(*b.pad) : std::string());
        // Entries are filed under the action's settings name, so two actions sharing a name would
        // leave only the later one.
        all[info.name] = std::move(one);
    }
    return all;
}

engine::StateValue AccessibilityState() {
    engine::StateValue all = engine::StateValue::Object();
    all["cameraShake"] = engine::StateValue(Accessibility::LevelName(Accessibility::CameraShake()));
    all["screenFlashes"] = engine::StateValue(Accessibility::LevelName(Accessibility::ScreenFlashes()));
    all["colourBlindCues"] = engine::StateValue(Accessibility::ColourBlindCues());
    all["toggleWalk"] = engine::StateValue(Accessibility::ToggleWalk());
    all["fightSpeed"] = engine::StateValue(static_cast<std::int64_t>(Accessibility::FightSpeed()));
    return all;
}

void AddSystems(engine::Scene& scene) {
    // Each of these systems is added only when the scene has none, so one that is already there
    // stays in use with its state.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    if (!scene.GetSystem<engine::Navigation>()) scene.AddSystem<engine::Navigation>();
    engine::TweenSystem::Of(scene);
    if (!scene.GetSystem<engine::CameraImpulses>()) scene.AddSystem<engine::CameraImpulses>();
    SaveManager::AddWriter(scene);
}
}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    AddSystems(scene);

    auto& services = scene.CreateObject("Services");
    // The file is read before the component exists, so a fault in it leaves Install as an
    // exception with no game manager added.
    services.AddComponent<GameManager>(ReadAuthoredRecord(installer.Data("start_record.json")));
    services.AddComponent<TimeManager>();
    services.AddComponent<FakeRandom>();
    services.AddComponent<EventReporter>();
    services.AddComponent<NotificationClock>();
    services.AddComponent<DevKeys>();
    services.AddComponent<AttentionPause>();
    services.AddComponent<ControlsInUse>();

    // The scene is captured by reference, so it must outlive this reader and the two after it.
    installer.AddState("time", [&scene] { return engine::StateValue(scene.Time().game.time); });
    installer.AddState("realTime", [&scene] { return engine::StateValue(scene.Time().real.time); });
    installer.AddState("timeScale", [&scene] { return engine::StateValue(scene.Time().game.timeScale); });
    installer.AddState("savesWritten", [] { return engine::StateValue(static_cast<std::int64_t>(SaveManager::WriteCount())); });
    installer.AddState("controls", [] { return ControlsState(); });
    installer.AddState("accessibility", [] { return AccessibilityState(); });
    installer.AddState("started", [] { return engine::StateValue(GameManager::IsInit()); });
}

}  // namespace quorrin::core
