/*
 * Builds the objects of the world events and village props from primitive shapes, and moves the
 * ghost's and owl's figures. A builder makes a root that holds the collider and behaviour, then
 * hangs the visible parts beneath it and hands the behaviour its handles. The split matters: idle
 * components overwrite their own object's local transform each frame, so fixed turns, offsets and
 * scales need an object of their own. Creatures and tornadoes are placed by the caller, while
 * props take their ground position as an argument.
 */
#include "game/events/event_looks.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/core/layers.h"
#include "game/core/palette.h"
#include "game/effects/particle_creator.h"
#include "game/events/desert_creatures.h"
#include "game/events/dummy_target.h"
#include "game/events/ghost.h"
#include "game/events/moon_owl.h"
#include "game/events/tornado.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
namespace Shapes = engine::Shapes;

using palette::kSand;
const glm::vec4 kDustDark{0.78f, 0.62f, 0.44f, 1};
using palette::kWood;
using palette::kStone;
const glm::vec4 kOwlFeather{0.45f, 0.45f, 0.6f, 1};
const glm::vec4 kOwlWing{0.36f, 0.36f, 0.5f, 1};
const glm::vec4 kOwlBelly{0.96f, 0.9f, 0.78f, 1};
const glm::vec4 kEyeWhite{1.f, 0.98f, 0.92f, 1};
const glm::vec4 kEyeAmber{0.98f, 0.7f, 0.2f, 1};
using palette::kInk;
const glm::vec4 kBeak{0.96f, 0.6f, 0.25f, 1};
const glm::vec4 kHarvestMoon{1.f, 0.95f, 0.7f, 1};
const glm::vec4 kScarabShell{0.22f, 0.5f, 0.45f, 1};
const glm::vec4 kScarabSheen{0.55f, 0.85f, 0.7f, 1};
const glm::vec4 kScarabDark{0.2f, 0.18f, 0.16f, 1};
const glm::vec4 kSweat{0.6f, 0.85f, 1.f, 1};
const glm::vec4 kTurtleShell{0.5f, 0.56f, 0.3f, 1};
const glm::vec4 kTurtleRim{0.72f, 0.6f, 0.36f, 1};
const glm::vec4 kTurtleSkin{0.62f, 0.66f, 0.42f, 1};
using palette::kStraw;
const glm::vec4 kSack{0.86f, 0.72f, 0.52f, 1};
const glm::vec4 kSackBand{0.6f, 0.42f, 0.26f, 1};
const glm::vec4 kTargetRed{0.85f, 0.33f, 0.26f, 1};
const glm::vec4 kGhostSheet{0.7f, 0.86f, 1.f, 1};
const glm::vec4 kGhostHem{0.56f, 0.74f, 0.98f, 1};
const glm::vec4 kGhostEye{0.2f, 0.22f, 0.36f, 1};
const glm::vec4 kGhostCheek{1.f, 0.7f, 0.78f, 1};
const glm::vec4 kGraveStone{0.55f, 0.56f, 0.62f, 1};
const glm::vec4 kGraveDark{0.4f, 0.4f, 0.46f, 1};

// The position is relative to the parent, so the part follows all that the parent does: moving,
// turning and scaling.
engine::Object& Child(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec3 at = {}) {
    auto& o = scene.CreateObject(name, &parent);
    o.GetTransform().localPosition = at;
    return o;
}

// Hands back the renderer so that the caller can go on to tune its material.
engine::MeshRenderer& Show(engine::Object& o, engine::MeshPtr mesh) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.GetMaterial();  // a renderer with no material draws nothing
    return r;
}

// One ring of the funnel: a short open cone, tip down, seen from both sides through the sand.
engine::MeshPtr FunnelBand(float radius, float height, float shade) {
    // The shade darkens the colour only and leaves its alpha at 1. Transparency is set on the
    // material in AddFunnel.
    MeshBuilder b;
    b.Add(Shapes::Cone(radius, height, 10, glm::vec4(glm::vec3(kSand) * shade, 1)), {0, height / 2, 0}, {180, 0, 0});
    return b.Build();
}

