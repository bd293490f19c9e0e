/*
 * Makes the wizard twice from one set of colours: as a low-poly body for the world and as a flat
 * portrait for the shop. Build hangs a head and two arms under a scaled body, each a single mesh
 * put together from simple shapes around its own origin, so that an animation can move the parts
 * separately. Portrait returns a painter that draws in layers from back to front, so the order of
 * its calls decides what covers what.
 */
#include "game/wizard/wizard_figure.h"

#include <cmath>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
namespace Shapes = engine::Shapes;

using palette::kEye;
using palette::kCheek;
using palette::kOutline;

// These sizes are in model units, before Build applies Scale: a head at 1.64 ends up 1.64 * 1.2 =
// 1.97 above the ground.
constexpr float kHeadY = 1.64f;
constexpr float kHeadRadius = 0.27f;
constexpr float kShoulderY = 1.3f;
constexpr float kFront = -1.f;  // the face looks along -z
constexpr float kRobeRadius = 0.52f;
constexpr float kRobeHeight = 1.55f;

// Scales the colour and leaves alpha alone, so a darker shade stays as opaque as the original.
glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

engine::Object& Part(engine::Scene& scene, engine::Object& parent, const char* name, const engine::MeshPtr& mesh,
                     const glm::vec3& at) {
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = at;
    // The material is plain white because the colours are given to the shapes themselves. Every
    // part gets a material of its own.
    part.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(glm::vec4(1.f)));
    return part;
}

// A four-pointed sparkle lying on the robe's surface, turned to face outwards.
void Sparkle(MeshBuilder& b, float angleDegrees, float y, float size, const glm::vec4& colour) {
    // The robe narrows evenly to a point at kRobeHeight, so the radius shrinks with y: at 0.35 it
    // is 0.52 * (1 - 0.35 / 1.55) = 0.40, plus 0.015 to keep the star proud of the cloth. y has to
    // stay below kRobeHeight.
    const float radius = kRobeRadius * (1 - y / kRobeHeight) + 0.015f;
    const float a = glm::radians(angleDegrees);
    // Angle 0 is the middle of his front, 90 lies on the +x side and 180 on his back.
    const glm::vec3 at{radius * std::sin(a), y, kFront * radius * std::cos(a)};
    // A square stood on its corner and a narrow upright bar, crossed at one spot, make the
    // sparkle.
    b.Add(Shapes::Box({size, size, 0.025f}, colour), at, {0, -angleDegrees, 45});
    b.Add(Shapes::Box({size * 0.35f, size * 1.5f, 0.03f}, colour), at, {0, -angleDegrees, 0});
}

engine::MeshPtr Body(const WizardLook& look) {
    MeshBuilder b;
    b.Add(Shapes::Cone(kRobeRadius, kRobeHeight, 10, look.robe), {0, kRobeHeight / 2, 0});
    b.Add(Shapes::Sphere(0.31f, 1, look.robe), {0, 1.24f, 0}, {0, 0, 0}, {1.2f, 0.8f, 0.95f});
    b.Add(Shapes::Cylinder(kRobeRadius + 0.02f, 0.09f, 10, look.trim), {0, 0.05f, 0});
    // The belt has to be wider than the robe where it sits: at 0.9 the cone's radius is about
    // 0.22, against the belt's 0.27.
    b.Add(Shapes::Cylinder(0.27f, 0.08f, 10, look.trim), {0, 0.9f, 0});
    b.Add(Shapes::Box({0.08f, 0.4f, 0.04f}, look.trim), {0.1f, 0.68f, kFront * 0.29f}, {-18, 0, 8});
    // Stars scattered over the robe: readable from the village camera at a glance.
    const struct { float angle, y, size; } stars[] = {{-30, 0.35f, 0.12f}, {25, 0.55f, 0.1f},  {-5, 0.2f, 0.09f},
                                                      {50, 0.25f, 0.11f},  {-55, 0.7f, 0.08f}, {10, 1.0f, 0.07f},
                                                      {150, 0.4f, 0.11f},  {200, 0.6f, 0.1f},  {95, 0.75f, 0.09f},
                                                      {-100, 0.35f, 0.1f}, {250, 0.2f, 0.09f}};
    for (const auto& star : stars) Sparkle(b, star.angle, star.y, star.size, look.trim);
    return b.Build();
}

