/*
 * Builds the safe area, the shrine and the boss fog from defence.json, then hooks them to the
 * launch load, the state readouts and the "protector" command. Install makes the area and its ring
 * first, because BuildShrine hands both to the protector. The protector in turn must exist before
 * the first SetRadius, which reaches the area and the ring through it. Until the launch load
 * brings a saved radius, the area stands at its smallest.
 */
#include "game/defence/install.h"

#include <cmath>
#include <stdexcept>

#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/core/layers.h"
#include "game/core/palette.h"
#include "game/defence/fog_manager.h"
#include "game/defence/safe_area_ring.h"
#include "game/defence/village_protector.h"
#include "game/defence/village_protector_ui.h"

namespace quorrin::defence {

namespace {
namespace Shapes = engine::Shapes;
using palette::kStone;
using palette::kStoneDark;
using palette::kTurquoise;
using palette::kGlow;
const glm::vec4 kBanner{0.82f, 0.38f, 0.24f, 1};
using palette::kGold;

// A stepped stone plinth with four short pillars holding a turquoise stone that hovers over a
// gold bowl, and red cloth on the pillars: it reads as a guardian's shrine from across the village.
engine::MeshPtr ShrineMesh() {
    // The parts stack by their centres: the two steps fill 0 to 0.3 and 0.3 to 0.6, so a pillar
    // 1.7 tall centred at 1.45 stands on the upper step and ends at 2.3, just inside its capital.
    // Changing one height means moving what rests on it.
    engine::MeshBuilder b;
    b.Add(Shapes::Cylinder(1.6f, 0.3f, 8, kStoneDark), {0, 0.15f, 0});
    b.Add(Shapes::Cylinder(1.25f, 0.3f, 8, kStone), {0, 0.45f, 0});
    for (int i = 0; i < 4; ++i) {
        // The pillars stand at 45, 135, 225 and 315 degrees, the first at about (0.67, 0, 0.67).
        const float a = glm::radians(45.f + 90.f * static_cast<float>(i));
        const glm::vec3 at{0.95f * std::cos(a), 0, 0.95f * std::sin(a)};
        // Turning by minus the angle points the box's x side outward, so each pillar faces away
        // from the middle.
        b.Add(Shapes::Box({0.32f, 1.7f, 0.32f}, kStone), at + glm::vec3(0, 1.45f, 0), {0, -glm::degrees(a), 0});
        b.Add(Shapes::Box({0.42f, 0.16f, 0.42f}, kStoneDark), at + glm::vec3(0, 2.36f, 0), {0, -glm::degrees(a), 0});
        // The cloth hangs at 1.2 times the pillar's distance, 1.14 from the middle, which puts it
        // just clear of the pillar's outer face at 0.95 + 0.16 = 1.11. The extra quarter turn lays
        // its thin side outward.
        b.Add(Shapes::Box({0.34f, 0.6f, 0.05f}, kBanner), at * 1.2f + glm::vec3(0, 1.7f, 0), {0, 90 - glm::degrees(a), 0});
    }
    b.Add(Shapes::Cylinder(0.5f, 0.5f, 8, kStoneDark), {0, 0.85f, 0});
    // Turned upside down, the cone opens upward and serves as the bowl.
    b.Add(Shapes::Cone(0.55f, 0.3f, 8, kGold), {0, 1.2f, 0}, {180, 0, 0});
    b.Add(Shapes::Sphere(0.42f, 0, kTurquoise), {0, 1.95f, 0}, {0, 20, 0}, {1, 1.35f, 1});
    return b.Build();
}

void BuildShrine(engine::Scene& scene, const glm::vec3& at, KeepOutZone& area, SafeAreaRing& ring) {
    auto& root = scene.CreateObject("VillageProtector");
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = at;
    auto& r = root.AddComponent<engine::MeshRenderer>();
    r.mesh = ShrineMesh();
    r.GetMaterial();
    auto& body = root.AddComponent<engine::CapsuleCollider>(1.3f, 2.6f);
    // Raised by half of 2.6, so the body stands on the shrine's base instead of being half sunk in
    // the ground.
    body.SetCenter({0, 1.3f, 0});
    root.AddComponent<engine::RigidBody>().SetKinematic(true);
    // A target for the fight, so it carries a body, but it never moves: walkers go round it.
    root.AddComponent<engine::NavMeshSource>(engine::NavRole::Obstacle);

    auto& gem = scene.CreateObject("ProtectorGlow", &root);
    gem.GetTransform().localPosition = {0, 1.95f, 0};
    auto& glow = gem.AddComponent<engine::MeshRenderer>();
    glow.mesh = Shapes::Sphere(0.2f, 0, kGlow);
    glow.GetMaterial().emission = {0.4f, 0.7f, 0.65f, 0};

    auto& protector = root.AddComponent<VillageProtector>();
    protector.combatTeam = CombatTeam::Player;
    // Both links are optional to the protector: without the area GetRadius answers startRadius and
    // FixedUpdate does nothing, and without the ring crossings simply show no glow.
    protector.protectedArea = &area;
    protector.effect = &ring;
}

// The look of the world while a boss is up: the haze closes in and darkens, the sun dims.
WorldMood ReadDanger(const engine::DataNode& n) {
    WorldMood mood;
    mood.fogColor = n["fogColor"].Colour();
    mood.fogStart = n["fogStart"].FloatBetween(0, 500);
    // The lower bound depends on the start read just before: a start of 45 asks for an end from 46
    // up, so the haze always has some depth to thicken over.
    mood.fogEnd = n["fogEnd"].FloatBetween(mood.fogStart + 1, 1000);
    mood.lightColor = glm::vec3(n["lightColor"].Colour());
    mood.lightIntensity = n["lightIntensity"].FloatBetween(0, 4);
    mood.ambientSky = glm::vec3(n["ambientSky"].Colour());
    mood.ambientGround = glm::vec3(n["ambientGround"].Colour());
    mood.skyColor = n["skyColor"].Colour();
    return mood;
}

void BuildFog(engine::Scene& scene, const WorldMood& danger) {
    auto& fog = scene.CreateObject("Fog");
    auto& rend = fog.AddComponent<engine::MeshRenderer>();
    engine::RenderSettings* settings = scene.FindComponent<engine::RenderSettings>();
    // The colour goes on before the manager is added, because its Awake takes whatever the
    // material shows as the default to return to.
    rend.GetMaterial().SetColor(FogManager::Property, settings ? settings->fogColor : glm::vec4(0.95f, 0.84f, 0.68f, 1));
    if (settings) settings->fogSource = &rend;
    auto& manager = fog.AddComponent<FogManager>();
    manager.world = settings;
    manager.sky = engine::Camera::Main(scene);
    // The colour is stored twice on purpose: OnSpawn puts dangerousColor over the mood's own fog
    // colour, and Mood() compares the material with it to report "danger".
    manager.dangerousColor = danger.fogColor;
    manager.danger = danger;
}

engine::StateValue DefenceState() {
    return engine::StateValue(VillageProtector::GetRadius());
}

// The words must match exactly; anything else throws. An upgrade without an open screen throws
// too, while a close without one does nothing. An upgrade refused for lack of gold, or at the
// widest radius, returns quietly.
void ProtectorCommand(const std::string& arguments) {
    if (arguments == "open") return VillageProtectorUi::Open();
    if (arguments == "upgrade") {
        if (!VillageProtectorUi::Exists()) throw std::runtime_error("protector upgrade: the protector screen is not open");
        return VillageProtectorUi::Instance().Upgrade();
    }
    if (arguments == "close") return VillageProtectorUi::Close();
    throw std::runtime_error("protector: say protector open, protector upgrade or protector close");
}
}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const engine::DataNode data = installer.Data("defence.json");

