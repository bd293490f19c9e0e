/*
 * Builds the meshes of the village buildings from simple coloured shapes. Small part functions add
 * their shapes to a shared MeshBuilder at a given spot, and one function per building level calls
 * them and returns the finished mesh with a vector and a list of points, which is filled for the
 * cactus farms and empty for the rest. Levels looks up a building's makers by id, runs them on the
 * first request and keeps the results; Plot does the same for the empty building site. Throughout,
 * y is up, y 0 is the ground and +z is the front.
 */
#include "game/buildings/building_models.h"

#include <cmath>
#include <functional>
#include <map>

#include <glm/trigonometric.hpp>

#include "game/buildings/building_data.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
using engine::MeshPtr;
namespace Shapes = engine::Shapes;
using glm::vec3;
using glm::vec4;

using palette::kMud;
const vec4 kMudDark{0.78f, 0.60f, 0.44f, 1};
using palette::kRoof;
using palette::kWood;
using palette::kWoodDark;
using palette::kSoil;
const vec4 kSoilDark{0.46f, 0.31f, 0.20f, 1};
using palette::kStone;
using palette::kStoneDark;
using palette::kGold;
using palette::kGoldDeep;
using palette::kTurquoise;
const vec4 kRed{0.85f, 0.32f, 0.26f, 1};
const vec4 kBlue{0.30f, 0.50f, 0.78f, 1};
using palette::kCream;
using palette::kGreen;
using palette::kGreenDark;
using palette::kPink;
using palette::kHay;
using palette::kWater;
using palette::kFire;
const vec4 kFlame{1.f, 0.85f, 0.35f, 1};
using palette::kBone;
const vec4 kPurple{0.58f, 0.38f, 0.72f, 1};
using palette::kMoon;
using palette::kInk;

float Rad(float degrees) { return glm::radians(degrees); }
// Angles start at the front and turn towards +x: 0 degrees gives (0, y, radius), 90 gives (radius,
// y, 0) and 180 is straight behind.
vec3 OnCircle(float radius, float degrees, float y = 0) {
    return {std::sin(Rad(degrees)) * radius, y, std::cos(Rad(degrees)) * radius};
}

// ---- parts ----

void Post(MeshBuilder& b, vec3 at, float height, vec4 colour = kWood) {
    // Boxes and cylinders are placed by their centre, so a part standing at `at` is raised by half
    // its height. The same half-height offset recurs in the parts below.
    b.Add(Shapes::Box({0.18f, height, 0.18f}, colour), at + vec3(0, height / 2, 0));
}

// Posts every metre or so with two rails between `from` and `to`.
void FenceLine(MeshBuilder& b, vec3 from, vec3 to, float height = 0.9f) {
    const vec3 span = to - from;
    // Measured on the ground plane, since the rails are laid flat.
    const float length = glm::length(vec3(span.x, 0, span.z));
    // A run with no length would have no direction for the rails, so nothing is drawn.
    if (length < 0.01f) return;
    // This is the number of gaps; the loop sets one post more. A 6 m run gives 6 / 1.1 = 5.45, so
    // 5 gaps of 1.2 m and 6 posts.
    const int posts = std::max(1, static_cast<int>(std::round(length / 1.1f)));
    for (int i = 0; i <= posts; ++i) Post(b, from + span * (static_cast<float>(i) / posts), height);
    // A rail's length lies along z, so the yaw is measured from +z: a run along +x gets 90
    // degrees.
    const float yaw = glm::degrees(std::atan2(span.x, span.z));
    for (float y : {height * 0.45f, height * 0.85f})
        b.Add(Shapes::Box({0.08f, 0.1f, length}, kWoodDark), (from + to) * 0.5f + vec3(0, y, 0), {0, yaw, 0});
}

// A rectangular fence with a gap of `gate` in the middle of the front (+z) side.
void FenceAround(MeshBuilder& b, float width, float depth, float gate) {
    // The front is two runs with the gate between them: width 6 and gate 2 leave fence from -3 to
    // -1 and from 1 to 3. Runs that meet at a corner both put a post there, in the same place.
    const float x = width / 2, z = depth / 2;
    FenceLine(b, {-x, 0, -z}, {x, 0, -z});
    FenceLine(b, {-x, 0, -z}, {-x, 0, z});
    FenceLine(b, {x, 0, -z}, {x, 0, z});
    FenceLine(b, {-x, 0, z}, {-gate / 2, 0, z});
    FenceLine(b, {gate / 2, 0, z}, {x, 0, z});
}

// Furrows start 0.35 m in from the back edge and repeat every 0.7 m; a depth of 2.6 gives four, at
// -0.95, -0.25, 0.45 and 1.15. Their tops reach 0.21, just above the soil at 0.16.
void Bed(MeshBuilder& b, vec3 centre, float width, float depth) {
    b.Add(Shapes::Box({width, 0.16f, depth}, kSoil), centre + vec3(0, 0.08f, 0));
    for (float dz = -depth / 2 + 0.35f; dz < depth / 2; dz += 0.7f)
        b.Add(Shapes::Box({width * 0.92f, 0.06f, 0.16f}, kSoilDark), centre + vec3(0, 0.18f, dz));
}

void Channel(MeshBuilder& b, vec3 centre, float length) {
    b.Add(Shapes::Box({0.5f, 0.12f, length}, kStoneDark), centre + vec3(0, 0.06f, 0));
    // The water's top lies at 0.15, above the stone's 0.12; at the same height the two faces would
    // flicker.
    b.Add(Shapes::Box({0.32f, 0.06f, length}, kWater), centre + vec3(0, 0.12f, 0));
}

