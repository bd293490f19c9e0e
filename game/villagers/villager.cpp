/*
 * Builds a villager's looks twice from the same description, once as a low-poly figure and once as
 * a flat portrait, and gives the figure its movement. The figure is a body mesh with the head and
 * arms as child objects, so they can move on their own. Animation clips find these parts by name,
 * so the names used in building and in the clips must stay the same. The kinds of headwear, prop
 * and idle are plain strings compared in several places; a new kind needs its check, its shapes
 * and its portrait or clip changed together.
 */
#include "game/villagers/villager.h"

#include <algorithm>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
namespace Shapes = engine::Shapes;

using palette::kEye;
using palette::kCheek;
using palette::kWood;
using palette::kStraw;
using palette::kClay;
const glm::vec4 kFez{0.72f, 0.18f, 0.16f, 1};

// Scales the colour and leaves alpha alone, so a darker shade stays as opaque as its source.
glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

// The figure's proportions, before its look's height and width.
constexpr float kHeadY = 1.62f;
constexpr float kHeadRadius = 0.27f;
constexpr float kShoulderY = 1.28f;
// The face looks along -z, the object's forward.
constexpr float kFront = -1.f;

// The material is plain white because the colours are already given to the shapes in the mesh. The
// position is relative to the parent.
engine::Object& Part(engine::Scene& scene, engine::Object& parent, const char* name, const engine::MeshPtr& mesh,
                     const glm::vec3& at) {
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = at;
    part.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(glm::vec4(1.f)));
    return part;
}

engine::MeshPtr Body(const VillagerLook& look) {
    MeshBuilder b;
    // The cone is 1.5 tall and centred at 0.75, so it stands on y 0. The other shapes that touch
    // the ground are placed by half their height in the same way.
    b.Add(Shapes::Cone(0.48f, 1.5f, 9, look.robe), {0, 0.75f, 0});
    b.Add(Shapes::Sphere(0.3f, 1, look.robe), {0, 1.22f, 0}, {0, 0, 0}, {1.15f, 0.8f, 0.95f});
    b.Add(Shapes::Cylinder(0.245f, 0.09f, 9, look.accent), {0, 0.86f, 0});
    b.Add(Shapes::Cylinder(0.5f, 0.08f, 9, Shade(look.robe, 0.85f)), {0, 0.04f, 0});
    // The tilt lays the apron roughly along the robe, whose side leans by atan(0.48 / 1.5), about
    // 18 degrees.
    if (look.prop == "apron") b.Add(Shapes::Box({0.36f, 0.62f, 0.05f}, look.accent), {0, 0.55f, kFront * 0.3f}, {-16, 0, 0});
    if (look.prop == "staff") {
        b.Add(Shapes::Cylinder(0.045f, 2.0f, 6, kWood), {0.5f, 1.0f, kFront * 0.12f});
        b.Add(Shapes::Sphere(0.08f, 0, Shade(kWood, 0.8f)), {0.5f, 2.02f, kFront * 0.12f});
    }
    if (look.prop == "jar") {
        b.Add(Shapes::Sphere(0.22f, 1, kClay), {-0.55f, 0.22f, kFront * 0.1f});
        b.Add(Shapes::Cylinder(0.1f, 0.14f, 8, Shade(kClay, 0.9f)), {-0.55f, 0.46f, kFront * 0.1f});
    }
    return b.Build();
}

