/*
 * Builds the player's model and its plain riding camel from primitive shapes, paints the face
 * textures pixel by pixel, and keys the motion to animator parameters. Build lays out a tree of
 * named parts and AddFigureClips refers to them by those names, so a rename must be made in both
 * places. PlayerModel carries the animator and its helper components, while the Figure below it
 * takes the whole-body motions. BuildRidingCamel needs the model that Build returned, because it
 * adds leg clips to that model's animator. RidingPose then edits the clips on each update, so the
 * rider's legs stop walking while the camel's go on.
 */
#include "game/combat/player_figure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/facial_expression.h"
#include "game/combat/player_animation.h"
#include "game/core/palette.h"
#include "game/effects/animation_effects.h"

namespace quorrin {

namespace {

using engine::MeshBuilder;
using engine::Motion;
namespace Shapes = engine::Shapes;

// The warm palette of the player and its camel.
constexpr glm::vec4 kSkin{0.96f, 0.76f, 0.58f, 1};
constexpr glm::vec4 kRobe{0.15f, 0.56f, 0.55f, 1};
constexpr glm::vec4 kRobeDark{0.11f, 0.42f, 0.43f, 1};
using palette::kGold;
using palette::kTerracotta;
constexpr glm::vec4 kHatDark{0.66f, 0.27f, 0.15f, 1};
constexpr glm::vec4 kHair{0.36f, 0.21f, 0.12f, 1};
constexpr glm::vec4 kBoot{0.47f, 0.29f, 0.16f, 1};
using palette::kWood;
constexpr glm::vec4 kCamel{0.85f, 0.63f, 0.38f, 1};
constexpr glm::vec4 kCamelDark{0.66f, 0.46f, 0.27f, 1};

// Figure proportions (model space: feet at y = 0, facing -z).
constexpr float kHip = PlayerFigure::kHipHeight;
// Equal to kHip, so that legs hung from the hip put their soles at y = 0. Changing only one makes
// the figure float or sink.
constexpr float kLegLength = 0.55f;
constexpr float kLegSwing = 1.5f;  // x 35 degrees of swing each way
constexpr float kHeadRadius = 0.36f;

// One white material shared by each part that names no other, so a change to it shows on all of
// them.
engine::MaterialPtr Painted() {
    static auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    return material;
}

// Without a mesh the part is a bare joint that only carries its children. `at` is relative to the
// parent, and the part turns about its own origin.
engine::Object& Part(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec3 at,
                     const engine::MeshPtr& mesh = nullptr, engine::MaterialPtr material = Painted()) {
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = at;
    if (mesh) part.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    return part;
}

// A patch of the head's sphere for the painted eyes, slightly proud of the skin.
engine::MeshPtr FacePatch(float radius, float halfWidthDegrees, float halfHeightDegrees, float liftDegrees) {
    auto mesh = std::make_shared<engine::Mesh>();
    const int columns = 8, rows = 4;
    auto at = [&](int c, int r) {
        float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
        // u runs from -halfWidth to +halfWidth and yaw 0 looks along -z, so the middle column of
        // the texture falls on the centre of the face.
        float yaw = glm::radians((u * 2.f - 1.f) * halfWidthDegrees);
        // The lift moves the whole patch up the head: 22 degrees of half height lifted by 6 covers
        // pitches from -16 to 28.
        float pitch = glm::radians((v * 2.f - 1.f) * halfHeightDegrees + liftDegrees);
        glm::vec3 n(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
        engine::Vertex vertex;
        vertex.position = n * radius;
        vertex.normal = n;
        vertex.uv = {u, v};
        return vertex;
    };
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // Wound to face outwards, towards -z.
            mesh->AddTriangle(at(c, r), at(c, r + 1), at(c + 1, r + 1));
            mesh->AddTriangle(at(c, r), at(c + 1, r + 1), at(c + 1, r));
        }
    return mesh;
}

// The origin is the hip joint, so a swing turns the whole leg about it. The boot's centre sits
// half its 0.17 height above -kLegLength, which puts the sole exactly at the leg's end.
engine::MeshPtr LegMesh() {
    return MeshBuilder()
        .Add(Shapes::Cylinder(0.1f, 0.42f, 8, kRobeDark), {0, -0.2f, 0})
        .Add(Shapes::Box({0.22f, 0.17f, 0.36f}, kBoot), {0, -kLegLength + 0.085f, -0.06f})
        .Build();
}

// The origin is the shoulder, with the hand at -0.5. Build hangs the staff from the arm near that
// point, so a longer or shorter arm means moving the staff too.
engine::MeshPtr ArmMesh() {
    return MeshBuilder()
        .Add(Shapes::Cylinder(0.11f, 0.42f, 8, kRobe), {0, -0.2f, 0})
        .Add(Shapes::Cylinder(0.13f, 0.08f, 8, kGold), {0, -0.4f, 0})
        .Add(Shapes::Sphere(0.1f, 1, kSkin), {0, -0.5f, 0})
        .Build();
}

engine::MeshPtr BodyMesh() {
    return MeshBuilder()
        .Add(Shapes::Cylinder(0.41f, 0.2f, 10, kRobeDark), {0, 0.04f, 0})
        .Add(Shapes::Cylinder(0.36f, 0.66f, 10, kRobe), {0, 0.33f, 0})
        .Add(Shapes::Cylinder(0.375f, 0.1f, 10, kGold), {0, 0.24f, 0})
        .Add(Shapes::Box({0.12f, 0.12f, 0.06f}, kTerracotta), {0, 0.24f, -0.38f}, {0, 0, 45})
        .Add(Shapes::Cylinder(0.31f, 0.13f, 10, kTerracotta), {0, 0.68f, 0})
        .Add(Shapes::Box({0.14f, 0.34f, 0.05f}, kTerracotta), {0.1f, 0.5f, 0.33f}, {8, 0, -6})
        .Build();
}

engine::MeshPtr HeadMesh() {
    return MeshBuilder()
        .Add(Shapes::Sphere(kHeadRadius, 1, kSkin))
        .Add(Shapes::Sphere(0.35f, 1, kHair), {0, 0.05f, 0.08f})
        .Add(Shapes::Sphere(0.14f, 0, kHair), {-0.3f, -0.02f, 0.02f})
        .Add(Shapes::Sphere(0.14f, 0, kHair), {0.3f, -0.02f, 0.02f})
        .Add(Shapes::Sphere(0.04f, 0, {0.94f, 0.68f, 0.5f, 1}), {0, -0.02f, -0.36f})
        .Build();
}

// Heights are measured from the centre of the head, not from its top, because Build parents the
// hat to the head there.
engine::MeshPtr HatMesh() {
    return MeshBuilder()
        .Add(Shapes::Cylinder(0.52f, 0.05f, 14, kTerracotta), {0, 0.26f, 0})
        .Add(Shapes::Cylinder(0.36f, 0.1f, 12, kGold), {0, 0.32f, 0})
        .Add(Shapes::Cone(0.35f, 0.5f, 12, kTerracotta), {0, 0.61f, 0.02f}, {-8, 0, 0})
        .Add(Shapes::Cone(0.16f, 0.32f, 10, kHatDark), {0, 0.93f, 0.1f}, {-24, 0, 0})
        .Add(Shapes::Sphere(0.07f, 0, kGold), {0, 1.07f, 0.17f})
        .Build();
}

engine::MeshPtr StaffMesh() {
    return MeshBuilder()
        .Add(Shapes::Cylinder(0.045f, 1.35f, 6, kWood), {0, 0.0f, 0})
        .Add(Shapes::Cylinder(0.07f, 0.08f, 6, kGold), {0, 0.6f, 0})
        .Build();
}

// Makes a new material on each call, unlike Painted, so the glow stays on the one part that uses
// it.
engine::MaterialPtr Glowing(glm::vec4 colour) {
    auto material = std::make_shared<engine::Material>(colour);
    material->emission = glm::vec4(glm::vec3(colour) * 0.8f, 0);
    return material;
}

// Eyes, blush and a small mouth on a clear background (texture rows run bottom to top).
engine::TexturePtr PaintFace(const std::function<float(float x, float y)>& eyeInk) {
    // Twice as wide as high, like the 88 by 44 degree patch it covers: a pixel spans 1.375 degrees
    // both ways, so circles stay round near the middle of the face.
    const int w = 64, h = 32;
    auto tex = std::make_shared<engine::Texture>(w, h, glm::vec4(0.f));
    const glm::vec4 ink{0.22f, 0.12f, 0.07f, 1}, blush{0.96f, 0.5f, 0.46f, 1}, mouth{0.62f, 0.22f, 0.2f, 1};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float x = px + 0.5f, y = py + 0.5f;
            glm::vec4 c(0.f);
            // Two soft ovals, strongest at 0.55 opacity in the centre and fading to nothing at the
            // rim. The larger alpha wins, so overlapping ovals would not add up.
            for (float bx : {11.f, 53.f}) {
                float d = std::hypot((x - bx) / 5.5f, (y - 10.f) / 3.5f);
                float a = std::clamp(1.f - d, 0.f, 1.f) * 0.55f;
                if (a > c.a) c = glm::vec4(glm::vec3(blush), a);
            }
            // Distance from a circle of radius 3.5. Keeping only the rows below 9 leaves its lower
            // arc, a smile.
            float m = std::abs(std::hypot(x - 32.f, y - 10.f) - 3.5f);
            if (y < 9.f && m < 1.f) c = glm::vec4(glm::vec3(mouth), 1.f - m);
            float e = std::clamp(eyeInk(x, y), 0.f, 1.f);
            // Mixed in after the blush, because the open eyes overlap its inner edge and must lie
            // on top.
            if (e > 0.f) c = glm::mix(c, ink, e);
            if (e < 0) c = glm::vec4(1.f);
            tex->SetPixel(px, py, c);
        }
    return tex;
}

// Coverage from 0 at the rim to 1 inside, with an edge about a pixel soft. With a smaller radius
// of 5, full ink starts at 0.8 of the way out: (1 - 0.8) * 5 = 1.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return std::clamp((1.f - std::hypot((x - cx) / rx, (y - cy) / ry)) * std::min(rx, ry), 0.f, 1.f);
}