// A small mud-brick room with a flat roof and a door at the front.
void Hut(MeshBuilder& b, vec3 at, vec3 size, vec4 roof = kRoof) {
    b.Add(Shapes::Box(size, kMud), at + vec3(0, size.y / 2, 0));
    b.Add(Shapes::Box({size.x * 1.1f, 0.2f, size.z * 1.1f}, roof), at + vec3(0, size.y + 0.1f, 0));
    // The door takes three quarters of the wall height but at most 1.5 m: a 1.9 m wall gives
    // 1.425. Its centre sits 0.03 outside the wall so the panel shows.
    b.Add(Shapes::Box({0.7f, std::min(1.5f, size.y * 0.75f), 0.08f}, kWoodDark), at + vec3(0, 0.7f, size.z / 2 + 0.03f));
}

// A cloth roof on four poles, in stripes of two colours.
void Awning(MeshBuilder& b, vec3 at, float width, float depth, float height, vec4 a, vec4 c) {
    // The back poles are 0.3 taller than the front ones, as the cloth is tilted.
    for (float x : {-width / 2, width / 2})
        for (float z : {-depth / 2, depth / 2}) Post(b, at + vec3(x, 0, z), height + (z < 0 ? 0.3f : 0.f), kWoodDark);
    // Stripes are about 0.6 m wide and stretched to fill the width exactly: 5 m gives 8 stripes of
    // 0.625. At least two are made, so both colours appear.
    const int stripes = std::max(2, static_cast<int>(width / 0.6f));
    const float w = width / stripes;
    for (int i = 0; i < stripes; ++i)
        b.Add(Shapes::Box({w, 0.06f, depth + 0.4f}, i % 2 ? a : c),
              at + vec3(-width / 2 + w * (i + 0.5f), height + 0.2f, 0), {-8, 0, 0});
}

void Barrel(MeshBuilder& b, vec3 at, vec4 colour = kWood) {
    b.Add(Shapes::Cylinder(0.35f, 0.8f, 8, colour), at + vec3(0, 0.4f, 0));
    // The hoops are 0.02 wider than the barrel, or they would vanish inside it.
    for (float y : {0.15f, 0.65f}) b.Add(Shapes::Cylinder(0.37f, 0.06f, 8, kWoodDark), at + vec3(0, y, 0));
}

void Pot(MeshBuilder& b, vec3 at, float size = 1, vec4 colour = kRoof) {
    b.Add(Shapes::Sphere(0.3f * size, 1, colour), at + vec3(0, 0.28f * size, 0), {}, {1, 0.9f, 1});
    b.Add(Shapes::Cylinder(0.16f * size, 0.16f * size, 8, colour), at + vec3(0, 0.58f * size, 0));
}

// A bale is 0.6 high, so callers stack a second one by passing y 0.6.
void Hay(MeshBuilder& b, vec3 at, float turn = 0) {
    b.Add(Shapes::Box({1.1f, 0.6f, 0.7f}, kHay), at + vec3(0, 0.3f, 0), {0, turn, 0});
    b.Add(Shapes::Box({1.12f, 0.08f, 0.72f}, kGoldDeep), at + vec3(0, 0.32f, 0), {0, turn, 0});
}

void Trough(MeshBuilder& b, vec3 at, float turn = 0) {
    b.Add(Shapes::Box({1.6f, 0.5f, 0.6f}, kWood), at + vec3(0, 0.25f, 0), {0, turn, 0});
    b.Add(Shapes::Box({1.4f, 0.06f, 0.42f}, kWater), at + vec3(0, 0.5f, 0), {0, turn, 0});
}

void Flag(MeshBuilder& b, vec3 at, float height, vec4 colour) {
    Post(b, at, height, kWoodDark);
    b.Add(Shapes::Box({0.05f, 0.5f, 0.8f}, colour), at + vec3(0, height - 0.3f, 0.42f));
    b.Add(Shapes::Sphere(0.1f, 0, kGold), at + vec3(0, height + 0.05f, 0));
}

void Fire(MeshBuilder& b, vec3 at, float size = 1) {
    // Seven stones at 51.4 degrees make 359.8, which closes the ring.
    for (int i = 0; i < 7; ++i)
        b.Add(Shapes::Sphere(0.16f * size, 0, kStoneDark), at + OnCircle(0.45f * size, 51.4f * i, 0.1f));
    b.Add(Shapes::Cone(0.3f * size, 0.7f * size, 5, kFire), at + vec3(0, 0.4f * size, 0));
    b.Add(Shapes::Cone(0.16f * size, 0.5f * size, 5, kFlame), at + vec3(0.05f, 0.45f * size, 0.05f), {0, 30, 0});
}

void Brazier(MeshBuilder& b, vec3 at) {
    b.Add(Shapes::Cylinder(0.12f, 1.0f, 6, kStoneDark), at + vec3(0, 0.5f, 0));
    b.Add(Shapes::Cylinder(0.4f, 0.25f, 8, kGoldDeep), at + vec3(0, 1.1f, 0));
    b.Add(Shapes::Cone(0.28f, 0.55f, 5, kFire), at + vec3(0, 1.45f, 0));
    b.Add(Shapes::Cone(0.14f, 0.4f, 5, kFlame), at + vec3(0, 1.5f, 0), {0, 36, 0});
}

