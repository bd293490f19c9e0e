/*
 * Puts together the game's one scene from loaded content and can clear it and put it together
 * again. PrepareEngine adds the interface and sound systems without checking for earlier ones, so
 * it is meant for one call per scene. Build stores the content in a static holder, then adds the
 * rest step by step, each step relying on what the ones before it left in the scene. Reload clears
 * the scene and hands the held content back to Build. That holder also keeps alive the content
 * items the resource lookup points to.
 */
#include "game/core/world_scene.h"

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/nav/navigation.h"
#include "engine/ui/ui_system.h"
#include "game/economy/resource_icons.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_system.h"
#include "game/core/assets.h"
#include "game/core/device_notification.h"
#include "game/core/event_reporter.h"
#include "game/core/fake_random.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/score_board.h"
#include "game/core/tappable.h"
#include "game/core/time_manager.h"
#include "game/core/title_scenery.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/ui/game_interface.h"
#include "game/ui/popup_info_ui.h"
#include "game/world/desert_builder.h"
#include "game/world/desert_props.h"

namespace quorrin {

namespace {

// Holds the content of the latest Build. It is returned by reference so that Build can replace
// what it holds, and it is null until the first Build.
std::shared_ptr<const Content>& Loaded() {
    static std::shared_ptr<const Content> content;
    return content;
}

// Physics, navigation and camera impulses are added only when the scene lacks them, so a repeated
// Build on a scene that kept its systems does not double them.
void AddSystems(engine::Scene& scene) {
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    if (!scene.GetSystem<engine::Navigation>()) scene.AddSystem<engine::Navigation>();
    engine::TweenSystem::Of(scene);
    if (!scene.GetSystem<engine::CameraImpulses>()) scene.AddSystem<engine::CameraImpulses>();
}

void AddServices(engine::Scene& scene, const Content& content) {
    auto& services = scene.CreateObject("Services");
    services.AddComponent<GameManager>(content.startRecord);
    services.AddComponent<TimeManager>();
    services.AddComponent<FakeRandom>();
    services.AddComponent<EconomySystem>();
    services.AddComponent<ResourceInventory>();
    auto& lookup = services.AddComponent<ResourceLookup>();
    // The lookup receives raw pointers, not copies of the items, so the content must outlive it.
    // The shared pointer in Loaded() takes care of that.
    for (const auto& item : content.resources.items) lookup.items.push_back(item.get());
    lookup.starterItems = content.resources.starterItems;
    lookup.rareItems = content.resources.rareItems;
    services.AddComponent<EventReporter>();
    services.AddComponent<NotificationClock>();
    services.AddComponent<TapRouter>();
    // The save manager goes last: its launch load pushes sections into the services above.
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
}

void AddLight(engine::Scene& scene) {
    auto& sun = scene.CreateObject("Sun");
    auto& settings = sun.AddComponent<engine::RenderSettings>();
    settings.lightDirection = glm::normalize(glm::vec3(-0.5f, -0.85f, -0.35f));
    settings.fogColor = {0.95f, 0.84f, 0.68f, 1.f};
    // Fog runs from 45 to 170 units, well inside the main camera's far clip of 420, so distant
    // ground fades into haze before it would be cut off.
    settings.fogStart = 45.f;
    settings.fogEnd = 170.f;
}

void AddCameras(engine::Scene& scene, const WorldLayout& world) {
    auto& main = scene.CreateObject("MainCamera");
    auto& camera = main.AddComponent<engine::Camera>();
    camera.clearColor = {0.62f, 0.8f, 0.93f, 1.f};
    camera.farClip = 420.f;
    main.AddComponent<engine::CameraBrain>().defaultBlendTime = 2.f;

    auto& focus = scene.CreateObject("CameraFocus");
    focus.GetTransform().localPosition = world.playerStart;

    auto& game = scene.CreateObject("GameCamera");
    auto& follow = game.AddComponent<engine::VirtualCamera>();
    follow.priority = 10;
    follow.follow = &focus;
    follow.lookAt = &focus;
    // 15 up and 17 back puts the camera about 22.7 units from the focus, looking down at roughly
    // 41 degrees.
    follow.followOffset = {0.f, 15.f, 17.f};

    auto& title = scene.CreateObject("TitleCamera");
    title.GetTransform().localPosition = world.villageCenter + glm::vec3(-26.f, 9.f, 30.f);
    auto& titleView = title.AddComponent<engine::VirtualCamera>();
    // 20 against the game camera's 10, so the title view outranks it.
    titleView.priority = 20;
    titleView.fieldOfView = 45.f;
    auto& village = scene.CreateObject("TitleLookAt");
    village.GetTransform().localPosition = world.villageCenter + glm::vec3(0.f, 2.f, 0.f);
    titleView.lookAt = &village;
    title.AddComponent<TitleCamera>();
}

// A pair of obelisks and a cluster of flowering cacti framing the title view.
void AddTitleScenery(engine::Scene& scene, const WorldLayout& world) {
    auto& scenery = scene.CreateObject("TitleScenery");
    scenery.AddComponent<TitleScreenEnvironment>();
    auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    // The shaft is 6 high and centred at 3, so it ends at 6, where the 1.2 high tip centred at 6.6
    // begins. The tip has four sides and is turned 45 degrees to line its edges up with the
    // shaft's corners.
    auto obelisk = engine::MeshBuilder()
                       .Add(engine::Shapes::Box({1.1f, 6.f, 1.1f}, {0.86f, 0.72f, 0.5f, 1}), {0, 3, 0})
                       .Add(engine::Shapes::Cone(0.8f, 1.2f, 4, {0.95f, 0.78f, 0.3f, 1}), {0, 6.6f, 0}, {0, 45, 0})
                       .Build();
    // This point lies on the ground line from the village centre to the title camera, about 24 of
    // its 40 units out. The two obelisk offsets run almost square to that line, nearly 8 units to
    // either side, so the view passes between them. Moving the title camera means moving this too.
    glm::vec3 base = world.villageCenter + glm::vec3(-15.5f, 0.f, 18.f);
    for (glm::vec3 offset : {glm::vec3(-6.f, 0.f, -5.f), glm::vec3(6.f, 0.f, 4.5f)}) {
        auto& o = scene.CreateObject("Obelisk", &scenery);
        o.GetTransform().localPosition = base + offset;
        o.AddComponent<engine::MeshRenderer>(obelisk, material);
    }
    for (int i = 0; i < 3; ++i) {
        auto& c = scene.CreateObject("TitleCactus", &scenery);
        // The cacti step sideways and away from the camera while growing: heights 1.8, 2.3 and 2.8
        // for i of 0, 1 and 2.
        c.GetTransform().localPosition = base + glm::vec3(-4.f + 1.4f * i, 0.f, -2.f - 1.2f * i);
        c.AddComponent<engine::MeshRenderer>(DesertProps::Cactus(1.8f + 0.5f * i, i % 3), material);
    }
}

// The wooden board by the well that counts the companions living in the world.
void AddScoreBoard(engine::Scene& scene, const WorldLayout& world) {
    const glm::vec4 wood{0.6f, 0.42f, 0.26f, 1.f};
    auto mesh = engine::MeshBuilder()
                    .Add(engine::Shapes::Box({0.18f, 1.6f, 0.18f}, wood), {-0.9f, 0.8f, 0})
                    .Add(engine::Shapes::Box({0.18f, 1.6f, 0.18f}, wood), {0.9f, 0.8f, 0})
                    .Add(engine::Shapes::Box({2.2f, 1.1f, 0.14f}, {0.75f, 0.55f, 0.34f, 1.f}), {0, 1.7f, 0})
                    .Build();
    auto& board = scene.CreateObject("ScoreBoard");
    board.GetTransform().localPosition = world.well + glm::vec3(3.5f, 0.f, 3.f);
    board.GetTransform().SetLocalEulerAngles({0, -30, 0});
    board.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(glm::vec4(1.f)));
    // Centred at 1.2 and 2.4 high, the box reaches from the ground to just above the panel, whose
    // top is at 1.7 + 0.55 = 2.25.
    board.AddComponent<engine::BoxCollider>(glm::vec3(2.4f, 2.4f, 0.4f)).SetCenter({0, 1.2f, 0});
    board.AddComponent<ScoreBoard>();
}

// Needs AddSystems to have run, because the navigation system is used without a null check. The
// mesh goes through a cache file in the data folder.
void BuildNavigation(engine::Scene& scene, const engine::NavMeshGeometry& geometry) {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.25f;
    scene.GetSystem<engine::Navigation>()->SetMesh(
        engine::NavMesh::BuildCached(geometry, settings, engine::DataFolder::Get() / "cache" / "navmesh.bin"));
}

}  // namespace