// Rings stacked up the column, narrow at the foot and flaring at the top, each spinning on its
// own: from afar they read as one twisting funnel, and they never wrap round the camera.
void AddFunnel(engine::Scene& scene, engine::Object& root, const TornadoTuning& t) {
    const int bands = 9;
    // Rings are 2.2 spacings tall but only one apart, so neighbours overlap and no gap opens
    // between them. A tornado 10 high has a spacing of 1, with rings placed at 0.4, 1.4 and so on
    // up to 8.4.
    const float spacing = t.height / (bands + 1);
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 at the foot to 1 at the top, and needs at least two bands to avoid a
        // division by zero.
        const float k = static_cast<float>(i) / (bands - 1);
        auto& band = Child(scene, root, "FunnelBand", {0, spacing * (0.4f + i), 0});
        auto& spin = band.AddComponent<TornadoSpin>();
        // Neighbours turn opposite ways and faster towards the top: the foot at 280 degrees a
        // second, the next at -300, the topmost at 440.
        spin.degreesPerSecond = (i % 2 ? -1.f : 1.f) * (280 + 160 * k);
        spin.wobble = 2 + 6 * k;
        // The square keeps the lower part slim and flares the upper. The factor is 0.25 at the
        // foot, about 0.5 halfway and 1.12 at the top, so the highest ring reaches a little beyond
        // the collider's radius.
        const float radius = t.radius * (0.25f + 0.75f * k * k + 0.12f * k);
        auto& renderer = Show(band, FunnelBand(radius, spacing * 2.2f, 0.82f + 0.16f * k));
        auto& m = renderer.GetMaterial();
        m.blend = engine::BlendMode::Alpha;
        // Higher rings are thinner to the eye: alpha falls from 0.62 at the foot to 0.4 at the
        // top.
        m.color = {1, 1, 1, 0.62f - 0.22f * k};
        m.doubleSided = true;
        m.lit = false;
        renderer.castShadows = false;
    }
}

void AddSandParticles(engine::Scene& scene, engine::Object& root, const TornadoTuning& t) {
    // Carried round with the spinning column, so the grains swirl as they rise.
    auto& swirl = Child(scene, root, "SandSwirl");
    auto& spin = swirl.AddComponent<TornadoSpin>();
    spin.degreesPerSecond = 420;
    auto& sand = ParticleCreator::AddEmitter(swirl, "tornadoSand");
    sand.shapeRadius = t.radius * 0.3f;
    // Speeds follow the height, so that tall and short tornadoes fill alike. At a height of 10 the
    // grains start at 5.5 to 8 units a second.
    sand.startSpeedMin = t.height * 0.55f;
    sand.startSpeedMax = t.height * 0.8f;

    auto& ground = Child(scene, root, "GroundDust", {0, 0.15f, 0});
    // The dust hangs on the root, not on the swirl, so its emitter stays still at the foot while
    // the grains above are carried round.
    ParticleCreator::AddEmitter(ground, "tornadoDust").shapeRadius = t.radius * 0.8f;
}

void AddDebris(engine::Scene& scene, engine::Object& root, const TornadoTuning& t) {
    // The parent's spin carries the pieces round the column, while each piece has a spin of its
    // own for tumbling.
    auto& orbit = Child(scene, root, "Debris");
    orbit.AddComponent<TornadoSpin>().degreesPerSecond = 260;
    // The five meshes are made once and shared. With seven pieces, the last two use the first two
    // meshes again.
    const engine::MeshPtr pieces[] = {
        Shapes::Box({0.5f, 0.1f, 0.12f}, kWood), Shapes::Sphere(0.22f, 0, kDustDark),
        Shapes::Box({0.3f, 0.3f, 0.3f}, kStone), Shapes::Cone(0.18f, 0.5f, 5, {0.4f, 0.6f, 0.35f, 1}),
        Shapes::Box({0.7f, 0.06f, 0.1f}, kWood)};
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / count;
        // The pieces climb outwards in a spiral: height goes from 0.2 to 0.8 of the column and
        // distance from 0.45 to 0.99 of the radius, so even the outermost starts within the
        // collider's radius.
        const float h = t.height * (0.2f + 0.1f * static_cast<float>(i));
        const float r = t.radius * (0.45f + 0.09f * static_cast<float>(i));
        auto& piece = Child(scene, orbit, "DebrisPiece", {std::cos(a) * r, h, std::sin(a) * r});
        Show(piece, pieces[i % 5]);
        auto& tumble = piece.AddComponent<TornadoSpin>();
        tumble.degreesPerSecond = 200 + 60 * static_cast<float>(i);
        tumble.wobble = 40;
    }
}