// A stroke along a circle's arc, `up` or down.
float Arc(float x, float y, float cx, float cy, float radius, bool up) {
    if (up ? y < cy : y > cy) return 0.f;
    // Full ink within 0.4 pixels of the circle, fading to none at 1.4.
    return std::clamp(1.4f - std::abs(std::hypot(x - cx, y - cy) - radius), 0.f, 1.f);
}

void AddFigureClips(engine::Animator& anim, float cadence) {
    using engine::MotionClip;
    // Breathing, always.
    anim.AddClip({.motion = Motion::Bob, .part = "Body", .amount = 1.f, .speed = 0.45f});
    // The walk: a bounce each step, legs and arms swinging against each other.
    anim.AddClip({.parameter = "Moving", .motion = Motion::Walk, .part = "Figure", .amount = 0.8f, .speed = 2 * cadence});
    // LegL moves in phase with ArmR, and LegR with ArmL half a cycle later. The bounce above runs
    // at twice the cadence because one full swing holds two steps.
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegL", .amount = kLegSwing, .speed = cadence});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "LegR", .amount = kLegSwing, .speed = cadence, .phase = 0.5f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "ArmL", .amount = 0.9f, .speed = cadence, .phase = 0.5f});
    anim.AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = "ArmR", .amount = 0.6f, .speed = cadence});
    // Casting: the staff arm thrusts towards the target and the body leans into it.
    anim.AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = 0.95f, .duration = 0.45f});
    anim.AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.35f, .duration = 0.4f});
    anim.AddClip({.parameter = "Skill", .motion = Motion::Raise, .part = "ArmL", .amount = 1.4f, .duration = 0.7f});
    anim.AddClip({.parameter = "Skill", .motion = Motion::Raise, .part = "ArmR", .amount = 1.4f, .duration = 0.7f});
    // Hurt, stunned, fallen, celebrating, back on its feet.
    anim.AddClip({.parameter = "Damage", .motion = Motion::Recoil, .part = "Figure", .amount = 1.f, .duration = 0.3f});
    anim.AddClip({.parameter = "Stun", .motion = Motion::Recoil, .part = "Figure", .amount = 0.6f, .duration = 0.6f});
    // Holds the last pose, so the fallen figure stays down when the clip has run out.
    anim.AddClip({.parameter = "Death", .motion = Motion::Fall, .part = "Figure", .amount = 1.f, .duration = 0.7f, .hold = true});
    // These four clips start together and end apart. The longest takes 1.4 seconds, inside
    // PlayerController::SpinDuration.
    anim.AddClip({.parameter = "Spin", .motion = Motion::Spin, .part = "Figure", .amount = 1.f, .duration = 1.1f});
    anim.AddClip({.parameter = "Spin", .motion = Motion::Hop, .part = "Figure", .amount = 0.7f, .duration = 0.55f});
    anim.AddClip({.parameter = "Spin", .motion = Motion::Raise, .part = "ArmL", .amount = 1.7f, .duration = 1.4f});
    anim.AddClip({.parameter = "Spin", .motion = Motion::Raise, .part = "ArmR", .amount = 1.7f, .duration = 1.4f});
    anim.AddClip({.parameter = "Idle", .motion = Motion::Hop, .part = "Figure", .amount = 0.3f, .duration = 0.35f});
    // Astride the camel: thighs forward, arms a little out to the reins.
    anim.AddClip({.parameter = "Riding", .motion = Motion::Pose, .part = "LegL", .amount = 0.8f});
    // The Pose clips sit on the same legs as the Swing clips, which RidingPose silences for the
    // ride. The arms keep their swing while Moving is set.
    anim.AddClip({.parameter = "Riding", .motion = Motion::Pose, .part = "LegR", .amount = 0.8f});
    anim.AddClip({.parameter = "Riding", .motion = Motion::Pose, .part = "ArmL", .amount = 0.35f});
}

}  // namespace

