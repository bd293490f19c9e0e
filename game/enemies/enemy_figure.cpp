/*
 * Builds creatures out of simple shapes and gives them the clips that move them. Build creates a
 * Model object scaled to the kind, a Figure under it and an animator, then picks one builder and
 * one clip set by the kind's figure. The two are tied together by part names alone, so a renamed
 * part needs the same change in its clips. Creatures face negative z, with y up and their left at
 * negative x. Parts with a mesh also register their renderers, which the caller gets back along
 * with the model.
 */
#include "game/enemies/enemy_figure.h"

#include <memory>

#include <glm/common.hpp>

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/effects/animation_effects.h"

namespace quorrin {

namespace {

using engine::MeshBuilder;
using engine::Motion;
using engine::MotionClip;
namespace Shapes = engine::Shapes;

// Scales the colour but not the alpha; a factor above 1 lightens, as the goblin's club does with
// 1.15.
glm::vec4 Shade(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }

// Creates parts for one figure and records their renderers in the Built it refers to, so it must
// not outlive that object. Parts without a material of their own share `painted`, which is plain
// white, since the colours go into the shapes.
struct Maker {
    engine::Scene& scene;
    EnemyFigure::Built& built;
    engine::MaterialPtr painted = std::make_shared<engine::Material>(glm::vec4(1.f));