engine::MeshPtr OwlBody() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.42f, 1, kOwlFeather), {0, 0.5f, 0}, {}, {1, 1.15f, 0.9f});
    b.Add(Shapes::Sphere(0.3f, 1, kOwlBelly), {0, 0.45f, 0.16f}, {}, {1, 1.1f, 0.7f});
    // One pass for each side. The sign flips both the sideways offset and the roll, so a change to
    // one wing or foot is mirrored on the other.
    for (float side : {-1.f, 1.f}) {
        b.Add(Shapes::Sphere(0.26f, 0, kOwlWing), {side * 0.36f, 0.5f, -0.02f}, {0, 0, side * 12}, {0.45f, 1.2f, 0.9f});
        b.Add(Shapes::Cone(0.05f, 0.14f, 4, kBeak), {side * 0.1f, 0.05f, 0.12f}, {90, 0, 0});
    }
    b.Add(Shapes::Box({0.34f, 0.12f, 0.1f}, kOwlWing), {0, 0.12f, -0.3f}, {-30, 0, 0});
    return b.Build();
}

engine::MeshPtr OwlHead() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.36f, 1, kOwlFeather), {0, 0, 0}, {}, {1.1f, 0.95f, 1});
    b.Add(Shapes::Sphere(0.28f, 1, kOwlBelly), {0, -0.02f, 0.14f}, {}, {1.15f, 0.9f, 0.6f});
    for (float side : {-1.f, 1.f}) {
        // White, amber and pupil are nested spheres, each smaller but set further forward. Their
        // fronts lie at 0.39, 0.425 and 0.45, so each shows in front of the last. Moving one alone
        // can bury it.
        b.Add(Shapes::Sphere(0.12f, 1, kEyeWhite), {side * 0.13f, 0.03f, 0.27f});
        b.Add(Shapes::Sphere(0.075f, 1, kEyeAmber), {side * 0.13f, 0.03f, 0.35f});
        b.Add(Shapes::Sphere(0.04f, 0, kInk), {side * 0.13f, 0.03f, 0.41f});
        b.Add(Shapes::Cone(0.09f, 0.26f, 4, kOwlWing), {side * 0.24f, 0.32f, 0}, {0, 0, side * -22});
    }
    b.Add(Shapes::Cone(0.06f, 0.14f, 4, kBeak), {0, -0.08f, 0.36f}, {100, 0, 0});
    return b.Build();
}

void AddMoonGlow(engine::Scene& scene, engine::Object& owl) {
    // The owl passes its root here, so the glow does not bob or turn with the idle figure.
    auto& glowObject = Child(scene, owl, "MoonGlow", {0, 1.2f, 0});
    ParticleCreator::AddEmitter(glowObject, "moonGlow");
}

engine::MeshPtr GhostBody() {
    MeshBuilder b;
    // A sheet thrown over nothing: a round head flowing into a flared, scalloped hem.
    b.Add(Shapes::Sphere(0.42f, 1, kGhostSheet), {0, 1.25f, 0}, {}, {1, 1.05f, 1});
    b.Add(Shapes::Cone(0.62f, 1.25f, 10, kGhostSheet), {0, 0.55f, 0}, {180, 0, 0});
    // Eight lobes, 45 degrees apart on a circle of 0.52, make the scallops.
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / 8.f;
        b.Add(Shapes::Sphere(0.17f, 0, kGhostHem), {0.52f * std::cos(a), 0.02f, 0.52f * std::sin(a)}, {}, {1, 0.8f, 1});
    }
    for (float side : {-1.f, 1.f}) {
        b.Add(Shapes::Sphere(0.16f, 1, kGhostSheet), {side * 0.48f, 0.85f, -0.08f}, {0, 0, side * 30}, {0.7f, 1.3f, 0.7f});
        // The ghost's face is modelled towards -z, its object's forward, so unlike the owl it
        // needs no extra turn.
        b.Add(Shapes::Sphere(0.075f, 0, kGhostEye), {side * 0.15f, 1.3f, -0.36f}, {}, {0.8f, 1.25f, 0.5f});
        b.Add(Shapes::Sphere(0.055f, 0, kGhostCheek), {side * 0.25f, 1.14f, -0.33f}, {}, {1.2f, 0.7f, 0.5f});
    }
    b.Add(Shapes::Sphere(0.06f, 0, kGhostEye), {0, 1.1f, -0.38f}, {}, {1.2f, 0.7f, 0.5f});
    return b.Build();
}

