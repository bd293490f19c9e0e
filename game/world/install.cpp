/*
 * Sets up the world in one pass: reads the layout, builds the desert from it, then adds the sun
 * and the cameras. The walking map is the one step handed to AfterInstall, because it scans the
 * scene and would miss solids added after it ran. It uses the scene's Navigation system, which has
 * to be there by then.
 */
#include "game/world/install.h"

#include "engine/core/data_folder.h"
#include "engine/nav/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/virtual_camera.h"
#include "game/core/layers.h"
#include "game/core/world_layout.h"
#include "game/world/desert_builder.h"

namespace quorrin::world {

namespace {

// The walking map is the desert's ground less every static solid on the obstacle layer, whoever
// placed it; characters and pickups move and are no obstacles.
void BuildWalkingMap(engine::Scene& scene) {
    engine::SceneNavRecipe recipe;
    recipe.settings.cellSize = 0.5f;
    recipe.settings.cellHeight = 0.25f;
    // This is a mask, not a layer number: layer 5 would become 32.
    recipe.obstacleLayers = 1u << ObstacleLayer;
    recipe.cacheFile = engine::DataFolder::Get() / "cache" / "navmesh.bin";
    recipe.rebuildCacheFile = engine::DataFolder::Get() / "cache" / "navmesh-village.bin";
    scene.GetSystem<engine::Navigation>()->BuildFromScene(scene, recipe);
}

void AddLight(engine::Scene& scene) {
    auto& sun = scene.CreateObject("Sun");
    auto& settings = sun.AddComponent<engine::RenderSettings>();
    settings.lightDirection = glm::normalize(glm::vec3(-0.5f, -0.85f, -0.35f));
    settings.fogColor = {0.95f, 0.84f, 0.68f, 1.f};
    settings.fogStart = 45.f;
    // Fog is complete at 170, well inside the camera's far clip of 420, so the cut at the far
    // plane falls in full fog.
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
    // 15 up and 17 back puts the camera about 22.7 from the focus, short of the fog's start at 45.
    follow.followOffset = {0.f, 15.f, 17.f};
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    const WorldLayout world = WorldLayout::Read(installer.Data("world.json"));
    DesertBuilder desert(scene, world);
    desert.Build();
    // Captures the scene alone: world is a local and must not be used once Install has returned.
    installer.AfterInstall([&scene] { BuildWalkingMap(scene); });
    AddLight(scene);
    AddCameras(scene, world);
}

}  // namespace quorrin::world
