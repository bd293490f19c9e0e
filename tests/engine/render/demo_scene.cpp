/*
 * Builds a small desert for the renderer to draw: dunes, cacti, rocks, huts, a fire, a sprite and
 * an animated character watched by a following camera. Low-poly meshes are put together from basic
 * shapes, coloured per vertex, and placed as objects in the scene passed in. Scatter and shading
 * come from a hash of the item's index, not from a random generator, so equal arguments give an
 * equal layout. BuildDesert calls the helpers in turn and returns the character and the camera to
 * the caller.
 */
#include "demo_scene.h"

#include <cmath>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/virtual_camera.h"

using namespace engine;

namespace demo {
namespace {

const glm::vec4 kSand{0.95f, 0.78f, 0.52f, 1.f};
const glm::vec4 kSandDark{0.88f, 0.66f, 0.42f, 1.f};
const glm::vec4 kCactus{0.36f, 0.62f, 0.3f, 1.f};
const glm::vec4 kCactusLight{0.5f, 0.74f, 0.36f, 1.f};
const glm::vec4 kRock{0.62f, 0.5f, 0.42f, 1.f};
const glm::vec4 kWall{0.93f, 0.84f, 0.7f, 1.f};
const glm::vec4 kRoof{0.8f, 0.42f, 0.3f, 1.f};

// Adds up three waves of different lengths, then scales them by the distance from the middle. The
// sum h stays within 2.75 of zero, so with the lift of 1.2 and the factor 2.2 the result lies
// between about -3.4 and 8.7.
float DuneHeight(float x, float z) {
    float d = std::sqrt(x * x + z * z);
    // Is 0 up to a distance of 14, 0.5 at 29 and 1 from 44 on, so the dunes rise gradually out of
    // the level ground.
    float flat = std::clamp((d - 14.f) / 30.f, 0.f, 1.f);  // the middle stays level to build on
    float h = 1.6f * std::sin(x * 0.09f + 0.6f) * std::cos(z * 0.07f) + 0.8f * std::sin((x + z) * 0.16f) +
              0.35f * std::sin(x * 0.4f) * std::sin(z * 0.33f);
    return (h + 1.2f) * flat * 2.2f;
}

// A tiny hash so the scatter is the same on every run.
float Hash(int i, int salt) {
    // The index picks the item and the salt picks the property, so one item gets unrelated values
    // for its angle, size and so on. Using a salt twice for the same index would tie two
    // properties together. Unsigned arithmetic wraps on overflow by definition, and the result is
    // between 0 and 1, both included.
    unsigned h = static_cast<unsigned>(i) * 747796405u + static_cast<unsigned>(salt) * 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    return static_cast<float>((h >> 22u) ^ h) / 4294967295.f;
}

// Gives a new material on each call, so changing the material of one object does not touch the
// rest.
MaterialPtr Plain() { return std::make_shared<Material>(); }

// Puts a mesh into the scene with a turn about the vertical axis and an even scale. The mesh may
// be shared between objects, but the material is the object's own.
Object& Place(Scene& scene, const char* name, MeshPtr mesh, glm::vec3 pos, float yaw = 0.f, float scale = 1.f) {
    Object& o = scene.CreateObject(name);
    o.GetTransform().localPosition = pos;
    o.GetTransform().SetLocalEulerAngles({0.f, yaw, 0.f});
    o.GetTransform().localScale = glm::vec3(scale);
    o.AddComponent<MeshRenderer>(std::move(mesh), Plain());
    return o;
}

MeshPtr Ground() {
    MeshPtr ground = Shapes::HeightField({220.f, 220.f}, 72, DuneHeight, kSand);
    // Shade each facet a little differently: the low-poly look comes from the facets.
    for (std::size_t i = 0; i + 2 < ground->vertices.size(); i += 3) {
        // Every three vertices form one triangle, and all three get the same colour, so the shade
        // does not blend across facets. The mix goes at most 35 percent of the way to the dark
        // sand.
        float k = Hash(static_cast<int>(i / 3), 7) * 0.35f;
        glm::vec4 c = glm::mix(kSand, kSandDark, k);
        for (int v = 0; v < 3; ++v) ground->vertices[i + v].color = c;
    }
    // The colours were written straight into the vertex array, so the mesh has to be told that its
    // contents have changed.
    ground->MarkChanged();
    return ground;
}

MeshPtr Cactus() {
    // The trunk is 1 high and centred on its origin, so the vertical scale is the length of a
    // piece. The main one is 2.6 long at height 1.3, which makes it stand on the ground and end at
    // 2.6, where the cap closes it.
    auto trunk = Shapes::Cylinder(0.32f, 1.f, 7);
    auto cap = Shapes::Sphere(0.32f, 1);
    MeshBuilder b;
    // An arm is a piece laid on its side by a 90 degree turn, then an upright one with a cap. On
    // the right the upright is 0.9 long around 1.6 and ends at 2.05, the height of its cap.
    b.Add(trunk, {0, 1.3f, 0}, {}, {1, 2.6f, 1}, kCactus)
        .Add(cap, {0, 2.6f, 0}, {}, glm::vec3(1.f), kCactus)
        .Add(trunk, {0.55f, 1.2f, 0}, {0, 0, 90}, {0.7f, 0.6f, 0.7f}, kCactus)
        .Add(trunk, {0.8f, 1.6f, 0}, {}, {0.7f, 0.9f, 0.7f}, kCactusLight)
        .Add(cap, {0.8f, 2.05f, 0}, {}, glm::vec3(0.7f), kCactusLight)
        .Add(trunk, {-0.5f, 1.7f, 0}, {0, 0, 90}, {0.6f, 0.5f, 0.6f}, kCactus)
        .Add(trunk, {-0.7f, 2.0f, 0}, {}, {0.6f, 0.7f, 0.6f}, kCactusLight)
        .Add(cap, {-0.7f, 2.35f, 0}, {}, glm::vec3(0.6f), kCactusLight)
        .Add(Shapes::Sphere(0.12f, 0), {0, 2.9f, 0}, {}, glm::vec3(1.f), {1.f, 0.45f, 0.6f, 1.f});
    return b.Build();
}

MeshPtr Rock(int seed) {
    MeshBuilder b;
    // The seed changes just the turns of the two lumps, not their size or place, so the same seed
    // gives the same rock again.
    b.Add(Shapes::Sphere(0.8f, 0), {0, 0.25f, 0}, {Hash(seed, 1) * 40.f, Hash(seed, 2) * 90.f, 0},
          {1.3f, 0.7f, 1.f}, kRock)
        .Add(Shapes::Sphere(0.5f, 0), {0.7f, 0.1f, 0.3f}, {0, Hash(seed, 3) * 90.f, 20}, {1.f, 0.8f, 1.f},
             glm::mix(kRock, kSandDark, 0.4f));
    return b.Build();
}

MeshPtr Hut() {
    MeshBuilder b;
    // The wall reaches from 0 to 2.2 and the roof, 1.6 high around 3.0, begins right there. The
    // door's outer side is at 1.65, slightly proud of the wall's radius of 1.6, so it is not
    // hidden inside.
    b.Add(Shapes::Cylinder(1.6f, 2.2f, 8), {0, 1.1f, 0}, {}, glm::vec3(1.f), kWall)
        .Add(Shapes::Cone(2.1f, 1.6f, 8), {0, 3.0f, 0}, {}, glm::vec3(1.f), kRoof)
        .Add(Shapes::Box({0.8f, 1.3f, 0.2f}), {0, 0.65f, 1.55f}, {}, glm::vec3(1.f), {0.45f, 0.3f, 0.22f, 1.f});
    return b.Build();
}

// The root carries the position in the world and the model below it carries the animation.
// Bobbing, lunging and falling therefore leave the root alone, and whatever follows the root does
// not shake.
Object& Character(Scene& scene, glm::vec3 pos) {
    Object& root = scene.CreateObject("Character");
    root.GetTransform().localPosition = pos;
    Object& model = scene.CreateObject("Model", &root);
    // The colour is written into the mesh itself, so each call must bring a mesh of its own; a
    // shared one would take the colour of the last part.
    auto part = [&](const char* name, MeshPtr mesh, glm::vec3 at, glm::vec4 color, Object* parent) -> Object& {
        Object& o = scene.CreateObject(name, parent);
        o.GetTransform().localPosition = at;
        mesh->SetColor(color);
        o.AddComponent<MeshRenderer>(mesh, Plain());
        return o;
    };
    part("Body", Shapes::Capsule(0.42f, 1.3f, 8), {0, 1.05f, 0}, {0.25f, 0.52f, 0.85f, 1.f}, &model);
    part("Head", Shapes::Sphere(0.38f, 1), {0, 2.0f, 0}, {1.f, 0.82f, 0.66f, 1.f}, &model);
    part("Hat", Shapes::Cone(0.55f, 0.5f, 8), {0, 2.45f, 0}, {0.95f, 0.35f, 0.25f, 1.f}, &model);
    part("EyeL", Shapes::Sphere(0.06f, 0), {-0.13f, 2.05f, 0.34f}, {0.1f, 0.1f, 0.1f, 1.f}, &model);
    part("EyeR", Shapes::Sphere(0.06f, 0), {0.13f, 2.05f, 0.34f}, {0.1f, 0.1f, 0.1f, 1.f}, &model);
    part("ArmL", Shapes::Capsule(0.12f, 0.8f, 6), {-0.55f, 1.2f, 0}, {1.f, 0.82f, 0.66f, 1.f}, &model);
    part("ArmR", Shapes::Capsule(0.12f, 0.8f, 6), {0.55f, 1.2f, 0}, {1.f, 0.82f, 0.66f, 1.f}, &model);
    part("LegL", Shapes::Capsule(0.14f, 0.6f, 6), {-0.2f, 0.3f, 0}, {0.3f, 0.25f, 0.35f, 1.f}, &model);
    part("LegR", Shapes::Capsule(0.14f, 0.6f, 6), {0.2f, 0.3f, 0}, {0.3f, 0.25f, 0.35f, 1.f}, &model);
    auto& anim = model.AddComponent<Animator>();
    anim.AddClip({.parameter = "", .motion = Motion::Bob, .speed = 0.8f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Walk, .speed = 2.f});
    // Half a cycle of phase sets the right leg against the left. The arms are paired crosswise,
    // the left arm with the right leg, and swing less than the legs.
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegL", .speed = 2.f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegR", .speed = 2.f, .phase = 0.5f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "ArmL", .amount = 0.8f, .speed = 2.f, .phase = 0.5f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "ArmR", .amount = 0.8f, .speed = 2.f});
    anim.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .duration = 0.35f});
    anim.AddClip({.parameter = "Damage", .motion = Motion::Recoil, .duration = 0.3f});
    anim.AddClip({.parameter = "Death", .motion = Motion::Fall, .duration = 0.8f, .hold = true});
    anim.AddClip({.parameter = "Spin", .motion = Motion::Spin, .duration = 1.f});
    // Starts the walk at once, although nothing here moves the root.
    anim.SetBool("Moving", true);
    return root;
}