void AddGhostWisps(engine::Scene& scene, engine::Object& parent) {
    // Hung on the floating figure, so the wisps rise and sway with it.
    auto& wispObject = Child(scene, parent, "GhostWisps", {0, 0.3f, 0});
    ParticleCreator::AddEmitter(wispObject, "ghostWisps");
}

}  // namespace

engine::Object& EventLooks::Ghost(engine::Scene& scene, engine::Object* parent) {
    auto& root = scene.CreateObject("Ghost", parent);
    root.layer = CharacterLayer;
    // The collider sits on the root and so stays steady while the figure bobs inside it.
    root.AddComponent<engine::CapsuleCollider>(0.6f, 2.6f).SetCenter({0, 1.f, 0});
    // It drifts about on its agent: a moving body, so taps find it where it floats now.
    root.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetSpeed(1.2f);
    agent.SetRadius(0.5f);
    agent.SetHeight(2);
    agent.SetAcceleration(3);
    agent.stoppingDistance = 0.3f;
    auto& ghost = root.AddComponent<quorrin::Ghost>();
    ghost.agent = &agent;
    // GhostFloat writes this object's position from its first update on, starting from the same
    // hover height, so the figure doesn't jump when it begins.
    auto& figure = Child(scene, root, "GhostFigure", {0, GhostHover, 0});
    figure.AddComponent<GhostFloat>();
    // Larger than life, so the spirit reads at the distance the desert is seen from.
    auto& sheet = Child(scene, figure, "GhostSheet");
    // The enlargement needs an object of its own, because GhostFloat overwrites the figure's scale
    // each frame.
    sheet.GetTransform().localScale = glm::vec3(1.5f);
    auto& renderer = Show(sheet, GhostBody());
    auto& material = renderer.GetMaterial();
    material.blend = engine::BlendMode::Alpha;
    material.color = {1, 1, 1, 0.78f};
    material.emission = {0.12f, 0.22f, 0.4f, 0};
    AddGhostWisps(scene, figure);
    // Fades in out of the air.
    root.GetTransform().localScale = glm::vec3(0.f);
    // OutBack swells a little past full size before it settles. Scaling the root takes the wisps
    // along with the sheet.
    engine::Tweens::Scale(root, 1.f, 0.8f).SetEase(engine::Ease::OutBack);
    return root;
}