// Positions here are relative to the head's centre, since these shapes are baked into the head
// mesh and move with it.
void AddHeadwear(MeshBuilder& b, const VillagerLook& look) {
    const float top = kHeadRadius;
    if (look.headwear == "scarf") {
        b.Add(Shapes::Sphere(0.3f, 1, look.accent), {0, 0.07f, 0.06f}, {0, 0, 0}, {1.05f, 1.f, 1.f});
        b.Add(Shapes::Box({0.16f, 0.4f, 0.06f}, Shade(look.accent, 0.85f)), {0.08f, -0.22f, 0.26f}, {-8, 0, 10});
    } else if (look.headwear == "turban") {
        b.Add(Shapes::Cylinder(0.29f, 0.2f, 10, look.accent), {0, top * 0.7f, 0.02f});
        b.Add(Shapes::Sphere(0.24f, 1, Shade(look.accent, 0.9f)), {0, top * 0.95f, 0.02f}, {0, 0, 0}, {1, 0.7f, 1});
        b.Add(Shapes::Sphere(0.05f, 0, kStraw), {0, top * 0.7f, kFront * 0.29f});
    } else if (look.headwear == "straw") {
        b.Add(Shapes::Cylinder(0.58f, 0.05f, 12, kStraw), {0, top * 0.72f, 0});
        // The crown is raised by 0.17, half its height, so its base rests at the level of the
        // brim.
        b.Add(Shapes::Cone(0.3f, 0.34f, 10, Shade(kStraw, 0.92f)), {0, top * 0.72f + 0.17f, 0});
        b.Add(Shapes::Cylinder(0.3f, 0.06f, 10, look.accent), {0, top * 0.72f + 0.05f, 0});
    } else if (look.headwear == "fez") {
        b.Add(Shapes::Sphere(0.285f, 1, look.hair), {0, 0.05f, 0.04f});
        b.Add(Shapes::Cylinder(0.16f, 0.22f, 8, kFez), {0, top + 0.06f, 0.02f});
        b.Add(Shapes::Sphere(0.045f, 0, look.accent), {0.12f, top + 0.02f, 0.1f});
    } else {
        // Both "none" and any unknown kind end here with bare hair. The cap is larger than the
        // head but set back: its front reaches z -0.24 while the head reaches -0.27, so the face
        // stays clear.
        b.Add(Shapes::Sphere(0.285f, 1, look.hair), {0, 0.05f, 0.045f});
    }
}

engine::MeshPtr Head(const VillagerLook& look) {
    MeshBuilder b;
    b.Add(Shapes::Sphere(kHeadRadius, 1, look.skin));
    for (float side : {-1.f, 1.f}) {
        b.Add(Shapes::Sphere(0.045f, 0, kEye), {side * 0.095f, 0.04f, kFront * 0.235f});
        b.Add(Shapes::Sphere(0.045f, 0, kCheek), {side * 0.16f, -0.05f, kFront * 0.2f}, {0, 0, 0}, {1, 0.6f, 0.5f});
    }
    b.Add(Shapes::Sphere(0.045f, 0, Shade(look.skin, 0.92f)), {0, -0.01f, kFront * 0.27f});
    b.Add(Shapes::Box({0.1f, 0.025f, 0.03f}, kEye), {0, -0.1f, kFront * 0.245f});
    // Turned upside down, the cone hangs with its point below the chin.
    if (look.beard) b.Add(Shapes::Cone(0.17f, 0.36f, 8, look.hair), {0, -0.27f, kFront * 0.13f}, {180, 0, 0});
    AddHeadwear(b, look);
    // The basket belongs to the head mesh, unlike the other props, so it nods along with the head.
    // It is added whatever the headwear is.
    if (look.prop == "basket") {
        b.Add(Shapes::Cylinder(0.24f, 0.16f, 10, kStraw), {0, kHeadRadius + 0.12f, 0});
        for (float x : {-0.1f, 0.05f, 0.14f})
            b.Add(Shapes::Sphere(0.06f, 0, {0.62f, 0.3f, 0.14f, 1}), {x, kHeadRadius + 0.22f, x * 0.4f});
    }
    return b.Build();
}

// The shapes hang below the mesh's origin, which is placed at the shoulder, so turning the part
// swings the arm from there.
engine::MeshPtr Arm(const VillagerLook& look) {
    MeshBuilder b;
    b.Add(Shapes::Capsule(0.085f, 0.6f, 6, look.robe), {0, -0.26f, 0});
    b.Add(Shapes::Sphere(0.085f, 0, look.skin), {0, -0.56f, 0});
    return b.Build();
}
}  // namespace

// The match is exact, including case. A kind added here without a branch in the drawing code would
// show as plain hair on the figure.
bool VillagerLook::KnownHeadwear(const std::string& kind) {
    return kind == "scarf" || kind == "turban" || kind == "straw" || kind == "fez" || kind == "none";
}

bool VillagerLook::KnownProp(const std::string& kind) {
    return kind == "staff" || kind == "apron" || kind == "basket" || kind == "jar" || kind == "none";
}

