/*
 * Builds the Tobbin and the camel out of simple shapes as trees of named parts, and gives an
 * animator the clips that move those parts. The part names tie the two halves together: a name
 * changed in Build must change in AddClips too. Each part's position is relative to its parent, so
 * moving a parent carries its children along. The portrait is a separate flat drawing that shares
 * only the look's colours with the model.
 */
#include "game/companions/figures.h"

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
using engine::Motion;
namespace Shapes = engine::Shapes;

using palette::kEye;
using palette::kShine;
using palette::kCheek;
// The Tobbin's face points along -z. Depths multiplied by this lie towards the face, so the eyes
// sit at z = -0.27, while the tail uses a plain positive z to come out behind.
constexpr float kFront = -1.f;

// Scales red, green and blue but leaves alpha alone, so a darker shade is no more transparent than
// its source.
glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

// A null mesh gives a bare node that only groups and moves its children. A part with a mesh gets a
// material of its own, so its tint is not shared with other parts.
engine::Object& Part(engine::Scene& scene, engine::Object& parent, const char* name, const engine::MeshPtr& mesh,
                     const glm::vec3& at, const glm::vec4& tint = glm::vec4(1.f)) {
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = at;
    if (mesh) part.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(tint));
    return part;
}
}  // namespace

// ---- Tobbin ----

engine::Object& TobbinFigure::Build(engine::Scene& scene, engine::Object& parent, const TobbinLook& look) {
    // This empty node lets two motions combine: hops move Model while bobs, lunges and spins move
    // Body beneath it.
    auto& model = Part(scene, parent, "Model", nullptr, {0, 0, 0});
    auto& body = Part(scene, model, "Body",
                      MeshBuilder()
                          .Add(Shapes::Sphere(0.42f, 1, look.body), {0, 0.45f, 0}, {}, {1, 0.95f, 1})
                          .Add(Shapes::Sphere(0.3f, 1, look.belly), {0, 0.42f, kFront * 0.18f}, {}, {1, 1, 0.7f})
                          .Add(Shapes::Cylinder(0.33f, 0.1f, 10, look.scarf), {0, 0.78f, 0})
                          .Add(Shapes::Box({0.12f, 0.3f, 0.05f}, Shade(look.scarf, 0.85f)), {0.14f, 0.62f, kFront * 0.3f},
                               {0, 0, 12})
                          .Add(Shapes::Cone(0.1f, 0.28f, 5, look.body), {0, 0.4f, 0.42f}, {-70, 0, 0})
                          .Build(),
                      {0, 0, 0});
    // The head hangs from Body, so it follows the body's bob and lunge without clips of its own,
    // and the ears follow the head in turn.
    auto& head = Part(scene, body, "Head",
                      MeshBuilder()
                          .Add(Shapes::Sphere(0.32f, 1, look.body))
                          .Add(Shapes::Sphere(0.07f, 0, kEye), {-0.11f, 0.04f, kFront * 0.27f})
                          .Add(Shapes::Sphere(0.07f, 0, kEye), {0.11f, 0.04f, kFront * 0.27f})
                          .Add(Shapes::Sphere(0.025f, 0, kShine), {-0.09f, 0.07f, kFront * 0.33f})
                          .Add(Shapes::Sphere(0.025f, 0, kShine), {0.13f, 0.07f, kFront * 0.33f})
                          .Add(Shapes::Sphere(0.05f, 0, kCheek), {-0.2f, -0.05f, kFront * 0.22f}, {}, {1, 0.6f, 0.5f})
                          .Add(Shapes::Sphere(0.05f, 0, kCheek), {0.2f, -0.05f, kFront * 0.22f}, {}, {1, 0.6f, 0.5f})
                          .Add(Shapes::Sphere(0.04f, 0, Shade(look.body, 0.7f)), {0, -0.03f, kFront * 0.31f})
                          .Build(),
                      {0, 1.05f, 0});
    // side is -1 for the left and 1 for the right, and mirrors both the x offsets and the tilts.
    for (float side : {-1.f, 1.f}) {
        auto ear = MeshBuilder()
                       .Add(Shapes::Cone(0.12f, 0.42f, 5, look.body), {0, 0.2f, 0})
                       .Add(Shapes::Cone(0.07f, 0.3f, 5, look.belly), {0, 0.16f, kFront * 0.04f})
                       .Build();
        auto& e = Part(scene, head, side < 0 ? "EarL" : "EarR", ear, {side * 0.18f, 0.22f, 0});
        // The left ear turns by +28 degrees and the right by -28, which leans both tips outwards.
        e.GetTransform().SetLocalEulerAngles({0, 0, -side * 28.f});
        // The paw hangs below its origin, so swinging or raising the part turns it about the
        // shoulder and not about its middle.
        auto paw = MeshBuilder().Add(Shapes::Capsule(0.07f, 0.3f, 6, look.body), {0, -0.12f, 0}).Build();
        auto& p = Part(scene, body, side < 0 ? "PawL" : "PawR", paw, {side * 0.4f, 0.6f, kFront * 0.05f});
        p.GetTransform().SetLocalEulerAngles({0, 0, side * 20.f});
        auto foot = MeshBuilder().Add(Shapes::Sphere(0.12f, 0, Shade(look.body, 0.85f)), {0, 0.06f, 0}, {}, {1, 0.6f, 1.4f}).Build();
        // The feet are children of Model, not Body, so they stay down while the body bobs and hops
        // above them.
        Part(scene, model, side < 0 ? "FootL" : "FootR", foot, {side * 0.18f, 0, kFront * 0.05f});
    }
    return model;
}