    engine::Object& Part(engine::Object& parent, const char* name, glm::vec3 at, const engine::MeshPtr& mesh = nullptr,
                         engine::MaterialPtr material = nullptr) {
        auto& part = scene.CreateObject(name, &parent);
        part.GetTransform().localPosition = at;
        // A part without a mesh is a bare pivot, such as Figure, and adds no renderer to the list.
        if (mesh) built.renderers.push_back(&part.AddComponent<engine::MeshRenderer>(mesh, material ? material : painted));
        return part;
    }
    static engine::MaterialPtr Glow(glm::vec4 colour) {
        auto m = std::make_shared<engine::Material>(colour);
        m->emission = glm::vec4(glm::vec3(colour) * 0.9f, 0);
        return m;
    }
};

// Clips that the figures have in common, so each builder must supply a part called Body; Figure
// comes from Build. The bob names no parameter and so waits for no flag or trigger. The fall takes
// 0.6 seconds and is held, which fits inside the one second that EnemyCombat waits before it
// shrinks the model.
void CommonClips(engine::Animator& anim) {
    anim.AddClip({.motion = Motion::Bob, .part = "Body", .amount = 0.8f, .speed = 0.6f});
    anim.AddClip({.parameter = "GetHit", .motion = Motion::Recoil, .part = "Figure", .amount = 1.f, .duration = 0.3f});
    anim.AddClip({.parameter = "Die", .motion = Motion::Fall, .part = "Figure", .amount = 1.f, .duration = 0.6f, .hold = true});
}

// ---- sand scorpion: a flat armoured body, snapping claws and a curled sting ----
void Scorpion(Maker& m, engine::Object& figure, const EnemyKind& k) {
    const glm::vec4 shell = k.colour, dark = Shade(k.colour, 0.72f), sting = k.accent;
    // Legs, claws and tail hang from this body, so they ride along with its bob, unlike the
    // humanoids' legs, which hang from the figure.
    auto& body = m.Part(figure, "Body", {0, 0.36f, 0},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.5f, 1, shell), {0, 0, 0}, {}, {1.15f, 0.55f, 1.5f})
                            .Add(Shapes::Sphere(0.3f, 1, dark), {0, 0.02f, -0.62f}, {}, {1.2f, 0.6f, 0.9f})
                            .Add(Shapes::Box({0.9f, 0.06f, 0.12f}, dark), {0, 0.25f, -0.15f})
                            .Add(Shapes::Box({0.9f, 0.06f, 0.12f}, dark), {0, 0.24f, 0.15f})
                            .Add(Shapes::Sphere(0.07f, 0, {0.1f, 0.05f, 0.03f, 1}), {-0.12f, 0.14f, -0.85f})
                            .Add(Shapes::Sphere(0.07f, 0, {0.1f, 0.05f, 0.03f, 1}), {0.12f, 0.14f, -0.85f})
                            .Build());
    // Drawn reaching out to the right and drooping by 30 degrees, so one mesh serves both sides
    // once it is turned.
    auto leg = MeshBuilder().Add(Shapes::Box({0.55f, 0.07f, 0.08f}, dark), {0.25f, -0.12f, 0}, {0, 0, -30}).Build();
    const char* legs[] = {"LegL0", "LegR0", "LegL1", "LegR1", "LegL2", "LegR2"};
    for (int i = 0; i < 6; ++i) {
        // Odd indices are right legs and i / 2 is the row: i = 3 gives LegR1 at x 0.45 and z -0.35
        // + 0.35 * 1 = 0. Left legs are turned half round so that they reach outwards too.
        const bool right = i % 2;
        auto& l = m.Part(body, legs[i], {right ? 0.45f : -0.45f, -0.05f, -0.35f + 0.35f * (i / 2)}, leg);
        l.GetTransform().SetLocalEulerAngles({0, right ? 0.f : 180.f, 0});
    }
    auto claw = MeshBuilder()
                    .Add(Shapes::Box({0.12f, 0.1f, 0.45f}, shell), {0, 0, -0.22f})
                    .Add(Shapes::Sphere(0.16f, 1, sting), {0, 0, -0.5f}, {}, {1.f, 0.7f, 1.2f})
                    .Add(Shapes::Cone(0.07f, 0.28f, 5, dark), {-0.07f, 0, -0.68f}, {-90, 0, 0})
                    .Add(Shapes::Cone(0.07f, 0.28f, 5, dark), {0.07f, 0, -0.68f}, {-90, 0, 0})
                    .Build();
    m.Part(body, "ArmL", {-0.32f, 0.02f, -0.72f}, claw).GetTransform().SetLocalEulerAngles({0, 20, 0});
    m.Part(body, "ArmR", {0.32f, 0.02f, -0.72f}, claw).GetTransform().SetLocalEulerAngles({0, -20, 0});
    // The segments climb backwards to z 0.33, then come forward again over the back while
    // shrinking from 0.2 to 0.14, and the cone points forward and down.
    auto tail = MeshBuilder()
                    .Add(Shapes::Sphere(0.2f, 1, shell), {0, 0.05f, 0.15f})
                    .Add(Shapes::Sphere(0.18f, 1, dark), {0, 0.3f, 0.3f})
                    .Add(Shapes::Sphere(0.16f, 1, shell), {0, 0.58f, 0.33f})
                    .Add(Shapes::Sphere(0.15f, 1, dark), {0, 0.82f, 0.2f})
                    .Add(Shapes::Sphere(0.14f, 1, sting), {0, 0.92f, 0.0f})
                    .Add(Shapes::Cone(0.07f, 0.3f, 6, {0.2f, 0.1f, 0.05f, 1}), {0, 0.86f, -0.18f}, {-120, 0, 0})
                    .Build();
    m.Part(body, "Tail", {0, 0.1f, 0.65f}, tail);
}