float PlayerFigure::WalkCadence(float walkSpeed) {
    // Each leg swing carries the body two steps of 2 L sin(angle).
    float angle = glm::radians(35.f * kLegSwing);
    // With L = 0.55 and 52.5 degrees this is about 1.75 units, so a walk of 5.4 units per second
    // needs about 3.1 swings per second.
    float perSwing = 2.f * 2.f * kLegLength * std::sin(angle);
    // The floor keeps the legs moving at very slow or zero speeds. It takes over below about 0.87
    // units per second.
    return std::max(0.5f, walkSpeed / perSwing);
}

// Paints a new texture on each call, so callers should keep the result, as Build does. A value
// outside the enum gives null.
engine::TexturePtr PlayerFigure::EyeTexture(Eyes eyes) {
    switch (eyes) {
        case Eyes::Open:
            return PaintFace([](float x, float y) {
                for (float cx : {19.f, 45.f}) {
                    if (std::hypot(x - (cx + 1.8f), y - 20.5f) < 2.f) return -1.f;  // the glint
                    // The two eyes do not overlap, so the first one that covers the pixel settles
                    // it.
                    float e = Ellipse(x, y, cx, 17.f, 5.f, 7.5f);
                    if (e > 0) return e;
                }
                return 0.f;
            });
        case Eyes::Closed:
            return PaintFace([](float x, float y) {
                // Lower halves of two circles: lids that curve downwards.
                return std::max(Arc(x, y, 19.f, 19.f, 4.5f, false), Arc(x, y, 45.f, 19.f, 4.5f, false));
            });
        case Eyes::Happy:
            return PaintFace([](float x, float y) {
                // Upper halves, centred lower than the closed lids so that the arches sit at about
                // the same height on the face.
                return std::max(Arc(x, y, 19.f, 13.f, 4.8f, true), Arc(x, y, 45.f, 13.f, 4.8f, true));
            });
    }
    return nullptr;
}