engine::Object& EventLooks::Tombstone(engine::Scene& scene, const glm::vec3& ground) {
    // GhostEvent finds the stone by this name and ends at once when there is none.
    auto& stone = scene.CreateObject("Tombstone");
    stone.layer = ObstacleLayer;
    stone.GetTransform().localPosition = ground;
    // Its carved face looks along +x, where its ghost appears.
    stone.GetTransform().SetLocalEulerAngles({0, -90, 0});
    MeshBuilder b;
    // A tall weathered slab on a plinth, a carved ankh, and a ring of small stones round its foot:
    // tall and pale enough to stand out over the dunes.
    b.Add(Shapes::Box({1.9f, 0.35f, 1.1f}, kGraveDark), {0, 0.17f, 0});
    // The slab is 0.42 thick and centred on z, so its front lies at -0.21. The carving below is
    // centred on that plane, half sunk in and standing 0.025 proud. A change of thickness must
    // move the carving too.
    b.Add(Shapes::Box({1.3f, 2.3f, 0.42f}, kGraveStone), {0, 1.5f, 0});
    b.Add(Shapes::Cylinder(0.65f, 0.42f, 12, kGraveStone), {0, 2.65f, 0}, {90, 0, 0});
    b.Add(Shapes::Box({0.12f, 0.9f, 0.05f}, kGraveDark), {0, 1.55f, -0.21f});
    b.Add(Shapes::Box({0.55f, 0.12f, 0.05f}, kGraveDark), {0, 1.75f, -0.21f});
    b.Add(Shapes::Cylinder(0.16f, 0.05f, 10, kGraveDark), {0, 2.15f, -0.21f}, {90, 0, 0});
    for (int i = 0; i < 7; ++i) {
        // The turn of 0.4 radians keeps the ring from lining up with the slab. The stones lie on
        // an oval of 1.7 by 1.5, and their sizes repeat in threes: 0.2, 0.25 and 0.3.
        const float a = 6.2832f * static_cast<float>(i) / 7.f + 0.4f;
        b.Add(Shapes::Sphere(0.2f + 0.05f * static_cast<float>(i % 3), 0, kGraveDark), {1.7f * std::cos(a), 0.1f, 1.5f * std::sin(a)},
              {}, {1.2f, 0.7f, 1});
    }
    b.Add(Shapes::Cylinder(0.05f, 1.1f, 4, kWood), {1.25f, 0.55f, 0.5f}, {0, 0, 12});
    // The lantern on its pole. The glow emitter below uses the same coordinates, so the two must
    // be changed together.
    b.Add(Shapes::Sphere(0.16f, 1, kHarvestMoon), {1.37f, 1.12f, 0.5f});
    auto& renderer = Show(stone, b.Build());
    renderer.GetMaterial().emission = {0.06f, 0.06f, 0.08f, 0};
    // The scale reaches the glow through its parent, so the light stays on the lantern.
    stone.GetTransform().localScale = glm::vec3(1.3f);
    // Measured to the slab alone; the wider plinth, the ring of stones and the lantern pole lie
    // partly or wholly outside it.
    stone.AddComponent<engine::BoxCollider>(glm::vec3(1.4f, 3.f, 0.6f)).SetCenter({0, 1.5f, 0});
    // A lantern's glow that shows where the stone stands from far across the sand.
    auto& glowObject = Child(scene, stone, "TombstoneGlow", {1.37f, 1.12f, 0.5f});
    ParticleCreator::AddEmitter(glowObject, "tombstoneGlow");
    return stone;
}

void GhostFloat::Update() {
    time_ += GetScene().Time().game.deltaTime;
    // Drifts up and down, leans into a slow sway and breathes a little: nothing alive walks so.
    const float bob = 0.18f * std::sin(time_ * 1.7f);
    const float sway = 7.f * std::sin(time_ * 1.1f);
    const float breathe = 1.f + 0.04f * std::sin(time_ * 2.3f);
    // Set outright from the time, not added to the last pose, so no error builds up over a long
    // life.
    GetTransform().localPosition = {0, EventLooks::GhostHover + bob, 0};
    GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(0, 0, sway)));
    // The height shrinks as the width grows: 1.04 wide goes with 0.96 tall, which reads as a soft
    // body and not as one changing size.
    GetTransform().localScale = {breathe, 2.f - breathe, breathe};
}

engine::Object& EventLooks::Tornado(engine::Scene& scene, engine::Object* parent, const TornadoTuning& t) {
    auto& root = scene.CreateObject(t.name, parent);
    auto& tornado = root.AddComponent<quorrin::Tornado>();
    // Copied from the tuning at creation; later changes to the tuning do not reach a tornado
    // already made.
    tornado.damagePower = t.damagePower;
    tornado.moveSpeed = t.moveSpeed;
    tornado.targetOffset = t.targetOffset;
    tornado.gatherTime = t.gatherTime;
    auto& volume = root.AddComponent<engine::CapsuleCollider>(t.radius, t.height);
    // Raised by half its height, so that the volume stands on the ground instead of being half
    // buried. As a trigger it reports what it overlaps and pushes nothing away.
    volume.SetCenter({0, t.height / 2, 0});
    volume.SetTrigger(true);
    AddFunnel(scene, root, t);
    AddSandParticles(scene, root, t);
    AddDebris(scene, root, t);
    // The volume is read from the behaviour, so that component has to be added before the sound.
    root.AddComponent<engine::AudioSource>("tornado_wind", tornado.windVolume, true, true);
    // Rises out of the sand as it starts (Tornado::Start), slowly while it gathers.
    root.GetTransform().localScale = glm::vec3(0.2f);
    return root;
}