void SmallCactus(MeshBuilder& b, vec3 at, float height, bool flower) {
    b.Add(Shapes::Cylinder(0.22f, height, 7, kGreen), at + vec3(0, height / 2, 0));
    b.Add(Shapes::Sphere(0.22f, 0, kGreen), at + vec3(0, height, 0));
    b.Add(Shapes::Cylinder(0.14f, height * 0.4f, 6, kGreenDark), at + vec3(0.3f, height * 0.55f, 0));
    if (flower) b.Add(Shapes::Sphere(0.12f, 0, kPink), at + vec3(0, height + 0.18f, 0));
}

// Each step is a full block down to the ground, 0.45 behind the one before and one rise taller.
// Three steps of 0.5 from z 2.75 stand at 2.75, 2.3 and 1.85, with tops at 0.5, 1.0 and 1.5.
// Choose steps times rise to match the platform they lead to.
void Stairs(MeshBuilder& b, vec3 front, float width, int steps, float rise, vec4 colour) {
    for (int i = 0; i < steps; ++i)
        b.Add(Shapes::Box({width, rise * (i + 1), 0.45f}, colour),
              front + vec3(0, rise * (i + 1) / 2, -0.45f * i));
}

void Obelisk(MeshBuilder& b, vec3 at, float height) {
    b.Add(Shapes::Box({0.5f, height, 0.5f}, kStone), at + vec3(0, height / 2, 0));
    b.Add(Shapes::Cone(0.38f, 0.6f, 4, kGold), at + vec3(0, height + 0.3f, 0), {0, 45, 0});
}

// The little round creature every companion is, with big ears and a bright scarf.
void Tobbin(MeshBuilder& b, vec3 at, float size, vec4 body, vec4 scarf) {
    // Scales offsets from the feet, while `at` itself stays in scene units. Radii and heights are
    // multiplied by size separately, so a new part needs both, or it drifts off the body at sizes
    // other than 1.
    const auto s = [size](vec3 v) { return v * size; };
    b.Add(Shapes::Sphere(0.6f * size, 1, body), at + s({0, 0.65f, 0}), {}, {1, 0.95f, 1});
    b.Add(Shapes::Sphere(0.42f * size, 1, body), at + s({0, 1.4f, 0.05f}));
    for (float side : {-1.f, 1.f}) {
        // The side factor mirrors both the position and the lean, giving a matching pair of ears.
        b.Add(Shapes::Cone(0.2f * size, 0.6f * size, 5, body), at + s({side * 0.28f, 1.85f, 0}), {0, 0, -side * 25});
        b.Add(Shapes::Sphere(0.16f * size, 0, body), at + s({side * 0.32f, 0.1f, 0.2f}), {}, {1, 0.6f, 1.3f});
        b.Add(Shapes::Sphere(0.07f * size, 0, kInk), at + s({side * 0.15f, 1.45f, 0.38f}));
    }
    b.Add(Shapes::Cylinder(0.46f * size, 0.14f * size, 10, scarf), at + s({0, 1.08f, 0.02f}));
    b.Add(Shapes::Box(s({0.16f, 0.4f, 0.06f}), scarf), at + s({0.18f, 0.85f, 0.45f}), {0, 0, 10});
}

void Idol(MeshBuilder& b, vec3 at, float height, bool crown) {
    // The trunk radius follows from the height, and nearly all other measures follow from these
    // two, so the figure keeps its proportions: height 3 gives a radius of 0.51.
    const float r = height * 0.17f;
    b.Add(Shapes::Cylinder(r, height, 8, kGreen), at + vec3(0, height / 2, 0));
    b.Add(Shapes::Sphere(r, 1, kGreen), at + vec3(0, height, 0));
    for (float side : {-1.f, 1.f}) {
        // A cylinder laid on its side forms the shoulder, and the upright one after it the raised
        // forearm.
        b.Add(Shapes::Cylinder(r * 0.55f, r * 1.6f, 7, kGreenDark), at + vec3(side * r * 1.5f, height * 0.5f, 0), {0, 0, 90});
        b.Add(Shapes::Cylinder(r * 0.55f, height * 0.35f, 7, kGreenDark), at + vec3(side * r * 2.2f, height * 0.66f, 0));
        b.Add(Shapes::Sphere(r * 0.55f, 0, kGreenDark), at + vec3(side * r * 2.2f, height * 0.84f, 0));
        b.Add(Shapes::Box({r * 0.35f, r * 0.45f, 0.06f}, kInk), at + vec3(side * r * 0.4f, height * 0.78f, r * 0.98f));
    }
    b.Add(Shapes::Box({r * 0.9f, r * 0.18f, 0.06f}, kInk), at + vec3(0, height * 0.62f, r * 0.98f));
    // The crowned figure gets a gold band with six points, the plain one a ring of five blossoms
    // in alternating colours.
    if (crown) {
        b.Add(Shapes::Cylinder(r * 1.05f, r * 0.3f, 8, kGold), at + vec3(0, height * 1.02f, 0));
        for (int i = 0; i < 6; ++i)
            b.Add(Shapes::Cone(r * 0.22f, r * 0.8f, 4, kGold), at + OnCircle(r * 0.85f, 60.f * i, height * 1.02f + r * 0.5f));
    } else {
        for (int i = 0; i < 5; ++i)
            b.Add(Shapes::Sphere(r * 0.3f, 0, i % 2 ? kPink : kCream), at + OnCircle(r * 0.7f, 72.f * i, height + r * 0.75f));
    }
}

// ---- the cactus farm: fields that grow collectable cacti ----