engine::Object& PlayerFigure::Build(engine::Scene& scene, engine::Object& parent, float feetBelow, float walkSpeed) {
    // Shifted down so that y = 0 inside the model is the ground under the feet.
    auto& model = Part(scene, parent, "PlayerModel", {0, -feetBelow, 0});
    auto& figure = Part(scene, model, "Figure", {0, 0, 0});
    auto leg = LegMesh();
    // The legs hang from Figure and not from Body, so the breathing bob does not lift the feet.
    // Both share one mesh.
    Part(scene, figure, "LegL", {-0.16f, kHip, 0}, leg);
    Part(scene, figure, "LegR", {0.16f, kHip, 0}, leg);
    auto& body = Part(scene, figure, "Body", {0, kHip - 0.05f, 0}, BodyMesh());
    auto& head = Part(scene, body, "Head", {0, 1.0f, 0}, HeadMesh());
    // Tipped back, so the face shows under the brim from the camera above.
    Part(scene, head, "Hat", {0, 0, 0.03f}, HatMesh()).GetTransform().SetLocalEulerAngles({14, 0, 0});

    // Alpha blending lets the skin show between the painted features, and without lighting they
    // keep their colours in shade. It has to be a material of its own, since Painted is shared.
    auto faceMaterial = std::make_shared<engine::Material>(glm::vec4(1.f));
    faceMaterial->blend = engine::BlendMode::Alpha;
    faceMaterial->lit = false;
    auto& face = Part(scene, head, "Face", {0, 0, 0}, FacePatch(kHeadRadius + 0.012f, 44.f, 22.f, 6.f), faceMaterial);
    // The patch floats only 0.012 above the skin and would otherwise cast its shadow on the head.
    face.GetComponent<engine::MeshRenderer>()->castShadows = false;

    auto arm = ArmMesh();
    auto& armL = Part(scene, body, "ArmL", {-0.43f, 0.64f, 0}, arm);
    armL.GetTransform().SetLocalEulerAngles({0, 0, -10});
    auto& armR = Part(scene, body, "ArmR", {0.43f, 0.64f, 0}, arm);
    armR.GetTransform().SetLocalEulerAngles({0, 0, 10});
    auto& staff = Part(scene, armR, "Staff", {0.02f, -0.42f, -0.08f}, StaffMesh());
    staff.GetTransform().SetLocalEulerAngles({-8, 0, -10});
    // The orb's lower edge, at 0.63, dips below the staff's top at 0.675, so no gap shows. Its
    // mesh is white and the colour comes from the material.
    Part(scene, staff, "Orb", {0, 0.76f, 0}, Shapes::Sphere(0.13f, 1, glm::vec4(1.f)), Glowing({1.f, 0.72f, 0.3f, 1}));

    auto& anim = model.AddComponent<engine::Animator>();
    AddFigureClips(anim, WalkCadence(walkSpeed));
    model.AddComponent<PlayerAnimation>().anim = &anim;
    AnimationEffects::AnimationListener::Attach(anim, "player");
    // The textures are painted once here, and the component gets all three along with the renderer
    // that shows the face.
    auto& expression = model.AddComponent<FacialExpression>();
    expression.openEyes = EyeTexture(Eyes::Open);
    expression.closedEyes = EyeTexture(Eyes::Closed);
    expression.happyEyes = EyeTexture(Eyes::Happy);
    expression.rend = face.GetComponent<engine::MeshRenderer>();
    model.AddComponent<RidingPose>();
    return model;
}