// "breathe" has no clip of its own; it is the bob that every idle shares.
bool VillagerData::KnownIdle(const std::string& idle) {
    return idle == "breathe" || idle == "nod" || idle == "sway" || idle == "knead" || idle == "hop";
}

engine::Object& VillagerFigure::Build(engine::Scene& scene, engine::Object& parent, const VillagerLook& look) {
    auto& model = Part(scene, parent, "Model", Body(look), {0, 0, 0});
    // Scaling the model also scales the head and arms beneath it, so their offsets are given in
    // unscaled units. With a height of 1 the head's centre ends up at 1.62 * 1.2, about 1.94.
    model.GetTransform().localScale = glm::vec3(look.width, look.height, look.width) * Scale;
    Part(scene, model, "Head", Head(look), {0, kHeadY, 0});
    // Side -1 is the left arm and 1 the right; the same sign mirrors the offset and the tilt.
    for (float side : {-1.f, 1.f}) {
        auto& arm = Part(scene, model, side < 0 ? "ArmL" : "ArmR", Arm(look), {side * 0.33f, kShoulderY, 0});
        arm.GetTransform().SetLocalEulerAngles({0, 0, side * 8.f});
    }
    return model;
}

// ---- portrait ----

engine::IconAtlas::Painter VillagerFigure::Portrait(const VillagerLook& look) {
    // The look is captured by value because the painter runs later, when the caller's look may be
    // gone. Shapes are painted from back to front, with y growing downwards, so the order of the
    // fills decides what covers what.
    return [look](engine::IconCanvas& c) {
        using C = engine::IconCanvas;
        const glm::vec4 outline{0.22f, 0.13f, 0.08f, 1};
        // Everything stays inside the round frame of the dialogue box.
        const auto frame = C::Circle({0.5f, 0.5f}, 0.49f);
        c.Fill(C::Intersect(C::Ellipse({0.5f, 1.02f}, {0.42f, 0.3f}), frame), outline);
        // The robe repeats the dark shape below it with every radius 0.03 smaller, which leaves an
        // outline around the shoulders.
        c.Fill(C::Intersect(C::Ellipse({0.5f, 1.02f}, {0.39f, 0.27f}), C::Circle({0.5f, 0.5f}, 0.46f)), look.robe);
        c.Fill(C::Box({0.5f, 0.77f}, {0.08f, 0.06f}), Shade(look.skin, 0.9f));
        // Scarf and hair go down before the face, which then covers their middle. Of the scarf's
        // 0.35 radius, the face's 0.25 leaves a band around it.
        if (look.headwear == "scarf") c.FillOutlined(C::Circle({0.5f, 0.45f}, 0.35f), look.accent, outline);
        if (look.headwear == "none" || look.headwear == "fez") c.FillOutlined(C::Circle({0.5f, 0.45f}, 0.3f), look.hair, outline);
        c.FillOutlined(C::Circle({0.5f, 0.52f}, 0.25f), look.skin, outline);
        for (float x : {0.41f, 0.59f}) {
            c.Fill(C::Ellipse({x, 0.5f}, {0.028f, 0.04f}), kEye);
            // Each cheek is moved outwards from its eye: 0.41 becomes 0.37 and 0.59 becomes 0.63.
            c.Fill(C::Ellipse({x + (x < 0.5f ? -0.04f : 0.04f), 0.6f}, {0.045f, 0.028f}), {kCheek.r, kCheek.g, kCheek.b, 0.7f});
        }
        if (look.beard)
            c.FillOutlined(C::Intersect(C::Ellipse({0.5f, 0.76f}, {0.21f, 0.16f}), C::Box({0.5f, 0.9f}, {0.3f, 0.19f})),
                           look.hair, outline);
        // The smile is what remains of one circle after a higher one is cut away. In the middle
        // that is a sliver from y 0.645 to 0.68, and the box trims its ends.
        auto smile = C::Subtract(C::Circle({0.5f, 0.6f}, 0.08f), C::Circle({0.5f, 0.56f}, 0.085f));
        c.Fill(C::Intersect(smile, C::Box({0.5f, 0.68f}, {0.1f, 0.06f})), kEye);
        // These hats come after the face so that they overlap the forehead. The fez also relies on
        // the hair painted earlier.
        if (look.headwear == "turban") {
            c.FillOutlined(C::Ellipse({0.5f, 0.3f}, {0.3f, 0.15f}), look.accent, outline);
            c.FillOutlined(C::Circle({0.5f, 0.36f}, 0.04f), kStraw, outline);
        } else if (look.headwear == "straw") {
            // The crown is painted first so that the brim covers its lower edge.
            c.FillOutlined(C::Box({0.5f, 0.2f}, {0.17f, 0.1f}, 0.05f), Shade(kStraw, 0.92f), outline);
            c.FillOutlined(C::Ellipse({0.5f, 0.3f}, {0.46f, 0.07f}), kStraw, outline);
        } else if (look.headwear == "fez") {
            c.FillOutlined(C::Polygon({{0.38f, 0.3f}, {0.62f, 0.3f}, {0.58f, 0.1f}, {0.42f, 0.1f}}), kFez, outline);
            c.Stroke(C::Segment({0.58f, 0.12f}, {0.68f, 0.26f}, 0.f), 0.025f, look.accent);
        }
        if (look.prop == "basket") c.FillOutlined(C::Box({0.5f, 0.16f}, {0.2f, 0.07f}, 0.03f), kStraw, outline);
    };
}