std::vector<vec3> Rows(vec3 centre, int across, int along, float spacingX, float spacingZ) {
    // Lays out a grid centred on `centre`: three along at 1.1 apart fall at -1.1, 0 and 1.1, and a
    // single one falls on the centre. The height 0.16 is the top of a Bed, so change the two
    // together.
    std::vector<vec3> points;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j)
            points.push_back(centre + vec3((i - (across - 1) / 2.f) * spacingX, 0.16f, (j - (along - 1) / 2.f) * spacingZ));
    return points;
}

BuildingModels::Level CactusFarm1() {
    MeshBuilder b;
    Bed(b, {0, 0, 0}, 4.6f, 2.6f);
    FenceAround(b, 6.f, 4.4f, 2.f);
    Post(b, {2.6f, 0, 2.6f}, 1.3f);
    b.Add(Shapes::Box({1.f, 0.55f, 0.08f}, kMud), {2.6f, 1.25f, 2.7f});
    b.Add(Shapes::Sphere(0.14f, 0, kPink), {2.6f, 1.27f, 2.76f});
    Pot(b, {-2.4f, 0, 2.5f});
    // Three points across the single bed, at x -1.4, 0 and 1.4.
    return {b.Build(), {0, 0, 0}, Rows({0, 0, 0}, 3, 1, 1.4f, 1.f)};
}

BuildingModels::Level CactusFarm2() {
    MeshBuilder b;
    Bed(b, {-1.35f, 0, 0.3f}, 2.3f, 3.4f);
    Bed(b, {1.35f, 0, 0.3f}, 2.3f, 3.4f);
    // The beds' inner edges are at x -0.2 and 0.2 and the channel is 0.5 wide, so its stone edges
    // tuck slightly under the soil and leave no gap.
    Channel(b, {0, 0, 0.3f}, 3.6f);
    FenceAround(b, 7.4f, 5.6f, 2.2f);
    Hut(b, {-2.6f, 0, -2.2f}, {1.8f, 1.9f, 1.4f});
    Barrel(b, {0.9f, 0, -2.3f}, kWood);
    Barrel(b, {1.7f, 0, -2.35f}, kWoodDark);
    for (float x : {-3.7f, 3.7f}) Flag(b, {x, 0, 2.8f}, 2.2f, kTurquoise);
    // Uses the same centres as the two beds above, so the points stay on the soil; move them
    // together. Three per bed make six.
    auto points = Rows({-1.35f, 0, 0.3f}, 1, 3, 1.f, 1.1f);
    for (const auto& p : Rows({1.35f, 0, 0.3f}, 1, 3, 1.f, 1.1f)) points.push_back(p);
    return {b.Build(), {0, 0, 0}, points};
}

BuildingModels::Level CactusFarm3() {
    MeshBuilder b;
    for (float x : {-2.5f, 0.f, 2.5f}) Bed(b, {x, 0, 0.6f}, 1.9f, 3.6f);
    // The beds leave gaps of 0.6 between them, for instance from x 0.95 to 1.55, and a 0.5 channel
    // fits in the middle.
    for (float x : {-1.25f, 1.25f}) Channel(b, {x, 0, 0.6f}, 3.8f);
    FenceAround(b, 8.8f, 7.2f, 2.4f);
    Awning(b, {1.6f, 0, -2.5f}, 3.6f, 1.6f, 2.1f, kRed, kCream);
    Hut(b, {-2.9f, 0, -2.6f}, {2.2f, 2.3f, 1.6f});
    Pot(b, {0.6f, 0, -2.6f}, 1.1f);
    Pot(b, {1.4f, 0, -2.7f}, 0.8f, kTurquoise);
    Barrel(b, {2.4f, 0, -2.6f});
    Hay(b, {3.2f, 0, -2.2f}, 80);
    // The scarecrow that keeps the birds off the blooms.
    Post(b, {3.9f, 0, 2.9f}, 1.9f);
    b.Add(Shapes::Box({1.2f, 0.1f, 0.1f}, kWood), {3.9f, 1.5f, 2.9f});
    b.Add(Shapes::Box({0.6f, 0.7f, 0.3f}, kRed), {3.9f, 1.35f, 2.9f});
    b.Add(Shapes::Sphere(0.24f, 0, kHay), {3.9f, 2.05f, 2.9f});
    b.Add(Shapes::Cone(0.38f, 0.3f, 8, kGoldDeep), {3.9f, 2.3f, 2.9f});
    // The flags stand on the fence corners: half of 8.8 by 7.2 is 4.4 by 3.6.
    for (float x : {-4.4f, 4.4f})
        for (float z : {-3.6f, 3.6f}) Flag(b, {x, 0, z}, 2.5f, z > 0 ? kTurquoise : kRed);
    std::vector<vec3> points;
    // Repeats the x positions of the beds, three points on each, nine in all.
    for (float x : {-2.5f, 0.f, 2.5f})
        for (const auto& p : Rows({x, 0, 0.6f}, 1, 3, 1.f, 1.15f)) points.push_back(p);
    return {b.Build(), {0, 0, 0}, points};
}

// ---- the camel farm ----

// A ring of fence with its gate at the front.
void Corral(MeshBuilder& b, float radius, int sides) {
    // Skips the first and last sides, which meet at angle 0, to leave the gate open at the front.
    // With 10 sides it draws 8 and the opening runs from 324 to 36 degrees, about 3.5 m wide at
    // radius 3.
    for (int i = 1; i < sides - 1; ++i)
        FenceLine(b, OnCircle(radius, 360.f * i / sides), OnCircle(radius, 360.f * (i + 1) / sides), 1.f);
}