// Parameters are added before the clips that name them. Run is a Bool that holds while the Tobbin
// walks; the others are Triggers for single actions, which is why their clips carry a duration
// instead of a speed. The phase goes only to the clips without a parameter, so Tobbins given
// different phases do not breathe in step.
void TobbinFigure::AddClips(engine::Animator& a, float phase) {
    a.AddParameter("Run", engine::AnimatorParameterType::Bool);
    a.AddParameter("MeleeAttack", engine::AnimatorParameterType::Trigger);
    a.AddParameter("Wave", engine::AnimatorParameterType::Trigger);
    a.AddParameter("CastSpell", engine::AnimatorParameterType::Trigger);
    a.AddClip({.motion = Motion::Bob, .part = "Body", .amount = 1.4f, .speed = 0.7f, .phase = phase});
    a.AddClip({.motion = Motion::Swing, .part = "EarL", .amount = 0.12f, .speed = 0.35f, .phase = phase});
    // Half a cycle away from the left ear, so the two do not twitch together.
    a.AddClip({.motion = Motion::Swing, .part = "EarR", .amount = 0.12f, .speed = 0.35f, .phase = phase + 0.5f});
    // The bouncy walk: big hops of the whole body, feet and paws swinging in turn.
    a.AddClip({.parameter = "Run", .motion = Motion::Walk, .part = "Body", .amount = 1.6f, .speed = 2.6f});
    // The left foot swings with the right paw, and the right foot with the left paw half a cycle
    // later. The walk clips share speed 2.6; a different speed on one of them would let the limbs
    // drift out of step with the hops.
    a.AddClip({.parameter = "Run", .motion = Motion::Swing, .part = "FootL", .amount = 0.7f, .speed = 2.6f});
    a.AddClip({.parameter = "Run", .motion = Motion::Swing, .part = "FootR", .amount = 0.7f, .speed = 2.6f, .phase = 0.5f});
    a.AddClip({.parameter = "Run", .motion = Motion::Swing, .part = "PawL", .amount = 0.6f, .speed = 2.6f, .phase = 0.5f});
    a.AddClip({.parameter = "Run", .motion = Motion::Swing, .part = "PawR", .amount = 0.6f, .speed = 2.6f});
    // The strike: a lunge with the right paw raised high and brought down.
    a.AddClip({.parameter = "MeleeAttack", .motion = Motion::Lunge, .part = "Body", .amount = 1.2f, .duration = 0.35f});
    // Has the same 0.35 duration as the lunge, so the paw comes down as the body returns.
    a.AddClip({.parameter = "MeleeAttack", .motion = Motion::Raise, .part = "PawR", .amount = 1.8f, .duration = 0.35f});
    a.AddClip({.parameter = "Wave", .motion = Motion::Raise, .part = "PawL", .amount = 1.9f, .duration = 1.0f});
    // The hop lasts 0.45 against the paw's 1.0, so the Tobbin is back on the ground while still
    // waving.
    a.AddClip({.parameter = "Wave", .motion = Motion::Hop, .part = "Model", .amount = 0.3f, .duration = 0.45f});
    a.AddClip({.parameter = "CastSpell", .motion = Motion::Hop, .part = "Model", .amount = 0.5f, .duration = 0.5f});
    // The spin turns Body while the hop lifts Model, so the Tobbin turns in the air, and at 0.6
    // against 0.5 the spin ends just after landing.
    a.AddClip({.parameter = "CastSpell", .motion = Motion::Spin, .part = "Body", .duration = 0.6f});
}