void WorldScene::PrepareEngine(engine::Scene& scene, bool headless) {
    auto& ui = scene.AddSystem<engine::UiSystem>();
    ui.SetScreenSize({1280.f, 720.f});
    ui.SetReferenceHeight(720.f);
    RegisterGameIcons(ui.Icons());
    // The main camera is looked up on each call, since a reload replaces the camera objects.
    // Without one the default screen point is returned.
    ui.SetProjector([&scene](const glm::vec3& world) -> engine::ScreenPoint {
        auto* camera = engine::Camera::Main(scene);
        if (!camera) return {};
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The second value tells whether the point is in front of the camera; a point behind it
        // still gets x and y, but they must not be drawn.
        return {{screen.x, screen.y}, screen.z > 0};
    });
    engine::AudioSettings audio;
    audio.headless = headless;
    scene.AddSystem<engine::AudioSystem>(audio);
}

// The order matters. The content is stored first because everything below reads it through c, and
// GameScene is set before any component that may ask for the current scene. The desert must be
// built before its navigation geometry is taken.
void WorldScene::Build(engine::Scene& scene, std::shared_ptr<const Content> content) {
    Loaded() = std::move(content);
    const Content& c = *Loaded();
    Assets::Clear();
    c.resources.Register();
    GameScene::Set(&scene);
    AddSystems(scene);
    DesertBuilder desert(scene, c.world);
    desert.Build();
    BuildNavigation(scene, desert.NavGeometry());
    AddLight(scene);
    AddCameras(scene, c.world);
    AddTitleScenery(scene, c.world);
    AddScoreBoard(scene, c.world);
    AddServices(scene, c);
    GameInterface::Build(scene);
}

void WorldScene::Reload(engine::Scene& scene) {
    scene.Clear();
    // A reload is a new run: no screen holds time stopped and no popup waits from the last one.
    scene.Time().game.timeScale = 1;
    PopupChain::Clear();
    // Loaded() is copied into the parameter, so the content stays referenced while Build writes
    // the holder again. An earlier Build is required, as Build dereferences the content at once.
    Build(scene, Loaded());
}

// Valid only after a Build; ask HasContent first when that is not certain.
const Content& WorldScene::CurrentContent() { return *Loaded(); }

bool WorldScene::HasContent() { return Loaded() != nullptr; }

}  // namespace quorrin