BuildingModels::Level CamelFarm1() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(3.1f, 0.1f, 14, {0.80f, 0.64f, 0.44f, 1}), {0, 0.05f, 0});
    Corral(b, 3.f, 10);
    Hay(b, {-1.2f, 0, -1.4f}, 20);
    // Lies on the bale before it, turned a little so the two do not line up.
    Hay(b, {-0.4f, 0.6f, -1.5f}, 35);
    Trough(b, {1.3f, 0, -1.2f}, -30);
    return {b.Build(), {6.4f, 1.2f, 6.4f}, {}};
}

BuildingModels::Level CamelFarm2() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(3.4f, 0.1f, 14, {0.80f, 0.64f, 0.44f, 1}), {0, 0.05f, 0.8f});
    // The stable: a long shed open to the yard on columns.
    b.Add(Shapes::Box({5.2f, 2.6f, 0.4f}, kMud), {0, 1.3f, -2.4f});
    for (float x : {-2.5f, 2.5f}) b.Add(Shapes::Box({0.4f, 2.6f, 2.f}, kMud), {x, 1.3f, -1.6f});
    for (float x : {-1.2f, 0.f, 1.2f}) b.Add(Shapes::Box({0.3f, 2.5f, 0.3f}, kMudDark), {x, 1.25f, -0.7f});
    // Reaches from z -2.8 to -0.2, which covers the back wall and the columns with some overhang.
    b.Add(Shapes::Box({5.8f, 0.25f, 2.6f}, kRoof), {0, 2.7f, -1.5f});
    Awning(b, {0, 0, 0.1f}, 5.f, 1.2f, 2.1f, kBlue, kCream);
    Corral(b, 3.3f, 12);
    Hay(b, {-1.6f, 0, -1.4f});
    Hay(b, {-1.6f, 0.6f, -1.5f}, 10);
    Trough(b, {1.4f, 0, -1.3f});
    b.Add(Shapes::Sphere(0.35f, 0, kCream), {2.3f, 0.3f, 1.9f}, {}, {1, 0.8f, 1});
    b.Add(Shapes::Sphere(0.35f, 0, kHay), {2.6f, 0.3f, 2.4f}, {}, {1, 0.8f, 1});
    return {b.Build(), {7.f, 3.f, 7.2f}, {}};
}

BuildingModels::Level CamelFarm3() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(3.9f, 0.1f, 16, {0.80f, 0.64f, 0.44f, 1}), {0, 0.05f, 1.f});
    b.Add(Shapes::Box({7.f, 3.2f, 0.5f}, kMud), {0, 1.6f, -2.8f});
    for (float x : {-3.3f, 3.3f}) b.Add(Shapes::Box({0.5f, 3.2f, 2.4f}, kMud), {x, 1.6f, -1.9f});
    for (float x : {-2.f, -0.7f, 0.7f, 2.f}) b.Add(Shapes::Box({0.35f, 3.1f, 0.35f}, kMudDark), {x, 1.55f, -0.9f});
    // The underside is at 3.2, level with the wall tops, and the columns end 0.1 lower.
    b.Add(Shapes::Box({7.6f, 0.3f, 3.f}, kRoof), {0, 3.35f, -1.8f});
    // A lookout tower at the corner, crowned like the houses of the rich.
    b.Add(Shapes::Box({1.8f, 5.4f, 1.8f}, kMud), {-3.2f, 2.7f, -2.5f});
    b.Add(Shapes::Box({2.1f, 0.3f, 2.1f}, kRoof), {-3.2f, 5.5f, -2.5f});
    // Four corner blocks on the tower roof. Their bases at 5.625 sink slightly into the slab,
    // whose top is at 5.65, so no gap shows.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.6f, 0.6f}) b.Add(Shapes::Box({0.35f, 0.45f, 0.35f}, kMud), {-3.2f + x, 5.85f, -2.5f + z});
    // Set 0.02 in front of the tower face at z -1.6, and high enough to clear the stable roof.
    b.Add(Shapes::Box({0.6f, 0.9f, 0.08f}, kWoodDark), {-3.2f, 4.3f, -1.58f});
    Awning(b, {0.5f, 0, 0.4f}, 6.f, 1.4f, 2.4f, kRed, kCream);
    Corral(b, 3.8f, 14);
    Hay(b, {-1.8f, 0, -1.6f});
    Hay(b, {-1.8f, 0.6f, -1.7f}, 15);
    Hay(b, {-0.7f, 0, -1.7f}, -10);
    Trough(b, {1.5f, 0, -1.4f});
    Trough(b, {2.6f, 0, 1.6f}, 70);
    for (float x : {-4.2f, 4.2f}) Flag(b, {x, 0, 3.2f}, 3.f, x < 0 ? kBlue : kRed);
    b.Add(Shapes::Box({0.9f, 0.18f, 0.6f}, kRed), {1.9f, 1.1f, -2.5f});
    b.Add(Shapes::Box({0.9f, 0.18f, 0.6f}, kBlue), {0.8f, 1.1f, -2.5f});
    return {b.Build(), {8.2f, 3.6f, 8.4f}, {}};
}

// ---- the shaman's hut ----