// The painter captures the look by value, since it may be run after the caller's look is gone.
// Coordinates run from 0 to 1 with y growing downwards: the ear tips are at 0.06 and the scarf at
// 0.9. Later fills cover earlier ones, so the order of the calls is the layering.
engine::IconAtlas::Painter TobbinFigure::Portrait(const TobbinLook& look) {
    return [look](engine::IconCanvas& c) {
        using C = engine::IconCanvas;
        const glm::vec4 outline{0.22f, 0.13f, 0.08f, 1};
        c.FillOutlined(C::Polygon({{0.22f, 0.42f}, {0.12f, 0.06f}, {0.38f, 0.3f}}), look.body, outline);
        c.FillOutlined(C::Polygon({{0.78f, 0.42f}, {0.88f, 0.06f}, {0.62f, 0.3f}}), look.body, outline);
        c.FillOutlined(C::Ellipse({0.5f, 0.9f}, {0.36f, 0.2f}), look.scarf, outline);
        // Drawn after the ears and scarf so that the head hides their inner edges and outlines.
        c.FillOutlined(C::Circle({0.5f, 0.55f}, 0.3f), look.body, outline);
        c.Fill(C::Ellipse({0.5f, 0.66f}, {0.17f, 0.12f}), look.belly);
        for (float x : {0.4f, 0.6f}) {
            c.Fill(C::Circle({x, 0.52f}, 0.045f), kEye);
            // Both glints are shifted the same way, up and to the right, as if lit from one side;
            // mirroring them would make the eyes look crossed.
            c.Fill(C::Circle({x + 0.015f, 0.505f}, 0.014f), kShine);
            // Pushes each cheek outwards from its eye: 0.4 becomes 0.33 and 0.6 becomes 0.67. The
            // alpha of 0.8 lets some of the coat colour through.
            c.Fill(C::Ellipse({x + (x < 0.5f ? -0.07f : 0.07f), 0.62f}, {0.045f, 0.028f}), {kCheek.r, kCheek.g, kCheek.b, 0.8f});
        }
        c.Fill(C::Circle({0.5f, 0.6f}, 0.025f), Shade(look.body, 0.6f));
    };
}

// ---- camel ----

engine::Object& CamelFigure::Build(engine::Scene& scene, engine::Object& parent, const CamelLook& look) {
    auto& model = Part(scene, parent, "Model", nullptr, {0, 0, 0});
    // Coat, blanket and tassel colours go into the shapes, while look.tint goes to the material.
    // Every camel part with a mesh is given the same tint, since a part without it would stand out
    // from the rest.
    auto& body = Part(scene, model, "Body",
                      MeshBuilder()
                          .Add(Shapes::Sphere(0.55f, 1, look.coat), {0, 1.35f, 0}, {}, {0.8f, 0.62f, 1.5f})
                          .Add(Shapes::Sphere(0.36f, 1, look.coat), {0, 1.75f, 0.1f}, {}, {1.f, 0.9f, 1.2f})
                          .Add(Shapes::Box({0.95f, 0.08f, 0.9f}, look.blanket), {0, 1.62f, -0.35f})
                          .Add(Shapes::Box({0.97f, 0.04f, 0.92f}, look.tassel), {0, 1.58f, -0.35f})
                          .Add(Shapes::Sphere(0.06f, 0, look.tassel), {0.5f, 1.5f, -0.05f})
                          .Add(Shapes::Sphere(0.06f, 0, look.tassel), {-0.5f, 1.5f, -0.05f})
                          .Add(Shapes::Sphere(0.06f, 0, look.tassel), {0.5f, 1.5f, -0.7f})
                          .Add(Shapes::Sphere(0.06f, 0, look.tassel), {-0.5f, 1.5f, -0.7f})
                          .Build(),
                      {0, 0, 0}, look.tint);
    // The neck's origin is at the shoulders and the head is its child, so bending the neck for the
    // graze swings the head down with it.
    auto& neck = Part(scene, body, "Neck",
                      MeshBuilder().Add(Shapes::Cylinder(0.15f, 0.85f, 8, look.coat), {0, 0.3f, -0.12f}, {-35, 0, 0}).Build(),
                      {0, 1.45f, -0.72f}, look.tint);
    Part(scene, neck, "Head",
         MeshBuilder()
             .Add(Shapes::Box({0.28f, 0.27f, 0.48f}, look.coat), {0, 0, -0.1f}, {10, 0, 0})
             .Add(Shapes::Box({0.22f, 0.14f, 0.18f}, look.dark), {0, -0.04f, -0.34f})
             .Add(Shapes::Sphere(0.045f, 0, kEye), {-0.15f, 0.06f, -0.12f})
             .Add(Shapes::Sphere(0.045f, 0, kEye), {0.15f, 0.06f, -0.12f})
             .Add(Shapes::Cone(0.05f, 0.14f, 5, look.dark), {-0.1f, 0.18f, 0.05f})
             .Add(Shapes::Cone(0.05f, 0.14f, 5, look.dark), {0.1f, 0.18f, 0.05f})
             .Build(),
         {0, 0.72f, -0.55f}, look.tint);
    // The tail's origin is at the rump with the mesh hanging below, so a swish turns about the
    // root.
    Part(scene, body, "Tail", MeshBuilder().Add(Shapes::Capsule(0.05f, 0.45f, 5, look.dark), {0, -0.2f, 0}).Build(),
         {0, 1.45f, 0.82f}, look.tint)
        .GetTransform()
        .SetLocalEulerAngles({20, 0, 0});
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    // One mesh serves all four legs, built downwards from the hip. The hoof is centred 1.08 down
    // and is 0.08 high, so it ends 1.12 below the hip, which is just the height the legs are
    // attached at, and the camel stands on the ground.
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.09f, 1.1f, 6, look.coat), {0, -0.55f, 0})
                   .Add(Shapes::Sphere(0.1f, 0, look.dark), {0, -0.55f, 0})
                   .Add(Shapes::Cylinder(0.12f, 0.08f, 6, look.dark), {0, -1.08f, 0})
                   .Build();
    for (int i = 0; i < 4; ++i) {
        // Odd indices are right legs and the first two are front ones, so the order of the names
        // above matters: 0 gives (-0.25, -0.5) for LegFL and 3 gives (0.25, 0.5) for LegBR.
        const float x = i % 2 ? 0.25f : -0.25f;
        const float z = i < 2 ? -0.5f : 0.5f;
        Part(scene, body, legs[i], leg, {x, 1.12f, z}, look.tint);
    }
    return model;
}