void ScorpionClips(engine::Animator& a) {
    const char* legs[] = {"LegL0", "LegR0", "LegL1", "LegR1", "LegL2", "LegR2"};
    a.AddClip({.parameter = "Walking", .motion = Motion::Walk, .part = "Figure", .amount = 0.3f, .speed = 4.f});
    // Neighbouring legs swing half a cycle apart, both across and along the body. L0, R1 and L2
    // get phase 0 and R0, L1 and R2 get 0.5, so the legs move in two groups of three; for i = 3
    // the test is 1 ^ 1 = 0, giving phase 0.
    for (int i = 0; i < 6; ++i)
        a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = legs[i], .amount = 0.6f, .speed = 3.f,
                   .phase = (i % 2) ^ ((i / 2) % 2) ? 0.5f : 0.f});
    a.AddClip({.parameter = "Aggressive", .motion = Motion::Swing, .part = "Tail", .amount = 0.25f, .speed = 1.6f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "Tail", .amount = -0.45f, .duration = 0.35f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.5f, .duration = 0.35f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmL", .amount = 0.3f, .duration = 0.3f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = 0.3f, .duration = 0.3f});
}

// ---- humanoids: the mummy and the skeleton archer ----
void Legs(Maker& m, engine::Object& figure, const engine::MeshPtr& leg, float hip, float apart) {
    // Both legs hang from the figure, so the body's bob leaves the feet alone. The mesh must hang
    // down from its origin by about `hip` for the feet to meet the ground: the archer's foot
    // reaches 0.6 + 0.04 = 0.64 below a hip of 0.64.
    m.Part(figure, "LegL", {-apart, hip, 0}, leg);
    m.Part(figure, "LegR", {apart, hip, 0}, leg);
}

void Mummy(Maker& m, engine::Object& figure, const EnemyKind& k) {
    // The accent colour changes its role from builder to builder: the eyes here, the sting and
    // claws of the scorpion, the rags of the archer and goblin, the jackal's back, ears and tail.
    const glm::vec4 linen = k.colour, band = Shade(k.colour, 0.8f), eyes = k.accent;
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.13f, 0.6f, 8, linen), {0, -0.3f, 0})
                   .Add(Shapes::Cylinder(0.14f, 0.07f, 8, band), {0, -0.2f, 0}, {0, 0, 8})
                   .Add(Shapes::Cylinder(0.14f, 0.07f, 8, band), {0, -0.45f, 0}, {0, 0, -8})
                   .Build();
    Legs(m, figure, leg, 0.62f, 0.17f);
    MeshBuilder torso;
    torso.Add(Shapes::Cylinder(0.38f, 0.8f, 10, linen), {0, 0.4f, 0});
    // Five wrappings at heights 0.1, 0.26, 0.42, 0.58 and 0.74 on a torso 0.8 high. Their radius
    // of 0.395 against 0.38 makes them stand out from the linen, and the tilt changes sign from
    // one band to the next.
    for (int i = 0; i < 5; ++i)
        torso.Add(Shapes::Cylinder(0.395f, 0.07f, 10, band), {0, 0.1f + 0.16f * i, 0}, {i % 2 ? 7.f : -7.f, 0, i % 2 ? 5.f : -6.f});
    torso.Add(Shapes::Box({0.2f, 0.5f, 0.04f}, band), {0.18f, 0.35f, -0.37f}, {0, 0, 25});
    auto& body = m.Part(figure, "Body", {0, 0.6f, 0}, torso.Build());
    auto& head = m.Part(body, "Head", {0, 1.08f, 0},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.33f, 1, linen))
                            .Add(Shapes::Cylinder(0.34f, 0.07f, 10, band), {0, 0.12f, 0}, {10, 0, 6})
                            .Add(Shapes::Cylinder(0.34f, 0.07f, 10, band), {0, -0.14f, 0}, {-8, 0, -5})
                            .Add(Shapes::Box({0.5f, 0.1f, 0.06f}, {0.25f, 0.15f, 0.08f, 1}), {0, 0.02f, -0.3f})
                            .Build());
    // One glow for both eyes. The spheres are white so that the colour comes from this material,
    // and they are registered like the painted parts, so a flash over the whole list covers them
    // and has to give them back their own material.
    auto glow = Maker::Glow(eyes);
    m.Part(head, "EyeL", {-0.11f, 0.02f, -0.33f}, Shapes::Sphere(0.055f, 0, glm::vec4(1.f)), glow);
    m.Part(head, "EyeR", {0.11f, 0.02f, -0.33f}, Shapes::Sphere(0.055f, 0, glm::vec4(1.f)), glow);
    auto arm = MeshBuilder()
                   .Add(Shapes::Cylinder(0.11f, 0.62f, 8, linen), {0, -0.3f, 0})
                   .Add(Shapes::Cylinder(0.12f, 0.06f, 8, band), {0, -0.2f, 0}, {0, 0, 10})
                   .Add(Shapes::Box({0.06f, 0.3f, 0.03f}, band), {0.05f, -0.7f, 0.02f}, {0, 0, 12})
                   .Build();
    // Arms out in front: the mummy's shuffle.
    m.Part(body, "ArmL", {-0.47f, 0.72f, 0}, arm).GetTransform().SetLocalEulerAngles({80, 0, 0});
    // The arm mesh hangs down, so 80 degrees about x lifts it to 10 below level in front, and 76
    // leaves this one 4 degrees lower.
    m.Part(body, "ArmR", {0.47f, 0.72f, 0}, arm).GetTransform().SetLocalEulerAngles({76, 0, 0});
}