engine::Object& EventLooks::MoonOwl(engine::Scene& scene, engine::Object* parent) {
    auto& root = scene.CreateObject("MoonOwl", parent);
    root.layer = CharacterLayer;
    root.AddComponent<engine::BoxCollider>(glm::vec3(1.2f, 1.6f, 1.2f)).SetCenter({0, 0.7f, 0});
    auto& owl = root.AddComponent<quorrin::MoonOwl>();
    owl.maxInteractDistance = 6;
    // The figure looks along +z; a villager-like talker faces along its object's forward (-z).
    auto& turn = Child(scene, root, "OwlTurn");
    // The half turn sits on an object between root and figure. OwlIdle overwrites the figure's
    // rotation each frame and would wipe it out there.
    turn.GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto& figure = Child(scene, turn, "OwlFigure");
    figure.AddComponent<OwlIdle>();
    Show(Child(scene, figure, "OwlBody"), OwlBody());
    // The head is a child of the figure like the body, so OwlIdle turns the two together.
    Show(Child(scene, figure, "OwlHead", {0, 1.08f, 0.02f}), OwlHead());
    AddMoonGlow(scene, root);
    // Lands with a flutter.
    root.GetTransform().localScale = glm::vec3(0.f);
    // Grows from nothing with a slight overshoot. The glow and the figure are children of the root
    // and grow with it.
    engine::Tweens::Scale(root, 1.f, 0.6f).SetEase(engine::Ease::OutBack);
    return root;
}

engine::Object& EventLooks::OwlPerch(engine::Scene& scene, const glm::vec3& ground) {
    auto& perch = scene.CreateObject("OwlPerch");
    perch.layer = ObstacleLayer;
    perch.GetTransform().localPosition = ground;
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.75f, 0.5f, 7, kStone), {0, 0.25f, 0});
    b.Add(Shapes::Cylinder(0.32f, PerchTop, 6, kStone), {0, PerchTop / 2, 0});
    // The bar is 0.16 thick and centred 0.08 below PerchTop, so its upper face is level with
    // PerchTop, as is the column's end.
    b.Add(Shapes::Box({1.8f, 0.16f, 0.22f}, kWood), {0, PerchTop - 0.08f, 0});
    b.Add(Shapes::Cylinder(0.05f, 1.4f, 4, kWood), {0, PerchTop + 0.7f, -0.3f});
    // The crescent: a moon disc with a bite of sky taken out of it, on a pole behind the bar.
    b.Add(Shapes::Sphere(0.42f, 1, kHarvestMoon), {0, PerchTop + 1.55f, -0.3f}, {}, {1, 1, 0.25f});
    // The bite is painted, not cut: a smaller disc in a sky colour, set 0.08 further forward. It
    // makes a crescent only from the +z side; from behind, the moon covers it.
    b.Add(Shapes::Sphere(0.34f, 1, {0.62f, 0.8f, 0.93f, 1}), {0.2f, PerchTop + 1.62f, -0.22f}, {}, {1, 1, 0.25f});
    auto& renderer = Show(perch, b.Build());
    renderer.GetMaterial().emission = {0.08f, 0.07f, 0.04f, 0};
    // As slim as the column, so the wider foot and the ends of the bar do not block.
    perch.AddComponent<engine::CapsuleCollider>(0.4f, PerchTop).SetCenter({0, PerchTop / 2, 0});
    return perch;
}

