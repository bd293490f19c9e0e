/*
 * Sets up the view behind the title screen: a camera aimed at the village, and obelisks and cacti
 * in front of it. Both are placed relative to the village centre read from the world layout, so
 * they move with it. The screen itself is only registered here as a template, to be built by name
 * later.
 */
#include "game/title/install.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/core/world_layout.h"
#include "game/title/title_scenery.h"
#include "game/title/title_screen_ui.h"
#include "game/world/desert_props.h"

namespace quorrin::title {

namespace {

void AddTitleCamera(engine::Scene& scene, const WorldLayout& world) {
    auto& title = scene.CreateObject("TitleCamera");
    title.GetTransform().localPosition = world.villageCenter + glm::vec3(-26.f, 9.f, 30.f);
    auto& view = title.AddComponent<engine::VirtualCamera>();
    view.priority = 20;
    view.fieldOfView = 45.f;
    auto& village = scene.CreateObject("TitleLookAt");
    village.GetTransform().localPosition = world.villageCenter + glm::vec3(0.f, 2.f, 0.f);
    // The camera keeps a pointer to this object, so the target must remain in the scene as long as
    // the camera uses it.
    view.lookAt = &village;
    title.AddComponent<TitleCamera>();
}

// A pair of obelisks and a cluster of flowering cacti framing the title view.
void AddTitleScenery(engine::Scene& scene, const WorldLayout& world) {
    auto& scenery = scene.CreateObject("TitleScenery");
    // The component sits on the parent of the obelisks and cacti, so hiding that one object is
    // meant to cover them all.
    scenery.AddComponent<TitleScreenEnvironment>();
    auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    auto obelisk = engine::MeshBuilder()
                       .Add(engine::Shapes::Box({1.1f, 6.f, 1.1f}, {0.86f, 0.72f, 0.5f, 1}), {0, 3, 0})
                       .Add(engine::Shapes::Cone(0.8f, 1.2f, 4, {0.95f, 0.78f, 0.3f, 1}), {0, 6.6f, 0}, {0, 45, 0})
                       .Build();
    glm::vec3 base = world.villageCenter + glm::vec3(-15.5f, 0.f, 18.f);
    for (glm::vec3 offset : {glm::vec3(-6.f, 0.f, -5.f), glm::vec3(6.f, 0.f, 4.5f)}) {
        auto& o = scene.CreateObject("Obelisk", &scenery);
        o.GetTransform().localPosition = base + offset;
        o.AddComponent<engine::MeshRenderer>(obelisk, material);
    }
    for (int i = 0; i < 3; ++i) {
        auto& c = scene.CreateObject("TitleCactus", &scenery);
        // The cacti step sideways and back as they grow: offsets (-4, -2), (-2.6, -3.2) and (-1.2,
        // -4.4) in x and z, with sizes 1.8, 2.3 and 2.8.
        c.GetTransform().localPosition = base + glm::vec3(-4.f + 1.4f * i, 0.f, -2.f - 1.2f * i);
        c.AddComponent<engine::MeshRenderer>(DesertProps::Cactus(1.8f + 0.5f * i, i % 3), material);
    }
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    const WorldLayout world = WorldLayout::Read(installer.Data("world.json"));
    AddTitleCamera(scene, world);
    AddTitleScenery(scene, world);
    scene.Templates().Register("TitleScreenUi", &TitleScreenUi::Build);
}

}  // namespace quorrin::title
