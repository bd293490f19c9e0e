/*
 * Composes each desert prop into a single mesh by adding coloured primitives to a MeshBuilder,
 * placed by an offset and, where needed, a rotation in degrees and a scale. The functions share
 * nothing but the colours and Shade. Every call builds a new mesh, so a caller placing many equal
 * props keeps the returned pointer, as DesertBuilder does for rocks and dunes.
 */
#include "game/world/desert_props.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
namespace Shapes = engine::Shapes;

const glm::vec4 kCactusGreen{0.33f, 0.62f, 0.36f, 1};
const glm::vec4 kCactusDark{0.25f, 0.5f, 0.3f, 1};
const glm::vec4 kFlowerPink{0.98f, 0.45f, 0.62f, 1};
const glm::vec4 kTrunk{0.55f, 0.38f, 0.24f, 1};
const glm::vec4 kLeaf{0.36f, 0.66f, 0.3f, 1};
const glm::vec4 kRock{0.72f, 0.55f, 0.42f, 1};
const glm::vec4 kMudBrick{0.87f, 0.7f, 0.52f, 1};
using palette::kRoof;
const glm::vec4 kDoor{0.42f, 0.27f, 0.18f, 1};
using palette::kWater;
using palette::kSand;

glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }
}  // namespace

// The height is that of the trunk's cylinder; the round cap and the flower rise above it. Arms
// alternate sides and start 0.15 of the height apart from 0.45 up, so a third arm leaves the trunk
// at 0.75 and its upright ends above the trunk: 0.75 + 0.32 = 1.07.
engine::MeshPtr DesertProps::Cactus(float height, int arms) {
    MeshBuilder b;
    float r = 0.22f + height * 0.05f;
    b.Add(Shapes::Cylinder(r, height, 7, kCactusGreen), {0, height / 2, 0});
    b.Add(Shapes::Sphere(r, 0, kCactusGreen), {0, height, 0});
    for (int i = 0; i < arms; ++i) {
        float side = i % 2 == 0 ? 1.f : -1.f;
        float y = height * (0.45f + 0.15f * static_cast<float>(i));
        float armLength = height * 0.32f;
        // Turned on its side, this piece spans 0.5 r to 2.7 r from the axis: it starts inside the
        // trunk and ends just past the upright's centre at 2.6 r, so neither joint shows a gap.
        b.Add(Shapes::Cylinder(r * 0.7f, r * 2.2f, 6, kCactusDark), {side * r * 1.6f, y, 0}, {0, 0, 90});
        b.Add(Shapes::Cylinder(r * 0.7f, armLength, 6, kCactusDark), {side * r * 2.6f, y + armLength / 2, 0});
        b.Add(Shapes::Sphere(r * 0.7f, 0, kCactusDark), {side * r * 2.6f, y + armLength, 0});
    }
    b.Add(Shapes::Sphere(r * 0.45f, 0, kFlowerPink), {0, height + r * 0.8f, 0});
    return b.Build();
}

engine::MeshPtr DesertProps::Palm(float height) {
    MeshBuilder b;
    const int segments = 4;
    for (int i = 0; i < segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float seg = height / segments;
        // The sideways offsets come to 0, 0.0375, 0.15 and 0.3375, so the trunk curves more
        // towards the top; the extra 5% of length covers the joints that the tilt would open.
        b.Add(Shapes::Cylinder(0.28f - 0.04f * i, seg * 1.05f, 6, kTrunk), {0.15f * i * t, seg * (i + 0.5f), 0},
              {0, 0, -4.f * i});
    }
    glm::vec3 top{0.15f * segments * 0.75f, height, 0};
    for (int i = 0; i < 6; ++i) {
        float yaw = 60.f * i;
        b.Add(Shapes::Box({0.5f, 0.08f, 2.4f}, kLeaf), top + glm::vec3(std::sin(glm::radians(yaw)) * 1.1f, -0.25f,
                                                                       std::cos(glm::radians(yaw)) * 1.1f),
              {18, yaw, 0});
    }
    b.Add(Shapes::Sphere(0.3f, 0, kTrunk), top + glm::vec3(0, -0.2f, 0));
    return b.Build();
}

engine::MeshPtr DesertProps::Rock() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.5f, 0, kRock), {0, 0.35f, 0}, {0, 0, 0}, {1.f, 0.75f, 1.f});
    b.Add(Shapes::Sphere(0.32f, 0, Shade(kRock, 0.92f)), {0.35f, 0.2f, 0.2f}, {20, 40, 0});
    return b.Build();
}

engine::MeshPtr DesertProps::House(const glm::vec3& size) {
    MeshBuilder b;
    b.Add(Shapes::Box(size, kMudBrick), {0, size.y / 2, 0});
    b.Add(Shapes::Box({size.x * 1.08f, 0.25f, size.z * 1.08f}, kRoof), {0, size.y + 0.12f, 0});
    b.Add(Shapes::Box({size.x * 0.5f, 0.5f, size.z * 0.5f}, Shade(kMudBrick, 0.95f)), {0, size.y + 0.5f, 0});
    b.Add(Shapes::Box({0.9f, 1.7f, 0.1f}, kDoor), {0, 0.85f, size.z / 2 + 0.02f});
    for (float x : {-size.x * 0.3f, size.x * 0.3f})
        b.Add(Shapes::Box({0.55f, 0.55f, 0.1f}, Shade(kDoor, 0.8f)), {x, size.y * 0.62f, size.z / 2 + 0.02f});
    return b.Build();
}

engine::MeshPtr DesertProps::Well() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(1.3f, 0.9f, 10, kRock), {0, 0.45f, 0});
    // The wall is a drum ending at 0.9; the water shows because its top lies at 0.91.
    b.Add(Shapes::Cylinder(1.0f, 0.1f, 10, kWater), {0, 0.86f, 0});
    for (float x : {-1.1f, 1.1f}) b.Add(Shapes::Box({0.15f, 1.8f, 0.15f}, kTrunk), {x, 1.6f, 0});
    b.Add(Shapes::Box({2.6f, 0.15f, 0.15f}, kTrunk), {0, 2.45f, 0});
    b.Add(Shapes::Cone(1.6f, 0.8f, 4, kRoof), {0, 2.9f, 0}, {0, 45, 0});
    return b.Build();
}

engine::MeshPtr DesertProps::Dune() {
    MeshBuilder b;
    // A caller's z scale multiplies with this 0.7: DesertBuilder passes 0.7 of the radius, so a
    // dune of radius 10 reaches 10 along x and 4.9 along z.
    b.Add(Shapes::Sphere(1.f, 1, kSand), {0, 0, 0}, {0, 0, 0}, {1.f, 1.f, 0.7f});
    return b.Build();
}

}  // namespace quorrin