engine::Object& EventLooks::PracticeDummy(engine::Scene& scene, const glm::vec3& ground) {
    auto& root = scene.CreateObject("PracticeDummy");
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = ground;
    MeshBuilder base;
    base.Add(Shapes::Cylinder(0.55f, 0.18f, 7, kStone), {0, 0.09f, 0});
    // The stone foot is drawn on the root, so it stays put while the figure rocks.
    Show(root, base.Build());
    auto& body = root.AddComponent<engine::CapsuleCollider>(0.45f, 2.2f);
    body.SetCenter({0, 1.1f, 0});
    root.AddComponent<engine::RigidBody>().SetKinematic(true);

    // Rocks about the foot of its post.
    auto& figure = Child(scene, root, "DummyFigure", {0, 0.18f, 0});
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.08f, 1.9f, 6, kWood), {0, 0.95f, 0});
    b.Add(Shapes::Box({1.5f, 0.1f, 0.1f}, kWood), {0, 1.45f, 0});
    b.Add(Shapes::Sphere(0.38f, 1, kStraw), {0, 1.2f, 0}, {}, {1, 1.35f, 0.85f});
    b.Add(Shapes::Cylinder(0.3f, 0.06f, 8, kSackBand), {0, 1.0f, 0});
    b.Add(Shapes::Cylinder(0.3f, 0.06f, 8, kSackBand), {0, 1.42f, 0});
    for (float side : {-1.f, 1.f}) b.Add(Shapes::Sphere(0.14f, 0, kStraw), {side * 0.78f, 1.45f, 0}, {}, {1.2f, 0.8f, 0.8f});
    b.Add(Shapes::Sphere(0.3f, 1, kSack), {0, 1.95f, 0});
    // A painted bull's-eye, so it is plain what the dummy is for.
    b.Add(Shapes::Cylinder(0.2f, 0.04f, 10, kTargetRed), {0, 1.25f, 0.3f}, {90, 0, 0});
    // The white centre ends at 0.335 and the red ring at 0.32, so the centre stays visible in
    // front.
    b.Add(Shapes::Cylinder(0.1f, 0.05f, 10, kEyeWhite), {0, 1.25f, 0.31f}, {90, 0, 0});
    for (float side : {-1.f, 1.f}) b.Add(Shapes::Sphere(0.04f, 0, kInk), {side * 0.1f, 2.0f, 0.27f});
    Show(figure, b.Build());

    auto& dummy = root.AddComponent<DummyTarget>();
    dummy.combatTeam = CombatTeam::Enemy;
    dummy.col = &body;
    // Only a tap makes it the target: walking past must not start a practice fight.
    dummy.autoTarget = false;
    // Without this handle the dummy still takes hits and shows numbers, but does not rock.
    dummy.figure = &figure;
    return root;
}

engine::Object& EventLooks::Scarab(engine::Scene& scene, const glm::vec3& ground, const ScarabTuning& tuning) {
    auto& root = scene.CreateObject("Scarab");
    root.GetTransform().localPosition = ground;
    auto& figure = Child(scene, root, "ScarabFigure");
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.28f, 1, kScarabShell), {0, 0.2f, -0.04f}, {}, {1, 0.62f, 1.25f});
    b.Add(Shapes::Box({0.02f, 0.05f, 0.6f}, kScarabSheen), {0, 0.37f, -0.04f});
    b.Add(Shapes::Sphere(0.13f, 1, kScarabDark), {0, 0.17f, 0.33f}, {}, {1.2f, 0.8f, 1});
    for (float side : {-1.f, 1.f}) {
        b.Add(Shapes::Cone(0.03f, 0.18f, 3, kScarabDark), {side * 0.07f, 0.2f, 0.47f}, {70, side * 20, 0});
        // Three legs a side, 0.17 apart from front to back. The yaw runs through 20, 0 and -20
        // degrees so that they fan out, and the side's sign mirrors both yaw and droop.
        for (int leg = 0; leg < 3; ++leg)
            b.Add(Shapes::Box({0.26f, 0.04f, 0.04f}, kScarabDark), {side * 0.28f, 0.08f, 0.16f - 0.17f * leg},
                  {0, side * (20.f - 20.f * leg), side * -30});
        b.Add(Shapes::Sphere(0.035f, 0, kEyeWhite), {side * 0.07f, 0.22f, 0.44f});
    }
    Show(figure, b.Build());
    // A separate object, so that ScarabBug can switch the drops off at its start and on when it
    // tires. It hangs on the root and so doesn't rock with the legs.
    auto& sweat = Child(scene, root, "ScarabSweat");
    MeshBuilder drops;
    for (float side : {-1.f, 1.f}) drops.Add(Shapes::Sphere(0.05f, 0, kSweat), {side * 0.2f, 0.5f, 0.25f}, {}, {0.7f, 1.2f, 0.7f});
    Show(sweat, drops.Build());

    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetRadius(0.3f);
    agent.SetHeight(0.4f);
    agent.SetSpeed(tuning.moveSpeed);
    // Six times the speed, so it reaches full pace in about a sixth of a second: at a speed of 5,
    // the acceleration is 30.
    agent.SetAcceleration(tuning.moveSpeed * 6);
    agent.angularSpeed = 720;
    auto& bug = root.AddComponent<ScarabBug>();
    bug.enduranceSeconds = tuning.enduranceSeconds;
    // Needed besides the agent's speed above, because the fleeing scarab sets the agent's speed
    // from this field each frame.
    bug.moveSpeed = tuning.moveSpeed;
    bug.alertRadius = tuning.alertRadius;
    bug.navAgent = &agent;
    bug.figure = &figure;
    bug.sweat = &sweat;
    return root;
}