// Positions here are relative to the middle of the head, which Build puts at kHeadY.
engine::MeshPtr Head(const WizardLook& look) {
    MeshBuilder b;
    b.Add(Shapes::Sphere(kHeadRadius, 1, look.skin));
    // side mirrors the face: it flips the x offsets and the tilt of the brows. The eyes sit just
    // under the surface and bulge out of it: their centres are about 0.26 from the middle, so with
    // a radius of 0.042 they reach 0.30, past the head's 0.27.
    for (float side : {-1.f, 1.f}) {
        b.Add(Shapes::Sphere(0.042f, 0, kEye), {side * 0.095f, 0.04f, kFront * 0.235f});
        b.Add(Shapes::Box({0.1f, 0.035f, 0.04f}, look.beard), {side * 0.1f, 0.11f, kFront * 0.24f}, {0, 0, side * -12.f});
        b.Add(Shapes::Sphere(0.04f, 0, kCheek), {side * 0.16f, -0.04f, kFront * 0.2f}, {0, 0, 0}, {1, 0.6f, 0.5f});
    }
    b.Add(Shapes::Sphere(0.05f, 0, Shade(look.skin, 0.9f)), {0, -0.01f, kFront * 0.27f});
    // The long beard and the moustache.
    b.Add(Shapes::Cone(0.22f, 0.7f, 9, look.beard), {0, -0.38f, kFront * 0.14f}, {180, 0, 0});
    b.Add(Shapes::Sphere(0.2f, 1, look.beard), {0, -0.1f, kFront * 0.16f}, {0, 0, 0}, {1.1f, 0.6f, 0.7f});
    // Slightly wider than the head and set back by 0.06, this sphere wraps the sides and the back
    // in hair and leaves the face showing in front.
    b.Add(Shapes::Sphere(0.28f, 1, look.beard), {0, -0.02f, 0.06f}, {0, 0, 0}, {1.02f, 0.9f, 0.95f});
    // The tall hat: a wide brim, a golden band, a cone bent back a little, a star at its tip.
    const float brim = kHeadRadius * 0.62f;
    // The rest of the hat is stacked from brim, so moving that one value moves it all. The upper
    // pieces shift further towards +z (0.02, 0.1, 0.2), which forms the bend.
    b.Add(Shapes::Cylinder(0.5f, 0.05f, 14, look.hat), {0, brim, 0});
    b.Add(Shapes::Cylinder(0.29f, 0.08f, 12, look.trim), {0, brim + 0.06f, 0});
    b.Add(Shapes::Cone(0.3f, 0.75f, 12, look.hat), {0, brim + 0.42f, 0.02f}, {-6, 0, 0});
    b.Add(Shapes::Cone(0.13f, 0.3f, 10, Shade(look.hat, 0.92f)), {0, brim + 0.86f, 0.1f}, {-28, 0, 0});
    b.Add(Shapes::Box({0.13f, 0.13f, 0.04f}, look.trim), {0, brim + 0.35f, kFront * 0.25f}, {0, 0, 45});
    b.Add(Shapes::Sphere(0.07f, 0, look.trim), {0, brim + 1.0f, 0.2f});
    return b.Build();
}

// The origin is the shoulder and everything hangs below it, so turning the part swings the whole
// arm, together with the staff if there is one.
engine::MeshPtr Arm(const WizardLook& look, bool withStaff) {
    MeshBuilder b;
    b.Add(Shapes::Capsule(0.095f, 0.6f, 6, look.robe), {0, -0.26f, 0});
    b.Add(Shapes::Cylinder(0.13f, 0.1f, 8, look.trim), {0, -0.5f, 0});
    b.Add(Shapes::Sphere(0.085f, 0, look.skin), {0, -0.58f, 0});
    if (withStaff) {
        // The staff stands beside him, its foot on the ground, the orb above his hat's brim.
        const glm::vec3 foot{-0.06f, -kShoulderY + 0.02f, kFront * 0.1f};
        // The foot is 1.28 below a shoulder that is 1.3 up, so it starts 0.02 above the ground.
        // The shaft is placed by its middle, half of 2.15 above the foot.
        b.Add(Shapes::Cylinder(0.045f, 2.15f, 6, look.staff), foot + glm::vec3(0, 1.075f, 0));
        b.Add(Shapes::Cylinder(0.075f, 0.1f, 6, look.trim), foot + glm::vec3(0, 2.1f, 0));
        b.Add(Shapes::Sphere(0.14f, 1, look.orb), foot + glm::vec3(0, 2.26f, 0));
        b.Add(Shapes::Sphere(0.06f, 0, glm::vec4(1, 1, 0.95f, 1)), foot + glm::vec3(0.05f, 2.3f, kFront * 0.1f));
    }
    return b.Build();
}
}  // namespace