void SkeletonArcher(Maker& m, engine::Object& figure, const EnemyKind& k) {
    const glm::vec4 bone = k.colour, shade = Shade(k.colour, 0.75f), rag = k.accent, wood{0.5f, 0.3f, 0.16f, 1};
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.06f, 0.6f, 6, bone), {0, -0.3f, 0})
                   .Add(Shapes::Sphere(0.09f, 0, shade), {0, -0.3f, 0})
                   .Add(Shapes::Box({0.16f, 0.08f, 0.26f}, shade), {0, -0.6f, -0.05f})
                   .Build();
    Legs(m, figure, leg, 0.64f, 0.14f);
    MeshBuilder torso;
    torso.Add(Shapes::Cylinder(0.06f, 0.7f, 6, shade), {0, 0.35f, 0.06f});
    torso.Add(Shapes::Box({0.42f, 0.1f, 0.18f}, bone), {0, 0.03f, 0});
    // The ribs bulge in the middle: the distance of i from 1.5 gives radii 0.19, 0.21, 0.21 and
    // 0.19. The depth scale of 0.7 flattens the cage from front to back.
    for (int i = 0; i < 4; ++i)
        torso.Add(Shapes::Cylinder(0.22f - 0.02f * std::abs(i - 1.5f), 0.05f, 10, bone), {0, 0.3f + 0.11f * i, 0}, {}, {1, 1, 0.7f});
    torso.Add(Shapes::Box({0.6f, 0.08f, 0.16f}, bone), {0, 0.75f, 0});
    torso.Add(Shapes::Box({0.62f, 0.22f, 0.24f}, rag), {0, 0.72f, 0.02f}, {0, 0, -6});
    torso.Add(Shapes::Box({0.24f, 0.45f, 0.05f}, rag), {-0.1f, 0.45f, 0.14f}, {6, 0, 8});
    auto& body = m.Part(figure, "Body", {0, 0.62f, 0}, torso.Build());
    auto& head = m.Part(body, "Head", {0, 1.03f, 0},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.27f, 1, bone), {0, 0.02f, 0})
                            .Add(Shapes::Box({0.3f, 0.14f, 0.22f}, bone), {0, -0.18f, -0.06f})
                            .Add(Shapes::Sphere(0.075f, 0, {0.12f, 0.06f, 0.04f, 1}), {-0.1f, 0.02f, -0.23f})
                            .Add(Shapes::Sphere(0.075f, 0, {0.12f, 0.06f, 0.04f, 1}), {0.1f, 0.02f, -0.23f})
                            .Add(Shapes::Cone(0.3f, 0.3f, 8, rag), {0, 0.2f, 0.04f}, {-12, 0, 0})
                            .Build());
    auto glow = Maker::Glow({0.55f, 0.95f, 1.f, 1});
    m.Part(head, "EyeL", {-0.1f, 0.02f, -0.25f}, Shapes::Sphere(0.035f, 0, glm::vec4(1.f)), glow);
    m.Part(head, "EyeR", {0.1f, 0.02f, -0.25f}, Shapes::Sphere(0.035f, 0, glm::vec4(1.f)), glow);
    auto arm = MeshBuilder()
                   .Add(Shapes::Cylinder(0.05f, 0.6f, 6, bone), {0, -0.3f, 0})
                   .Add(Shapes::Sphere(0.075f, 0, shade), {0, -0.62f, 0})
                   .Build();
    auto& armL = m.Part(body, "ArmL", {-0.34f, 0.74f, 0}, arm);
    armL.GetTransform().SetLocalEulerAngles({55, 0, -8});
    m.Part(body, "ArmR", {0.34f, 0.74f, 0}, arm).GetTransform().SetLocalEulerAngles({20, 0, 10});
    MeshBuilder bow;
    for (int i = -3; i <= 3; ++i)
        bow.Add(Shapes::Box({0.06f, 0.2f, 0.06f}, wood), {0, 0.17f * i, 0.04f * std::abs(i) * std::abs(i) * 0.35f}, {-9.f * i, 0, 0});
    bow.Add(Shapes::Cylinder(0.01f, 1.15f, 4, {0.95f, 0.9f, 0.8f, 1}), {0, 0, 0.32f});
    // The bow sits at the hand, 0.62 down the arm, and its -55 cancels the arm's forward turn of
    // 55 so that it stands nearly upright.
    m.Part(armL, "Bow", {0, -0.62f, 0}, bow.Build()).GetTransform().SetLocalEulerAngles({-55, 0, 0});
}