void RoundHut(MeshBuilder& b, vec3 at, float radius, float wall, float roof, vec4 roofColour) {
    b.Add(Shapes::Cylinder(radius, wall, 10, kMud), at + vec3(0, wall / 2, 0));
    b.Add(Shapes::Cylinder(radius * 1.02f, 0.2f, 10, kMudDark), at + vec3(0, 0.1f, 0));
    // The cone's base dips 0.05 into the wall so no slit shows below it, and its radius of 1.35
    // times the wall's makes the eaves.
    b.Add(Shapes::Cone(radius * 1.35f, roof, 10, roofColour), at + vec3(0, wall + roof / 2 - 0.05f, 0));
    b.Add(Shapes::Box({0.8f, 1.45f, 0.12f}, kWoodDark), at + vec3(0, 0.72f, radius - 0.02f));
}

void Totem(MeshBuilder& b, vec3 at, float height, bool wings) {
    const vec4 bands[] = {kRed, kTurquoise, kGold, kBlue};
    // Four equal bands: a height of 2.6 gives 0.65 apiece. The eyes sit a little above the middle
    // of their band and just proud of its front face.
    const float piece = height / 4;
    for (int i = 0; i < 4; ++i) {
        b.Add(Shapes::Box({0.55f, piece, 0.55f}, bands[i]), at + vec3(0, piece * (i + 0.5f), 0));
        for (float side : {-0.13f, 0.13f})
            b.Add(Shapes::Box({0.1f, 0.1f, 0.05f}, kInk), at + vec3(side, piece * (i + 0.65f), 0.29f));
    }
    if (wings)
        for (float side : {-1.f, 1.f})
            b.Add(Shapes::Box({0.9f, 0.18f, 0.12f}, kGold), at + vec3(side * 0.7f, height * 0.85f, 0), {0, 0, side * 15});
}

void Charms(MeshBuilder& b, vec3 at, float width) {
    b.Add(Shapes::Box({width, 0.04f, 0.04f}, kWoodDark), at);
    for (int i = 0; i < 4; ++i) {
        // Centres four charms in equal shares of the string: a width of 1.6 puts them at -0.6,
        // -0.2, 0.2 and 0.6. Odd and even ones differ in colour and lean opposite ways.
        const float x = -width / 2 + width * (i + 0.5f) / 4;
        b.Add(Shapes::Box({0.02f, 0.35f, 0.02f}, kWoodDark), at + vec3(x, -0.18f, 0));
        b.Add(Shapes::Box({0.08f, 0.26f, 0.08f}, i % 2 ? kBone : kPurple), at + vec3(x, -0.45f, 0), {0, 0, 20.f * (i % 2 ? 1 : -1)});
    }
}

BuildingModels::Level Shaman1() {
    MeshBuilder b;
    RoundHut(b, {0, 0, -0.3f}, 1.6f, 2.f, 1.8f, kHay);
    Fire(b, {1.4f, 0, 1.7f});
    Pot(b, {-1.5f, 0, 1.3f}, 0.8f, kPurple);
    return {b.Build(), {3.6f, 3.8f, 3.6f}, {}};
}

BuildingModels::Level Shaman2() {
    MeshBuilder b;
    RoundHut(b, {0, 0, -0.4f}, 2.f, 2.3f, 2.1f, kHay);
    for (float x : {-2.4f, 2.4f}) Totem(b, {x, 0, 1.2f}, 2.6f, false);
    // The string hangs 0.05 in front of the hut's wall, whose front is at z 1.6, and below the
    // wall top at 2.3. The charms end above the door.
    Charms(b, {0, 2.15f, 1.65f}, 1.6f);
    Fire(b, {0.9f, 0, 2.5f}, 1.1f);
    b.Add(Shapes::Cylinder(0.35f, 0.6f, 8, kRed), {-1.1f, 0.3f, 2.2f});
    b.Add(Shapes::Cylinder(0.37f, 0.06f, 8, kCream), {-1.1f, 0.62f, 2.2f});
    return {b.Build(), {4.4f, 4.4f, 4.4f}, {}};
}

BuildingModels::Level Shaman3() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(3.3f, 0.6f, 12, kStone), {0, 0.3f, -0.3f});
    b.Add(Shapes::Cylinder(3.4f, 0.12f, 12, kStoneDark), {0, 0.62f, -0.3f});
    // Two steps of 0.3 climb to 0.6, the top of the stone platform. The hut, totem, posts and fire
    // below use that 0.6 as their ground height.
    Stairs(b, {0, 0, 3.3f}, 1.8f, 2, 0.3f, kStone);
    RoundHut(b, {0, 0.6f, -0.6f}, 2.3f, 2.5f, 1.4f, kPurple);
    // A second, steeper cone on the hut's low roof. It starts at 4.15, below the first tip at
    // 4.45, so the two overlap, and the gold ball covers its own tip at 5.65.
    b.Add(Shapes::Cone(1.5f, 1.5f, 10, kHay), {0, 4.9f, -0.6f});
    b.Add(Shapes::Sphere(0.3f, 0, kGold), {0, 5.75f, -0.6f});
    Totem(b, {-2.6f, 0.6f, 1.2f}, 4.6f, true);
    Charms(b, {0, 2.85f, 1.75f}, 1.8f);
    // The moonstone the shaman reads the night from.
    b.Add(Shapes::Cylinder(0.35f, 1.f, 6, kStoneDark), {2.3f, 1.1f, 1.3f});
    b.Add(Shapes::Sphere(0.42f, 0, kMoon), {2.3f, 1.95f, 1.3f}, {0, 20, 0}, {0.8f, 1.4f, 0.8f});
    for (float x : {-1.6f, 1.6f}) {
        Post(b, {x, 0.6f, 2.5f}, 1.8f, kWoodDark);
        b.Add(Shapes::Box({0.3f, 0.4f, 0.3f}, kFlame), {x, 2.55f, 2.5f});
    }
    // Five banners fan out from -60 to 60 degrees across the front. The -0.6 in z moves the
    // circle's centre to the hut's, and a yaw equal to the angle turns each banner outwards.
    for (int i = 0; i < 5; ++i)
        b.Add(Shapes::Box({0.12f, 1.2f, 0.03f}, i % 2 ? kTurquoise : kRed), OnCircle(2.9f, -60.f + 30.f * i, 2.9f) + vec3(0, 0, -0.6f),
              {0, -60.f + 30.f * i, 0});
    Fire(b, {0.6f, 0.6f, 1.8f}, 0.9f);
    return {b.Build(), {6.6f, 6.f, 6.6f}, {}};
}