engine::Object& WizardFigure::Build(engine::Scene& scene, engine::Object& parent, const WizardLook& look) {
    auto& model = Part(scene, parent, "Model", Body(look), {0, 0, 0});
    // The scale goes on the model and not on the parent, so the head and arms inherit it while the
    // parent's colliders keep the sizes they were given.
    model.GetTransform().localScale = glm::vec3(Scale);
    Part(scene, model, "Head", Head(look), {0, kHeadY, 0});
    for (float side : {-1.f, 1.f}) {
        const bool left = side < 0;
        auto& arm = Part(scene, model, left ? "ArmL" : "ArmR", Arm(look, left), {side * 0.35f, kShoulderY, 0});
        arm.GetTransform().SetLocalEulerAngles({0, 0, side * 8.f});
    }
    return model;
}

// ---- portrait ----

engine::IconAtlas::Painter WizardFigure::Portrait(const WizardLook& look, bool happy) {
    // The look is captured by value, because the painter may run after the caller's look is gone.
    return [look, happy](engine::IconCanvas& c) {
        using C = engine::IconCanvas;
        // The canvas runs from 0 to 1 with y growing downwards: the hat's tip is at 0.05 and the
        // robe at the bottom. The inner disc of 0.46 laid over this one of 0.49 leaves a ring 0.03
        // wide.
        const auto frame = C::Circle({0.5f, 0.5f}, 0.49f);
        c.Fill(frame, Shade(look.orb, 0.55f));
        c.Fill(C::Circle({0.5f, 0.5f}, 0.46f), {0.98f, 0.91f, 0.76f, 1});
        // The robe is drawn twice, a larger ellipse in the outline colour and a smaller one over
        // it, both clipped so that the shoulders stay inside the round picture.
        c.Fill(C::Intersect(C::Ellipse({0.5f, 1.04f}, {0.44f, 0.32f}), frame), kOutline);
        c.Fill(C::Intersect(C::Ellipse({0.5f, 1.04f}, {0.41f, 0.29f}), C::Circle({0.5f, 0.5f}, 0.46f)), look.robe);
        for (glm::vec2 at : {glm::vec2{0.24f, 0.88f}, glm::vec2{0.76f, 0.86f}})
            c.Fill(C::Star(at, 0.045f, 0.018f, 4), look.trim);
        c.FillOutlined(C::Circle({0.5f, 0.56f}, 0.22f), look.skin, kOutline);
        // Beard under the face, moustache over it.
        c.FillOutlined(C::Polygon({{0.3f, 0.64f}, {0.7f, 0.64f}, {0.5f, 0.97f}}), look.beard, kOutline);
        c.FillOutlined(C::Ellipse({0.5f, 0.66f}, {0.16f, 0.06f}), look.beard, kOutline, 0.02f);
        if (happy) {
            // Taking away a circle set 0.015 lower leaves a crescent 0.02 thick at the top and
            // nothing at the bottom: an eye closed in a smile.
            for (float x : {0.42f, 0.58f})
                c.Fill(C::Intersect(C::Subtract(C::Circle({x, 0.56f}, 0.035f), C::Circle({x, 0.575f}, 0.03f)),
                                    C::Box({x, 0.535f}, {0.04f, 0.025f})),
                       kEye);
            // The box keeps the lower part of the circle, which makes an open grin.
            c.Fill(C::Intersect(C::Circle({0.5f, 0.7f}, 0.06f), C::Box({0.5f, 0.74f}, {0.07f, 0.04f})), kEye);
        } else {
            for (float x : {0.42f, 0.58f}) c.Fill(C::Ellipse({x, 0.55f}, {0.025f, 0.035f}), kEye);
        }
        for (float x : {0.36f, 0.64f}) c.Fill(C::Ellipse({x, 0.61f}, {0.04f, 0.025f}), {kCheek.r, kCheek.g, kCheek.b, 0.7f});
        for (float side : {-1.f, 1.f})
            c.Stroke(C::Segment({0.5f + side * 0.04f, 0.49f}, {0.5f + side * 0.13f, 0.5f - (happy ? 0.04f : 0.02f)}, 0.f),
                     0.025f, look.beard);
        // The tall hat, bent at its tip, with a star on the front.
        c.FillOutlined(C::Polygon({{0.28f, 0.39f}, {0.72f, 0.39f}, {0.6f, 0.14f}, {0.74f, 0.05f}, {0.5f, 0.1f}}),
                       look.hat, kOutline);
        // Drawn after the cone so that the brim hides its lower edge; the band and the star then
        // go on top.
        c.FillOutlined(C::Ellipse({0.5f, 0.4f}, {0.32f, 0.055f}), Shade(look.hat, 0.9f), kOutline);
        c.Fill(C::Box({0.5f, 0.36f}, {0.2f, 0.02f}), look.trim);
        c.FillOutlined(C::Star({0.5f, 0.26f}, 0.06f, 0.025f, 5), look.trim, kOutline, 0.015f);
    };
}

}  // namespace quorrin