// ---- animation ----

void VillagerAnimation::AddClips(engine::Animator& animator, const std::string& idle, float phase) {
    using engine::Motion;
    animator.AddParameter(Wave, engine::AnimatorParameterType::Trigger);
    animator.AddParameter(Spin, engine::AnimatorParameterType::Trigger);
    animator.AddParameter(Idle, engine::AnimatorParameterType::Trigger);
    // This clip names no trigger and is added for every idle; the flavours below come on top of
    // it.
    animator.AddClip({.motion = Motion::Bob, .part = "Model", .amount = 1.2f, .speed = 0.45f, .phase = phase});
    if (idle == "nod") animator.AddClip({.motion = Motion::Swing, .part = "Head", .amount = 0.12f, .speed = 0.3f, .phase = phase});
    if (idle == "sway") animator.AddClip({.motion = Motion::Walk, .part = "Model", .amount = 0.25f, .speed = 0.5f, .phase = phase});
    if (idle == "knead") {
        animator.AddClip({.motion = Motion::Swing, .part = "ArmL", .amount = 0.7f, .speed = 1.2f, .phase = phase});
        // The 0.5 offset keeps the two arms from moving together.
        animator.AddClip({.motion = Motion::Swing, .part = "ArmR", .amount = 0.7f, .speed = 1.2f, .phase = phase + 0.5f});
    }
    // Unlike the other idles, the hop plays only when its trigger is set, which Update does at
    // random intervals.
    if (idle == "hop") animator.AddClip({.parameter = Idle, .motion = Motion::Hop, .part = "Model", .amount = 0.45f, .duration = 0.45f});
    // One wave trigger starts both this hop and the raised arm; the hop ends after 0.5 while the
    // arm takes 1.2.
    animator.AddClip({.parameter = Wave, .motion = Motion::Hop, .part = "Model", .amount = 0.35f, .duration = 0.5f});
    animator.AddClip({.parameter = Wave, .motion = Motion::Raise, .part = "ArmR", .amount = 1.6f, .duration = 1.2f});
    animator.AddClip({.parameter = Spin, .motion = Motion::Spin, .part = "Model", .duration = 0.9f});
}

// The first delay is random so that hopping villagers do not start together. Without it the timer
// would be 0 and the first update would hop at once.
void VillagerAnimation::Start() { nextIdle_ = GetScene().GetRandom().Range(1.5f, 4.f); }

void VillagerAnimation::Update() {
    if (idle_ != "hop") return;
    nextIdle_ -= GetScene().Time().game.deltaTime;
    if (nextIdle_ > 0) return;
    // The timer is reset before the animator is looked up, so a missing animator only skips this
    // hop. Time past zero is dropped, not taken off the next wait.
    nextIdle_ = GetScene().GetRandom().Range(2.5f, 4.5f);
    if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetTrigger(Idle);
}

}  // namespace quorrin