void HumanoidClips(engine::Animator& a, bool shuffle) {
    // The walk clip runs at twice the leg rate, 2.2 against 1.1 for the mummy, so the whole figure
    // goes through two walk cycles during one full swing of a leg, one for each step.
    const float cadence = shuffle ? 1.1f : 1.6f;
    a.AddClip({.parameter = "Walking", .motion = Motion::Walk, .part = "Figure", .amount = shuffle ? 0.5f : 0.7f, .speed = 2 * cadence});
    a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = "LegL", .amount = shuffle ? 0.8f : 1.2f, .speed = cadence});
    a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = "LegR", .amount = shuffle ? 0.8f : 1.2f, .speed = cadence, .phase = 0.5f});
    // The shuffling figure moves both arms when aggressive or striking, and lunges. The archer has
    // no aggressive clip; its walk swings the right arm in step with the left leg and gives the
    // bow arm no swing, and its shot recoils the body instead of lunging.
    if (shuffle) {
        a.AddClip({.parameter = "Aggressive", .motion = Motion::Swing, .part = "ArmL", .amount = 0.25f, .speed = 1.4f});
        a.AddClip({.parameter = "Aggressive", .motion = Motion::Swing, .part = "ArmR", .amount = 0.25f, .speed = 1.4f, .phase = 0.5f});
        a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmL", .amount = 0.5f, .duration = 0.4f});
        a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = 0.5f, .duration = 0.4f});
        a.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.45f, .duration = 0.4f});
    } else {
        a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = "ArmR", .amount = 0.7f, .speed = cadence});
        a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = 0.9f, .duration = 0.5f});
        a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmL", .amount = 0.35f, .duration = 0.5f});
        a.AddClip({.parameter = "Attack", .motion = Motion::Recoil, .part = "Body", .amount = 0.3f, .duration = 0.3f});
    }
}