// ---- the cactus god ----

BuildingModels::Level CactusGod1() {
    MeshBuilder b;
    b.Add(Shapes::Box({1.8f, 0.8f, 1.8f}, kStone), {0, 0.4f, 0});
    // Stands at 0.8, the top of the base block; raising the base means raising the idol.
    Idol(b, {0, 0.8f, 0}, 2.f, false);
    b.Add(Shapes::Cylinder(0.4f, 0.2f, 8, kGoldDeep), {0, 0.1f, 1.4f});
    for (int i = 0; i < 3; ++i) b.Add(Shapes::Sphere(0.12f, 0, kPink), vec3(0, 0.25f, 1.4f) + OnCircle(0.18f, 120.f * i));
    return {b.Build(), {2.2f, 3.2f, 2.2f}, {}};
}

BuildingModels::Level CactusGod2() {
    MeshBuilder b;
    b.Add(Shapes::Box({3.2f, 0.5f, 3.2f}, kStone), {0, 0.25f, 0});
    b.Add(Shapes::Box({2.3f, 0.5f, 2.3f}, kStoneDark), {0, 0.75f, 0});
    Idol(b, {0, 1.f, 0}, 3.f, false);
    for (float x : {-1.9f, 1.9f}) Brazier(b, {x, 0, 1.9f});
    for (float x : {-1.2f, 0.f, 1.2f}) SmallCactus(b, {x, 0, 2.2f}, 0.6f, true);
    return {b.Build(), {3.6f, 4.6f, 3.6f}, {}};
}

BuildingModels::Level CactusGod3() {
    MeshBuilder b;
    const float steps[] = {5.f, 4.f, 3.f};
    // Three tiers of 0.5, with centres at 0.25, 0.75 and 1.25, bring the top to 1.5. The gold
    // trim, stairs, idol and braziers below rely on that height.
    for (int i = 0; i < 3; ++i)
        b.Add(Shapes::Box({steps[i], 0.5f, steps[i]}, i % 2 ? kStoneDark : kStone), {0, 0.25f + 0.5f * i, 0});
    b.Add(Shapes::Box({3.05f, 0.08f, 3.05f}, kGold), {0, 1.5f, 0});
    Stairs(b, {0, 0, 2.75f}, 1.6f, 3, 0.5f, kStone);
    // The sun disk behind the god.
    b.Add(Shapes::Cylinder(1.7f, 0.15f, 14, kGold), {0, 4.f, -0.9f}, {90, 0, 0});
    // The smaller disk's front face is at z -0.765, ahead of the larger one's -0.825, which leaves
    // the larger as a gold rim.
    b.Add(Shapes::Cylinder(1.3f, 0.17f, 14, kGoldDeep), {0, 4.f, -0.85f}, {90, 0, 0});
    Idol(b, {0, 1.5f, 0}, 3.8f, true);
    for (float x : {-2.2f, 2.2f})
        for (float z : {-2.2f, 2.2f}) Obelisk(b, {x, 0, z}, 3.2f);
    for (float x : {-1.5f, 1.5f}) Brazier(b, {x, 1.5f, 1.1f});
    // Leaves out x 0, where the stairs come down.
    for (float x : {-2.f, -1.f, 1.f, 2.f}) SmallCactus(b, {x, 0, 3.f}, 0.7f, true);
    return {b.Build(), {5.6f, 6.2f, 5.6f}, {}};
}

// ---- the companion statue ----

BuildingModels::Level Statue1() {
    MeshBuilder b;
    b.Add(Shapes::Box({1.3f, 1.f, 1.3f}, kStone), {0, 0.5f, 0});
    b.Add(Shapes::Box({1.45f, 0.12f, 1.45f}, kStoneDark), {0, 1.02f, 0});
    // The feet stand at 1.08, the top of the cap slab: 1.02 plus half of 0.12.
    Tobbin(b, {0, 1.08f, 0}, 0.9f, kStoneDark, kStone);
    return {b.Build(), {1.6f, 3.f, 1.6f}, {}};
}

BuildingModels::Level Statue2() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(2.2f, 0.12f, 12, kStoneDark), {0, 0.06f, 0});
    for (int i = 0; i < 8; ++i) {
        const vec3 at = OnCircle(1.9f, 45.f * i + 22.5f);
        // Stones sit at 22.5 degrees and every 45 after that. The first and last come out at z
        // 1.76 and are skipped; the next pair at 0.73 stays, so six of the eight are placed.
        if (at.z > 1.f) continue;  // the way in stays open
        b.Add(Shapes::Sphere(0.3f, 0, kStone), at + vec3(0, 0.2f, 0));
    }
    for (float x : {-1.f, 1.f}) SmallCactus(b, {x * 1.5f, 0, 1.5f}, 0.5f, true);
    b.Add(Shapes::Box({1.5f, 1.4f, 1.5f}, kStone), {0, 0.7f, 0});
    b.Add(Shapes::Box({1.7f, 0.15f, 1.7f}, kTurquoise), {0, 1.45f, 0});
    Tobbin(b, {0, 1.52f, 0}, 1.2f, {0.84f, 0.56f, 0.38f, 1}, kTurquoise);
    return {b.Build(), {2.f, 4.4f, 2.f}, {}};
}