void CamelFigure::AddClips(engine::Animator& a, float phase) {
    a.AddParameter("Moving", engine::AnimatorParameterType::Bool);
    // Each idle has a Bool of its own, so its clips last as long as that flag is set; whoever
    // picks a new idle has to clear the former one or both play together.
    for (const char* idle : {"Idle0", "Idle1", "Idle2", "Idle3"}) a.AddParameter(idle, engine::AnimatorParameterType::Bool);
    a.AddClip({.motion = Motion::Bob, .part = "Body", .amount = 0.6f, .speed = 0.3f, .phase = phase});
    a.AddClip({.parameter = "Moving", .motion = Motion::Walk, .part = "Body", .amount = 0.5f, .speed = 1.2f});
    // Legs move in diagonal pairs: front left with back right, then front right with back left
    // half a cycle later. The four share the body's speed of 1.2 so that steps and sway stay
    // together.
    a.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegFL", .amount = 0.5f, .speed = 1.2f});
    a.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegBR", .amount = 0.5f, .speed = 1.2f});
    a.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegFR", .amount = 0.5f, .speed = 1.2f, .phase = 0.5f});
    a.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegBL", .amount = 0.5f, .speed = 1.2f, .phase = 0.5f});
    // The slow breath: a deeper heave and a gentle nod.
    a.AddClip({.parameter = "Idle0", .motion = Motion::Bob, .part = "Body", .amount = 1.2f, .speed = 0.25f});
    // Runs at the same 0.25 as the heave, so there is one nod to each breath.
    a.AddClip({.parameter = "Idle0", .motion = Motion::Swing, .part = "Neck", .amount = 0.06f, .speed = 0.25f});
    // The graze: neck down to the sand, head nibbling.
    a.AddClip({.parameter = "Idle1", .motion = Motion::Pose, .part = "Neck", .amount = 0.55f});
    // The head swings within the lowered neck's space, so the nibbling happens down at the sand
    // without disturbing the neck's pose.
    a.AddClip({.parameter = "Idle1", .motion = Motion::Swing, .part = "Head", .amount = 0.15f, .speed = 1.5f});
    // Chewing with a swishing tail.
    a.AddClip({.parameter = "Idle2", .motion = Motion::Swing, .part = "Head", .amount = 0.08f, .speed = 2.2f});
    // At 1.1 against the head's 2.2, the tail makes one swish for every two chews.
    a.AddClip({.parameter = "Idle2", .motion = Motion::Swing, .part = "Tail", .amount = 0.6f, .speed = 1.1f});
    // A look around: the neck raised and turning slowly from side to side.
    a.AddClip({.parameter = "Idle3", .motion = Motion::Pose, .part = "Neck", .amount = -0.15f});
    // Runs on the same part as the pose above, whose negative amount lifts the neck where the
    // graze's positive 0.55 lowers it.
    a.AddClip({.parameter = "Idle3", .motion = Motion::Walk, .part = "Neck", .amount = 0.9f, .speed = 0.2f});
}

}  // namespace quorrin