// ---- desert jackal: lean, long-eared and quick ----
void Jackal(Maker& m, engine::Object& figure, const EnemyKind& k) {
    // Mixing 40 percent white into the fur makes the paler patch: a channel of 0.5 becomes 0.7.
    const glm::vec4 fur = k.colour, back = k.accent, pale = glm::mix(k.colour, glm::vec4(1.f), 0.4f);
    auto& body = m.Part(figure, "Body", {0, 0.72f, 0},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.5f, 1, fur), {0, 0, 0}, {}, {0.7f, 0.62f, 1.55f})
                            .Add(Shapes::Sphere(0.4f, 1, back), {0, 0.12f, 0.05f}, {}, {0.62f, 0.45f, 1.6f})
                            .Add(Shapes::Sphere(0.3f, 1, pale), {0, -0.1f, -0.3f}, {}, {0.9f, 0.8f, 1.2f})
                            .Add(Shapes::Cylinder(0.16f, 0.5f, 8, fur), {0, 0.26f, -0.62f}, {-40, 0, 0})
                            .Build());
    auto& head = m.Part(body, "Head", {0, 0.5f, -0.86f},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.24f, 1, fur))
                            .Add(Shapes::Box({0.18f, 0.15f, 0.4f}, fur), {0, -0.06f, -0.3f}, {8, 0, 0})
                            .Add(Shapes::Sphere(0.05f, 0, {0.12f, 0.07f, 0.05f, 1}), {0, -0.03f, -0.5f})
                            .Add(Shapes::Cone(0.1f, 0.38f, 4, back), {-0.12f, 0.3f, 0.03f}, {0, 0, 12})
                            .Add(Shapes::Cone(0.1f, 0.38f, 4, back), {0.12f, 0.3f, 0.03f}, {0, 0, -12})
                            .Build());
    auto glow = Maker::Glow(glm::vec4(1.f, 0.78f, 0.25f, 1));
    m.Part(head, "EyeL", {-0.1f, 0.05f, -0.2f}, Shapes::Sphere(0.04f, 0, glm::vec4(1.f)), glow);
    m.Part(head, "EyeR", {0.1f, 0.05f, -0.2f}, Shapes::Sphere(0.04f, 0, glm::vec4(1.f)), glow);
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.075f, 0.5f, 6, fur), {0, -0.25f, 0})
                   .Add(Shapes::Box({0.12f, 0.06f, 0.16f}, back), {0, -0.5f, -0.03f})
                   .Build();
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    // i % 2 picks the right side and i < 2 the front pair, matching the order of the names: i = 2
    // is LegBL at x -0.17, z 0.45. The legs hang from the figure at 0.53, which equals the 0.5 +
    // 0.03 that the paw reaches down.
    for (int i = 0; i < 4; ++i)
        m.Part(figure, legs[i], {i % 2 ? 0.17f : -0.17f, 0.53f, i < 2 ? -0.45f : 0.45f}, leg);
    // The cone starts out pointing up, so 115 degrees about x lays it backwards and 25 degrees
    // below level.
    m.Part(body, "Tail", {0, 0.12f, 0.72f},
           MeshBuilder().Add(Shapes::Cone(0.1f, 0.6f, 6, back), {0, -0.15f, 0.22f}, {115, 0, 0}).Build());
}

void JackalClips(engine::Animator& a) {
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    a.AddClip({.parameter = "Walking", .motion = Motion::Walk, .part = "Figure", .amount = 0.6f, .speed = 5.f});
    // Diagonal legs swing together, front left with back right, and front right with back left
    // half a cycle later, as in a trot.
    for (int i = 0; i < 4; ++i)
        a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = legs[i], .amount = 1.3f, .speed = 2.5f,
                   .phase = (i == 0 || i == 3) ? 0.f : 0.5f});
    a.AddClip({.parameter = "Walking", .motion = Motion::Swing, .part = "Tail", .amount = 0.4f, .speed = 2.5f});
    a.AddClip({.parameter = "Aggressive", .motion = Motion::Swing, .part = "Head", .amount = 0.12f, .speed = 3.f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.8f, .duration = 0.3f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "Head", .amount = -0.3f, .duration = 0.3f});
}