BuildingModels::Level Statue3() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(2.8f, 0.14f, 14, kTurquoise), {0, 0.07f, 0});
    // Narrower than the turquoise disk and 0.06 higher, so the lower one shows as a rim 0.3 wide.
    b.Add(Shapes::Cylinder(2.5f, 0.16f, 14, kStone), {0, 0.12f, 0});
    b.Add(Shapes::Box({2.2f, 0.6f, 2.2f}, kStone), {0, 0.3f, 0});
    b.Add(Shapes::Box({1.7f, 1.3f, 1.7f}, kStoneDark), {0, 1.25f, 0});
    b.Add(Shapes::Box({1.9f, 0.15f, 1.9f}, kGold), {0, 1.95f, 0});
    // The arch behind the statue.
    for (float x : {-1.9f, 1.9f}) {
        b.Add(Shapes::Cylinder(0.3f, 4.8f, 8, kStone), {x, 2.4f, -1.4f});
        b.Add(Shapes::Box({0.8f, 0.3f, 0.8f}, kGold), {x, 4.9f, -1.4f});
    }
    // The lintel's underside at 5.0 sinks 0.05 into the gold blocks on the pillars, tying the arch
    // together.
    b.Add(Shapes::Box({4.7f, 0.5f, 0.8f}, kStone), {0, 5.25f, -1.4f});
    b.Add(Shapes::Box({4.9f, 0.12f, 0.9f}, kGold), {0, 5.55f, -1.4f});
    Tobbin(b, {0, 2.02f, 0}, 1.35f, kGold, kTurquoise);
    for (float x : {-2.6f, 2.6f}) Flag(b, {x, 0, 1.6f}, 3.2f, kTurquoise);
    // Six cacti along the rim from 120 to 180 degrees, behind the statue on the +x side, 12
    // degrees apart. They are lifted 0.2 to the top of the stone disk, and those with an odd index
    // bear a flower.
    for (int i = 0; i < 6; ++i) SmallCactus(b, OnCircle(2.5f, 150.f + 12.f * i - 30.f) * vec3(1, 0, 1) + vec3(0, 0.2f, 0), 0.45f, i % 2);
    return {b.Build(), {3.f, 6.f, 3.f}, {}};
}

using Maker = BuildingModels::Level (*)();

}  // namespace

// Index 0 is level 1, in the order of the makers' lists. The returned reference stays valid, as a
// map does not move its values when it grows and nothing here removes them. An unknown id yields
// an empty list, which is kept too, so check the size before indexing.
const std::vector<BuildingModels::Level>& BuildingModels::Levels(const std::string& buildingId) {
    static const std::map<std::string, std::vector<Maker>> makers = {
        {BuildingCatalog::CactusFarmId, {CactusFarm1, CactusFarm2, CactusFarm3}},
        {BuildingCatalog::CamelFarmId, {CamelFarm1, CamelFarm2, CamelFarm3}},
        {BuildingCatalog::ShamanId, {Shaman1, Shaman2, Shaman3}},
        {BuildingCatalog::CactusGodId, {CactusGod1, CactusGod2, CactusGod3}},
        {BuildingCatalog::FriendStatueId, {Statue1, Statue2, Statue3}},
    };
    static std::map<std::string, std::vector<Level>> built;
    if (auto it = built.find(buildingId); it != built.end()) return it->second;
    auto& levels = built[buildingId];
    if (auto maker = makers.find(buildingId); maker != makers.end())
        for (Maker make : maker->second) levels.push_back(make());
    return levels;
}

// Built once, on the first call; later calls share the same mesh.
MeshPtr BuildingModels::Plot() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Add(Shapes::Box({4.f, 0.04f, 4.f}, {0.84f, 0.68f, 0.46f, 1}), {0, 0.02f, 0});
        for (float x : {-2.f, 2.f})
            for (float z : {-2.f, 2.f}) Post(b, {x, 0, z}, 0.7f);
        // The strings run at 0.55, below the tops of the 0.7 posts.
        for (float z : {-2.f, 2.f}) b.Add(Shapes::Box({4.f, 0.04f, 0.04f}, kCream), {0, 0.55f, z});
        for (float x : {-2.f, 2.f}) b.Add(Shapes::Box({0.04f, 0.04f, 4.f}, kCream), {x, 0.55f, 0});
        Post(b, {1.4f, 0, 2.4f}, 1.1f);
        b.Add(Shapes::Box({0.9f, 0.5f, 0.08f}, kWood), {1.4f, 1.f, 2.46f});
        // Handle and head share one 30 degree tilt and read as a single hammer. Board, handle and
        // head lie at growing z, each showing in front of the last.
        b.Add(Shapes::Box({0.5f, 0.1f, 0.04f}, kInk), {1.4f, 1.05f, 2.51f}, {0, 0, 30});
        b.Add(Shapes::Box({0.15f, 0.25f, 0.05f}, kStoneDark), {1.58f, 1.14f, 2.52f}, {0, 0, 30});
        return b.Build();
    }();
    return mesh;
}

}  // namespace quorrin