// Call it once per model: each call adds another camel and four more clips. The rider's hips at
// 0.55 meet a seat 0.95 above the ground when groundBelowModel is 0.4.
engine::Object& PlayerFigure::BuildRidingCamel(engine::Scene& scene, engine::Object& model, float groundBelowModel) {
    // The ground's height in the model's frame. Each height below is counted up from it.
    const float g = -groundBelowModel;
    auto body = MeshBuilder()
                    .Add(Shapes::Sphere(0.5f, 1, kCamel), {0, g + 0.66f, 0.05f}, {}, {0.78f, 0.5f, 1.55f})
                    .Add(Shapes::Sphere(0.3f, 1, kCamel), {0, g + 0.95f, 0.42f}, {}, {1.f, 0.9f, 1.1f})
                    .Add(Shapes::Box({0.84f, 0.07f, 0.6f}, kTerracotta), {0, g + 0.9f, -0.05f})
                    .Add(Shapes::Box({0.88f, 0.05f, 0.64f}, kGold), {0, g + 0.86f, -0.05f})
                    .Add(Shapes::Cylinder(0.13f, 0.75f, 8, kCamel), {0, g + 1.02f, -0.72f}, {-38, 0, 0})
                    .Add(Shapes::Box({0.24f, 0.24f, 0.42f}, kCamel), {0, g + 1.36f, -1.0f}, {12, 0, 0})
                    .Add(Shapes::Box({0.2f, 0.1f, 0.16f}, kCamelDark), {0, g + 1.3f, -1.22f})
                    .Add(Shapes::Cone(0.05f, 0.12f, 5, kCamelDark), {-0.09f, g + 1.5f, -0.92f})
                    .Add(Shapes::Cone(0.05f, 0.12f, 5, kCamelDark), {0.09f, g + 1.5f, -0.92f})
                    .Build();
    // Parented to the model and not to Figure, so the rider's bounces, leans and spins leave the
    // camel steady.
    auto& camel = Part(scene, model, "RidingCamel", {0, 0, 0}, body);
    auto leg = MeshBuilder()
                   .Add(Shapes::Cylinder(0.08f, 0.5f, 6, kCamel), {0, -0.25f, 0})
                   .Add(Shapes::Cylinder(0.1f, 0.06f, 6, kCamelDark), {0, -0.5f, 0})
                   .Build();
    const char* names[] = {"CamelLegFL", "CamelLegFR", "CamelLegBL", "CamelLegBR"};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left and odd ones right; the first two are the front pair. The hoof
        // ends 0.53 below the leg's origin, so a height of g + 0.53 sets it on the ground.
        float x = i % 2 ? 0.24f : -0.24f, z = i < 2 ? -0.55f : 0.6f;
        Part(scene, camel, names[i], {x, g + 0.53f, z}, leg);
    }
    auto* anim = model.GetComponent<engine::Animator>();
    // Diagonal pairs move together: front left with back right, then the other two half a cycle
    // later. The speed is fixed and does not follow WalkCadence.
    for (int i = 0; i < 4; ++i)
        anim->AddClip({.parameter = "Moving", .motion = Motion::Swing, .part = names[i], .amount = 0.75f, .speed = 2.6f,
                       .phase = (i == 0 || i == 3) ? 0.f : 0.5f});
    camel.SetActive(false);
    return camel;
}

void RidingPose::Update() {
    auto* anim = GetObject().GetComponent<engine::Animator>();
    if (!anim) return;
    // Read afresh on each update, so mounting and dismounting need no call to this component.
    const bool riding = anim->GetBool(PlayerAnimation::Riding);
    // Matching the exact names leaves the camel's legs swinging, and matching Swing spares the
    // riding pose. The amount is rewritten each time, so a value set elsewhere on these clips does
    // not last.
    for (auto& clip : anim->clips)
        if (clip.motion == Motion::Swing && (clip.part == "LegL" || clip.part == "LegR"))
            clip.amount = riding ? 0.f : kLegSwing;
}

}  // namespace quorrin