    auto& areaObject = scene.CreateObject("SafeArea");
    areaObject.GetTransform().localPosition = data["safeAreaCenter"].Vec3();
    auto& area = areaObject.AddComponent<KeepOutZone>();
    // Zone and object share one centre, so the ring, whose mesh is drawn about its object's
    // origin, lies on the zone's edge.
    area.center = areaObject.GetTransform().localPosition;
    auto& ring = areaObject.AddComponent<SafeAreaRing>();
    auto& line = areaObject.AddComponent<engine::MeshRenderer>();
    line.GetMaterial();
    // Must be linked before the first SetRadius below, since a ring without a line draws nothing.
    ring.line = &line;

    BuildShrine(scene, data["protector"].Vec3(), area, ring);
    VillageProtector::SetRadius(float(VillageProtector::startRadius));
    BuildFog(scene, ReadDanger(data["dangerFog"]));

    scene.Templates().Register("VillageProtectorUi", [](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return VillageProtectorUi::Build(s, parent);
    });
    // The saved radius goes through SetRadius's clamp: a record of 60 gives an area of 48.
    installer.OnLaunchLoad(LaunchSection::SafeAreaRadius,
                           [](const GlobalSaveData& record) { VillageProtector::SetRadius(record.protectiveRadius); });
    installer.AddState("safeRadius", [] { return DefenceState(); });
    installer.AddState("fog", [] { return engine::StateValue(std::string(FogManager::Mood())); });
    installer.AddCommand("protector", [](const std::string& arguments) { ProtectorCommand(arguments); });
}

}  // namespace quorrin::defence