// ---- goblin: small and green, with big ears and a knotted club ----
void Goblin(Maker& m, engine::Object& figure, const EnemyKind& k) {
    const glm::vec4 skin = k.colour, dark = Shade(k.colour, 0.75f), rag = k.accent, wood{0.46f, 0.29f, 0.15f, 1};
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.09f, 0.36f, 6, dark), {0, -0.18f, 0})
                   .Add(Shapes::Box({0.16f, 0.08f, 0.24f}, dark), {0, -0.38f, -0.05f})
                   .Build();
    Legs(m, figure, leg, 0.4f, 0.13f);
    auto& body = m.Part(figure, "Body", {0, 0.4f, 0},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.3f, 1, skin), {0, 0.28f, 0}, {}, {1.05f, 1.f, 0.9f})
                            .Add(Shapes::Cylinder(0.31f, 0.2f, 9, rag), {0, 0.1f, 0}, {4, 0, -5})
                            .Add(Shapes::Box({0.08f, 0.34f, 0.05f}, Shade(rag, 0.7f)), {0.1f, 0.32f, -0.27f}, {0, 0, 30})
                            .Build());
    auto& head = m.Part(body, "Head", {0, 0.72f, -0.02f},
                        MeshBuilder()
                            .Add(Shapes::Sphere(0.27f, 1, skin), {}, {}, {1.1f, 0.95f, 1.f})
                            .Add(Shapes::Cone(0.07f, 0.2f, 5, dark), {0, -0.04f, -0.3f}, {-90, 0, 0})
                            .Add(Shapes::Box({0.2f, 0.04f, 0.04f}, {0.25f, 0.1f, 0.06f, 1}), {0, -0.14f, -0.24f})
                            .Add(Shapes::Cone(0.025f, 0.07f, 4, {0.98f, 0.95f, 0.85f, 1}), {-0.06f, -0.1f, -0.25f}, {180, 0, 0})
                            .Add(Shapes::Cone(0.025f, 0.07f, 4, {0.98f, 0.95f, 0.85f, 1}), {0.06f, -0.1f, -0.25f}, {180, 0, 0})
                            .Build());
    // The ears: long flat leaves sticking out sideways, a little drooped.
    auto ear = MeshBuilder()
                   .Add(Shapes::Cone(0.11f, 0.48f, 4, skin), {0, 0.24f, 0}, {}, {1, 1, 0.35f})
                   .Add(Shapes::Cone(0.06f, 0.34f, 4, {0.9f, 0.55f, 0.5f, 1}), {0, 0.2f, -0.025f}, {}, {1, 1, 0.3f})
                   .Build();
    // The ear mesh stands up from its base, so 75 degrees about z tips it outwards to 15 above
    // level; the right ear mirrors the sign.
    m.Part(head, "EarL", {-0.24f, 0.04f, 0}, ear).GetTransform().SetLocalEulerAngles({0, 0, 75});
    m.Part(head, "EarR", {0.24f, 0.04f, 0}, ear).GetTransform().SetLocalEulerAngles({0, 0, -75});
    auto glow = Maker::Glow({1.f, 0.85f, 0.2f, 1});
    m.Part(head, "EyeL", {-0.1f, 0.05f, -0.24f}, Shapes::Sphere(0.05f, 0, glm::vec4(1.f)), glow);
    m.Part(head, "EyeR", {0.1f, 0.05f, -0.24f}, Shapes::Sphere(0.05f, 0, glm::vec4(1.f)), glow);
    auto arm = MeshBuilder()
                   .Add(Shapes::Cylinder(0.07f, 0.4f, 6, skin), {0, -0.2f, 0})
                   .Add(Shapes::Sphere(0.085f, 0, dark), {0, -0.42f, 0})
                   .Build();
    m.Part(body, "ArmL", {-0.33f, 0.42f, 0}, arm).GetTransform().SetLocalEulerAngles({20, 0, -14});
    auto& armR = m.Part(body, "ArmR", {0.33f, 0.42f, 0}, arm);
    armR.GetTransform().SetLocalEulerAngles({50, 0, 12});
    auto club = MeshBuilder()
                    .Add(Shapes::Cylinder(0.045f, 0.5f, 6, wood), {0, 0.2f, 0})
                    .Add(Shapes::Sphere(0.13f, 1, Shade(wood, 1.15f)), {0, 0.5f, 0}, {}, {1, 1.4f, 1})
                    .Add(Shapes::Cone(0.04f, 0.12f, 4, Shade(wood, 0.7f)), {0.11f, 0.52f, 0}, {0, 0, -90})
                    .Add(Shapes::Cone(0.04f, 0.12f, 4, Shade(wood, 0.7f)), {-0.1f, 0.58f, 0.04f}, {0, 0, 90})
                    .Build();
    // The hand is 0.42 down the arm. Turning by -100 against the arm's 50 leaves about -50, so the
    // club points up and forward from the fist.
    m.Part(armR, "Club", {0, -0.42f, 0}, club).GetTransform().SetLocalEulerAngles({-100, 0, 0});
}

