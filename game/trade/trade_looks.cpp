/*
 * Builds the three props from coloured primitives: a method fills its own MeshBuilder and returns
 * the mesh from Build, keeping no state between calls. Parts have no parent to follow. Positions
 * are in the prop's own space and give a part's middle, so a part of height s resting at height h
 * sits at y = h + s / 2. Resizing one part therefore means moving by hand whatever is stacked on
 * it.
 */
#include "game/trade/trade_looks.h"

#include "game/core/palette.h"

namespace quorrin {

namespace {
namespace Shapes = engine::Shapes;
using glm::vec3;
using glm::vec4;

using palette::kWood;
using palette::kWoodDark;
const vec4 kAwning{0.91f, 0.69f, 0.24f, 1};
const vec4 kAwningAlt{0.36f, 0.23f, 0.55f, 1};
using palette::kClay;
using palette::kTurquoise;
using palette::kStone;
using palette::kStoneDark;
using palette::kGold;
using palette::kSand;
using palette::kGlass;
}  // namespace

engine::MeshPtr TradeLooks::Stall() {
    engine::MeshBuilder b;
    for (float x : {-1.4f, 1.4f})
        for (float z : {-0.6f, 0.6f}) b.Add(Shapes::Box({0.12f, 2.4f, 0.12f}, kWoodDark), {x, 1.2f, z});
    // The awning: stripes of two cloths, tilted towards the front.
    for (int i = 0; i < 7; ++i)
        b.Add(Shapes::Box({0.42f, 0.06f, 1.6f}, i % 2 ? kAwningAlt : kAwning), {-1.26f + 0.42f * i, 2.45f, 0.05f}, {-10, 0, 0});
    // A point hangs under the front of each stripe; the 180 degree turn puts the tip down. Using
    // the same x formula and the same i % 2 as the stripes keeps the cloths matched, from x =
    // -1.26 to 1.26.
    for (int i = 0; i < 7; ++i)
        b.Add(Shapes::Cone(0.2f, 0.25f, 4, i % 2 ? kAwningAlt : kAwning), {-1.26f + 0.42f * i, 2.2f, 0.88f}, {180, 45, 0});
    // The counter and its wares.
    b.Add(Shapes::Box({2.8f, 0.9f, 0.7f}, kWood), {0, 0.45f, -0.25f});
    // This slab spans y 0.90 to 0.98, and the wares take their heights from its top: the 0.34 high
    // jar sits at 0.98 + 0.17 = 1.15.
    b.Add(Shapes::Box({2.9f, 0.08f, 0.8f}, kWoodDark), {0, 0.94f, -0.25f});
    b.Add(Shapes::Cylinder(0.16f, 0.34f, 8, kClay), {-1.0f, 1.15f, -0.3f});
    b.Add(Shapes::Sphere(0.17f, 1, kClay), {-0.62f, 1.14f, -0.3f});
    b.Add(Shapes::Cylinder(0.07f, 0.08f, 8, kClay), {-0.62f, 1.33f, -0.3f});
    b.Add(Shapes::Cylinder(0.12f, 0.6f, 8, kSand), {-0.1f, 1.1f, -0.3f}, {0, 0, 90});
    b.Add(Shapes::Cylinder(0.12f, 0.6f, 8, kSand), {-0.1f, 1.3f, -0.3f}, {0, 0, 90});
    b.Add(Shapes::Box({0.3f, 0.22f, 0.3f}, kTurquoise), {0.45f, 1.09f, -0.28f}, {0, 20, 0});
    b.Add(Shapes::Sphere(0.1f, 0, kGold), {0.9f, 1.06f, -0.2f});
    b.Add(Shapes::Sphere(0.08f, 0, kGold), {1.04f, 1.04f, -0.32f});
    b.Add(Shapes::Sphere(0.07f, 0, kGold), {0.95f, 1.15f, -0.28f});
    // Crates and a rug beside the stall.
    b.Add(Shapes::Box({0.6f, 0.6f, 0.6f}, kWood), {1.85f, 0.3f, 0.3f}, {0, 12, 0});
    b.Add(Shapes::Box({0.45f, 0.45f, 0.45f}, kWoodDark), {1.8f, 0.82f, 0.3f}, {0, -8, 0});
    b.Add(Shapes::Box({1.6f, 0.02f, 1.0f}, kAwningAlt), {0, 0.01f, 1.25f});
    // The upper cloth tops out at 0.0275 and the lower at 0.02, so the two faces don't flicker
    // through each other.
    b.Add(Shapes::Box({1.4f, 0.025f, 0.8f}, kAwning), {0, 0.015f, 1.25f});
    return b.Build();
}

engine::MeshPtr TradeLooks::Shrine() {
    engine::MeshBuilder b;
    b.Add(Shapes::Box({3.0f, 0.3f, 2.4f}, kStoneDark), {0, 0.15f, 0});
    b.Add(Shapes::Box({2.5f, 0.3f, 1.9f}, kStone), {0, 0.45f, 0});
    for (float x : {-1.0f, 1.0f}) {
        b.Add(Shapes::Cylinder(0.22f, 2.3f, 8, kStone), {x, 1.75f, 0});
        b.Add(Shapes::Box({0.55f, 0.2f, 0.55f}, kStoneDark), {x, 0.7f, 0});
        b.Add(Shapes::Box({0.55f, 0.2f, 0.55f}, kStoneDark), {x, 2.95f, 0});
    }
    b.Add(Shapes::Box({2.8f, 0.3f, 0.8f}, kStone), {0, 3.2f, 0});
    b.Add(Shapes::Box({2.9f, 0.08f, 0.85f}, kTurquoise), {0, 3.39f, 0});
    // The hourglass between the pillars, sand running down.
    b.Add(Shapes::Cylinder(0.5f, 0.12f, 10, kGold), {0, 0.66f, 0});
    // The glass cones overlap: the lower one ends at 1.55, the upper begins at 1.15. They cross at
    // 1.35, which leaves a waist about 0.09 in radius for the sand.
    b.Add(Shapes::Cone(0.42f, 0.9f, 10, kGlass), {0, 1.6f, 0}, {180, 0, 0});
    b.Add(Shapes::Cone(0.42f, 0.9f, 10, kGlass), {0, 1.1f, 0});
    b.Add(Shapes::Cone(0.3f, 0.5f, 10, kSand), {0, 0.95f, 0});
    b.Add(Shapes::Cone(0.22f, 0.3f, 10, kSand), {0, 1.85f, 0}, {180, 0, 0});
    b.Add(Shapes::Cylinder(0.5f, 0.12f, 10, kGold), {0, 2.1f, 0});
    // The rods run from 0.655 to 2.105, so their ends are buried in the gold disks.
    for (float x : {-0.45f, 0.45f}) b.Add(Shapes::Cylinder(0.04f, 1.45f, 6, kGold), {x, 1.38f, 0.0f});
    // A sun disk on the lintel.
    b.Add(Shapes::Cylinder(0.34f, 0.1f, 12, kGold), {0, 3.2f, 0.42f}, {90, 0, 0});
    return b.Build();
}

engine::MeshPtr TradeLooks::GiftMarker() {
    engine::MeshBuilder b;
    b.Add(Shapes::Box({0.55f, 0.45f, 0.55f}, kTurquoise), {0, 0, 0});
    b.Add(Shapes::Box({0.6f, 0.12f, 0.6f}, kGold), {0, 0.26f, 0});
    // The ribbon stands 0.01 proud of the box on four sides, or it would flicker against the
    // turquoise.
    b.Add(Shapes::Box({0.12f, 0.47f, 0.57f}, kGold), {0, 0, 0});
    b.Add(Shapes::Sphere(0.12f, 0, kGold), {-0.1f, 0.38f, 0}, {}, {1.4f, 0.8f, 0.8f});
    b.Add(Shapes::Sphere(0.12f, 0, kGold), {0.1f, 0.38f, 0}, {}, {1.4f, 0.8f, 0.8f});
    return b.Build();
}

}  // namespace quorrin