void Fire(Scene& scene, glm::vec3 pos) {
    MeshBuilder logs;
    auto log = Shapes::Cylinder(0.12f, 1.2f, 6);
    // The 90 degree turn lays a log flat, and turns of 0, 60 and 120 degrees about the vertical
    // axis cross the three in a star.
    logs.Add(log, {0, 0.1f, 0}, {0, 0, 90}, glm::vec3(1.f), {0.5f, 0.32f, 0.2f, 1.f})
        .Add(log, {0, 0.1f, 0}, {0, 60, 90}, glm::vec3(1.f), {0.45f, 0.28f, 0.18f, 1.f})
        .Add(log, {0, 0.1f, 0}, {0, 120, 90}, glm::vec3(1.f), {0.55f, 0.35f, 0.22f, 1.f});
    Place(scene, "Logs", logs.Build(), pos);
    Object& flames = scene.CreateObject("Flames");
    flames.GetTransform().localPosition = pos + glm::vec3(0, 0.2f, 0);
    auto& ps = flames.AddComponent<ParticleSystem>();
    ps.rateOverTime = 40.f;
    ps.startLifetimeMin = 0.5f;
    ps.startLifetimeMax = 0.9f;
    ps.startSpeedMin = 1.f;
    ps.startSpeedMax = 2.f;
    ps.startSizeMin = 0.4f;
    ps.startSizeMax = 0.7f;
    ps.startColor = {1.f, 0.6f, 0.15f, 0.55f};
    ps.startColorAlt = {1.f, 0.3f, 0.05f, 0.5f};
    ps.coneAngle = 12.f;
    ps.sizeOverLifetimeEnd = 0.2f;
    // Flames add their light to what is behind them, so they grow brighter where they overlap.
    ps.blend = BlendMode::Additive;
    // Runs the flames ahead by 1 s, longer than the longest life of 0.9 s, so the fire is fully
    // alight on the first frame. At 40 a second and about 0.7 s of life, that is some 28 flames.
    ps.Simulate(1.f);

    Object& smoke = scene.CreateObject("Smoke");
    smoke.GetTransform().localPosition = pos + glm::vec3(0, 1.2f, 0);
    auto& puff = smoke.AddComponent<ParticleSystem>();
    puff.texture = Pictures::PuffSheet(32, 8);
    puff.framesOverLifetime = true;
    puff.rateOverTime = 4.f;
    puff.startLifetimeMin = puff.startLifetimeMax = 3.f;
    puff.startSpeedMin = 0.8f;
    puff.startSpeedMax = 1.2f;
    puff.startSizeMin = 0.8f;
    puff.startSizeMax = 1.2f;
    puff.sizeOverLifetimeEnd = 2.5f;
    puff.startColor = {0.85f, 0.8f, 0.75f, 0.7f};
    puff.startColorAlt = puff.startColor;
    // The puffs live exactly 3 s, so running that far ahead fills the whole column, about 12 puffs
    // at 4 a second.
    puff.Simulate(3.f);
}

}  // namespace

