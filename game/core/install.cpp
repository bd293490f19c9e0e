#include "game/core/install.h"

#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_system.h"
#include "game/core/attention_pause.h"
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
void AddSystems(engine::Scene& scene) {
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
    services.AddComponent<GameManager>(ReadAuthoredRecord(installer.Data("start_record.json")));
    services.AddComponent<TimeManager>();
    services.AddComponent<FakeRandom>();
    services.AddComponent<EventReporter>();
    services.AddComponent<NotificationClock>();
    services.AddComponent<DevKeys>();
    services.AddComponent<AttentionPause>();
    services.AddComponent<ControlsInUse>();

    installer.AddState("time", [&scene] { return engine::StateValue(scene.Time().game.time); });
    installer.AddState("realTime", [&scene] { return engine::StateValue(scene.Time().real.time); });
    installer.AddState("timeScale", [&scene] { return engine::StateValue(scene.Time().game.timeScale); });
    installer.AddState("savesWritten", [] { return engine::StateValue(static_cast<std::int64_t>(SaveManager::WriteCount())); });
    installer.AddState("started", [] { return engine::StateValue(GameManager::IsInit()); });
}

}  // namespace quorrin::core