engine::Object& EventLooks::Turtle(engine::Scene& scene, const glm::vec3& ground, float turn) {
    auto& root = scene.CreateObject("Turtle");
    root.GetTransform().localPosition = ground;
    // The turn is given in degrees. The turtle's slow shuffle adds to this rotation later, so it
    // is a starting direction only.
    root.GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(0, turn, 0)));
    auto& shell = Child(scene, root, "TurtleShell");
    MeshBuilder b;
    // Feet and tail share the shell's mesh, so they swell with its breathing. The scaling works
    // from the ground upwards, so the feet hardly move.
    b.Add(Shapes::Sphere(0.55f, 1, kTurtleShell), {0, 0.22f, 0}, {}, {1, 0.55f, 1.15f});
    b.Add(Shapes::Cylinder(0.57f, 0.08f, 9, kTurtleRim), {0, 0.16f, 0}, {}, {1, 1, 1.13f});
    b.Add(Shapes::Sphere(0.2f, 0, kTurtleRim), {0, 0.5f, 0}, {}, {1, 0.4f, 1});
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f})
            b.Add(Shapes::Sphere(0.14f, 0, kTurtleSkin), {side * 0.42f, 0.08f, end * 0.4f}, {}, {1, 0.6f, 1.2f});
    b.Add(Shapes::Cone(0.08f, 0.22f, 4, kTurtleSkin), {0, 0.1f, -0.68f}, {-90, 0, 0});
    Show(shell, b.Build());
    // The same offset as the resting head in Turtle::Update, so the head starts in place and has
    // no gap to ease across.
    auto& head = Child(scene, root, "TurtleHead", {0, 0.32f, 0.62f});
    MeshBuilder h;
    h.Add(Shapes::Sphere(0.17f, 1, kTurtleSkin), {}, {}, {1, 0.85f, 1.2f});
    for (float side : {-1.f, 1.f}) h.Add(Shapes::Sphere(0.035f, 0, kInk), {side * 0.09f, 0.05f, 0.14f});
    Show(head, h.Build());
    auto& turtle = root.AddComponent<quorrin::Turtle>();
    turtle.head = &head;
    turtle.shell = &shell;
    return root;
}

void OwlIdle::Update() {
    time_ += GetScene().Time().game.deltaTime;
    const float bob = 0.04f * std::sin(time_ * 2.4f);
    // A look to one side now and then, as owls do.
    const float look = 35.f * std::sin(time_ * 0.7f) * std::abs(std::sin(time_ * 0.31f));
    // The slower second sine swells and fades the first, so the looks vary in depth, at times
    // hardly showing and never passing 35 degrees.
    GetTransform().localPosition = {0, bob, 0};
    GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(0, look, 0)));
}

}  // namespace quorrin