void GoblinClips(engine::Animator& a) {
    // MoveSpeed is the agent's squared speed: a run at about 3.5 units a second is a full stride.
    a.AddClip({.parameter = "MoveSpeed", .motion = Motion::Walk, .part = "Figure", .amount = 0.8f, .speed = 5.f, .floatFull = 12});
    // No clip here listens to Walking, so PlayWalk and PlayIdle do not move a goblin figure's
    // legs; MoveSpeed has to reach the animator instead. At half of that run, 1.75 units a second,
    // the squared value is about 3.06, roughly a quarter of 12.
    a.AddClip({.parameter = "MoveSpeed", .motion = Motion::Swing, .part = "LegL", .amount = 1.3f, .speed = 2.5f, .floatFull = 12});
    a.AddClip({.parameter = "MoveSpeed", .motion = Motion::Swing, .part = "LegR", .amount = 1.3f, .speed = 2.5f, .phase = 0.5f, .floatFull = 12});
    // The arms counter the legs: the left arm shares the right leg's phase of 0.5, and the right
    // arm the left leg's 0.
    a.AddClip({.parameter = "MoveSpeed", .motion = Motion::Swing, .part = "ArmL", .amount = 0.8f, .speed = 2.5f, .phase = 0.5f, .floatFull = 12});
    a.AddClip({.parameter = "MoveSpeed", .motion = Motion::Swing, .part = "ArmR", .amount = 0.5f, .speed = 2.5f, .floatFull = 12});
    a.AddClip({.motion = Motion::Swing, .part = "EarL", .amount = 0.12f, .speed = 1.7f});
    a.AddClip({.motion = Motion::Swing, .part = "EarR", .amount = 0.12f, .speed = 1.7f, .phase = 0.5f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = -1.1f, .duration = 0.35f});
    a.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.4f, .duration = 0.35f});
}

}  // namespace

EnemyFigure::Built EnemyFigure::Build(engine::Scene& scene, engine::Object& parent, const EnemyKind& kind) {
    Built built;
    Maker m{scene, built};
    auto& model = m.Part(parent, "Model", {0, 0, 0});
    // The size is applied here while the clips move Figure and the parts below it, so the two do
    // not overwrite each other. EnemyCombat finds this object by the name Model and scales it to 0
    // on death.
    model.GetTransform().localScale = glm::vec3(kind.size);
    auto& figure = m.Part(model, "Figure", {0, 0, 0});
    auto& anim = model.AddComponent<engine::Animator>();
    AnimationEffects::AnimationListener::Attach(anim, "creature");
    CommonClips(anim);
    // Builder and clips must be chosen as a pair, since the clips name that builder's parts;
    // HumanoidClips serves two figures and takes true for the mummy's shuffle.
    switch (kind.figure) {
        case EnemyKind::Figure::Scorpion:
            Scorpion(m, figure, kind);
            ScorpionClips(anim);
            break;
        case EnemyKind::Figure::Mummy:
            Mummy(m, figure, kind);
            HumanoidClips(anim, true);
            break;
        case EnemyKind::Figure::SkeletonArcher:
            SkeletonArcher(m, figure, kind);
            HumanoidClips(anim, false);
            break;
        case EnemyKind::Figure::Jackal:
            Jackal(m, figure, kind);
            JackalClips(anim);
            break;
        case EnemyKind::Figure::Goblin:
            Goblin(m, figure, kind);
            GoblinClips(anim);
            break;
    }
    built.model = &model;
    return built;
}

}  // namespace quorrin