// The result points at objects that belong to the scene, so it is of use only while the scene
// keeps them. An extraProps of zero or less adds nothing beyond the fixed set.
DemoScene BuildDesert(Scene& scene, int extraProps) {
    DemoScene result;
    Object& env = scene.CreateObject("Environment");
    auto& settings = env.AddComponent<RenderSettings>();
    settings.fogStart = 30.f;
    settings.fogEnd = 120.f;

    // Place always adds a renderer, so the lookup cannot come back empty.
    Place(scene, "Ground", Ground(), {0, 0, 0}).GetComponent<MeshRenderer>()->castShadows = false;

    // One mesh serves all the cacti; they differ by their turn and scale.
    MeshPtr cactus = Cactus();
    const glm::vec3 cacti[] = {{-6, 0, -4}, {7, 0, -7}, {-12, 0, 6}, {6, 0, 5}, {14, 0, 2}, {-3, 0, -14}};
    for (int i = 0; i < 6; ++i) Place(scene, "Cactus", cactus, cacti[i], i * 47.f, 0.9f + Hash(i, 4) * 0.5f);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.63 radians make about one full circle, and the radius varies from 8 to
        // 20, so the rocks form a loose ring.
        float a = i * 0.63f, r = 8.f + Hash(i, 5) * 12.f;
        Place(scene, "Rock", Rock(i), {std::cos(a) * r, 0, std::sin(a) * r}, i * 31.f, 0.6f + Hash(i, 6));
    }
    MeshPtr hut = Hut();
    Place(scene, "Hut", hut, {-9, 0, -9}, 30.f);
    Place(scene, "Hut", hut, {10, 0, -12}, -20.f, 1.2f);

    for (int i = 0; i < extraProps; ++i) {
        // Spreads the props over x from -80 to 80 and z from 10 down to -140, mostly on the far
        // side as seen by the camera.
        float x = (Hash(i, 11) - 0.5f) * 160.f, z = -Hash(i, 12) * 150.f + 10.f;
        bool isCactus = Hash(i, 13) < 0.4f;
        // The props follow the dunes and sit 0.2 below the surface, so that on a slope their lower
        // edge does not hang in the air. The index modulo 16 limits the rocks to 16 shapes, though
        // each call builds a new mesh.
        Place(scene, isCactus ? "Cactus" : "Rock", isCactus ? cactus : Rock(i % 16), {x, DuneHeight(x, z) - 0.2f, z},
              Hash(i, 14) * 360.f, 0.6f + Hash(i, 15) * 0.8f);
    }

    Fire(scene, {3.f, 0.f, 1.5f});
    Object& star = scene.CreateObject("Marker");
    star.GetTransform().localPosition = {-2.5f, 3.2f, 1.f};
    auto& sprite = star.AddComponent<SpriteRenderer>();
    sprite.texture = Pictures::Star(64);
    sprite.color = {1.f, 0.85f, 0.2f, 1.f};
    sprite.size = {0.9f, 0.9f};

    result.character = &Character(scene, {0, 0, 0});

    Object& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>().clearColor = {0.6f, 0.78f, 0.95f, 1.f};
    cam.AddComponent<CameraBrain>();
    // The view is described on an object of its own, while the one with the Camera carries the
    // CameraBrain. To change the framing, change the values here, not the main camera's transform.
    Object& rig = scene.CreateObject("Follow Camera");
    auto& vcam = rig.AddComponent<VirtualCamera>();
    vcam.follow = result.character;
    vcam.lookAt = result.character;
    // Places the view 5.5 above the character and 12 towards +z, so it looks roughly along -z.
    vcam.followOffset = {0.f, 5.5f, 12.f};
    result.camera = &cam;
    return result;
}

}  // namespace demo
