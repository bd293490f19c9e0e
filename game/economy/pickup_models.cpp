/*
 * Builds the pickup meshes from simple coloured shapes. Each maker adds spheres, boxes and
 * cylinders to a MeshBuilder, giving position, then rotation in degrees, then scale, with y up and
 * the ground near y = 0. The public functions build a mesh on first use and keep it in a
 * function-local static, so later calls hand out the same one. ForIcon caches by icon and Coins by
 * count; neither cache takes a lock or drops entries, so calls should come from one thread at a
 * time.
 */
#include "game/economy/pickup_models.h"

#include <cmath>
#include <map>

#include <glm/trigonometric.hpp>

#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::MeshBuilder;
using engine::MeshPtr;
namespace Shapes = engine::Shapes;

// The petal and pollen colours serve both Flower and the bloom on Cactus, so a change here shows
// on both.
const glm::vec4 kPetal{0.98f, 0.45f, 0.62f, 1};
const glm::vec4 kPetalDeep{0.90f, 0.30f, 0.50f, 1};
const glm::vec4 kPollen{1.f, 0.84f, 0.30f, 1};
using palette::kGreen;
using palette::kGreenDark;
using palette::kSandstone;
const glm::vec4 kRockGrey{0.62f, 0.56f, 0.50f, 1};
const glm::vec4 kVerdigris{0.25f, 0.78f, 0.58f, 1};
using palette::kClay;
const glm::vec4 kDate{0.55f, 0.26f, 0.12f, 1};
const glm::vec4 kStalk{0.72f, 0.55f, 0.28f, 1};
const glm::vec4 kPapyrus{0.95f, 0.88f, 0.66f, 1};
using palette::kBone;
const glm::vec4 kShell{0.22f, 0.62f, 0.58f, 1};
const glm::vec4 kShellDark{0.12f, 0.38f, 0.45f, 1};
using palette::kMoon;
using palette::kGold;
using palette::kGoldDeep;
using palette::kWood;
const glm::vec4 kSackcloth{0.85f, 0.70f, 0.48f, 1};
const glm::vec4 kPotionRed{0.90f, 0.22f, 0.26f, 1};
const glm::vec4 kPotionGlass{0.98f, 0.90f, 0.88f, 1};
const glm::vec4 kCork{0.70f, 0.52f, 0.32f, 1};

// Layout angles are kept in degrees, as the builder takes them, while std::sin and std::cos need
// radians.
float Rad(float degrees) { return glm::radians(degrees); }

MeshPtr Flower() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.04f, 0.35f, 5, kGreenDark), {0, 0.17f, 0});
    for (float side : {-1.f, 1.f})
        b.Add(Shapes::Sphere(0.09f, 0, kGreen), {side * 0.1f, 0.14f, 0}, {0, 0, side * 35.f}, {1.4f, 0.4f, 0.8f});
    for (int i = 0; i < 6; ++i) {
        // Position and turn share this angle, which points each petal's long z axis outwards: at i
        // = 1, a is 60 and the petal sits at x 0.13, z 0.075.
        const float a = 60.f * static_cast<float>(i);
        b.Add(Shapes::Sphere(0.13f, 0, i % 2 ? kPetal : kPetalDeep),
              {std::sin(Rad(a)) * 0.15f, 0.42f, std::cos(Rad(a)) * 0.15f}, {0, a, 0}, {0.7f, 0.35f, 1.2f});
    }
    b.Add(Shapes::Sphere(0.09f, 0, kPollen), {0, 0.46f, 0});
    return b.Build();
}

MeshPtr Stone() {
    MeshBuilder b;
    // Squashed to a half height of 0.24 around y 0.22, so the rock reaches about 0.02 below the
    // origin and looks settled in the sand.
    b.Add(Shapes::Sphere(0.3f, 0, kSandstone), {0, 0.22f, 0}, {0, 20, 0}, {1.2f, 0.8f, 1.f});
    b.Add(Shapes::Sphere(0.18f, 0, {0.8f, 0.66f, 0.5f, 1}), {0.24f, 0.12f, 0.12f}, {10, 50, 0});
    b.Add(Shapes::Sphere(0.12f, 0, {0.9f, 0.78f, 0.6f, 1}), {-0.2f, 0.1f, -0.16f});
    return b.Build();
}

MeshPtr Copper() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.3f, 0, kRockGrey), {0, 0.24f, 0}, {0, 35, 0}, {1.f, 0.85f, 0.9f});
    b.Add(Shapes::Box({0.09f, 0.2f, 0.09f}, kVerdigris), {0.12f, 0.38f, 0.1f}, {20, 30, 15});
    b.Add(Shapes::Box({0.08f, 0.16f, 0.08f}, kVerdigris), {-0.14f, 0.34f, -0.05f}, {-25, 10, -20});
    b.Add(Shapes::Box({0.07f, 0.14f, 0.07f}, {0.85f, 0.5f, 0.3f, 1}), {0.02f, 0.44f, -0.14f}, {10, 45, -30});
    return b.Build();
}

MeshPtr Clay() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.24f, 1, kClay), {0, 0.24f, 0}, {0, 0, 0}, {1.f, 0.9f, 1.f});
    b.Add(Shapes::Cylinder(0.12f, 0.12f, 8, kClay), {0, 0.48f, 0});
    b.Add(Shapes::Cylinder(0.16f, 0.05f, 8, {0.85f, 0.46f, 0.3f, 1}), {0, 0.55f, 0});
    // The band's radius of 0.245 is just over the body's 0.24; at a smaller size the body would
    // hide it.
    b.Add(Shapes::Cylinder(0.245f, 0.04f, 10, {0.6f, 0.26f, 0.16f, 1}), {0, 0.26f, 0});
    return b.Build();
}

MeshPtr Dates() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.03f, 0.5f, 5, kStalk), {0, 0.45f, 0}, {0, 0, 8});
    const glm::vec3 fruit[] = {{0.08f, 0.22f, 0.05f}, {-0.09f, 0.24f, 0.02f}, {0.0f, 0.2f, -0.1f},
                               {0.02f, 0.36f, 0.08f}, {-0.06f, 0.38f, -0.07f}, {0.1f, 0.38f, -0.04f},
                               {0.0f, 0.5f, 0.0f}};
    for (const auto& p : fruit) b.Add(Shapes::Sphere(0.075f, 0, kDate), p, {0, 0, 0}, {0.9f, 1.3f, 0.9f});
    return b.Build();
}

MeshPtr Papyrus() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.13f, 0.55f, 8, kPapyrus), {0, 0.16f, 0}, {0, 0, 90});
    // Each rod end spans x 0.25 to 0.35 on its side and the roll stops at 0.275, so they overlap
    // and leave no gap.
    for (float x : {-0.3f, 0.3f}) b.Add(Shapes::Cylinder(0.05f, 0.1f, 6, kWood), {x, 0.16f, 0}, {0, 0, 90});
    b.Add(Shapes::Box({0.5f, 0.02f, 0.3f}, kPapyrus), {0, 0.04f, 0.16f}, {8, 0, 0});
    b.Add(Shapes::Box({0.06f, 0.27f, 0.03f}, kClay), {0, 0.16f, 0.13f});
    return b.Build();
}

MeshPtr Bone() {
    MeshBuilder b;
    b.Add(Shapes::Cylinder(0.06f, 0.6f, 6, kBone), {0, 0.12f, 0}, {0, 30, 90});
    // The end of the shaft: half its 0.6 length, turned 30 degrees about y like the cylinder
    // above. That turn carries +x towards -z, hence the minus sign; the end lies at x 0.26, z
    // -0.15.
    const float dx = std::cos(Rad(30)) * 0.3f, dz = -std::sin(Rad(30)) * 0.3f;
    // Two knobs at each end, shifted by half of o in x and o in z, which is nearly square to the
    // shaft: at s = 1 they sit at x 0.29, z -0.09 and x 0.23, z -0.21.
    for (float s : {-1.f, 1.f})
        for (float o : {-0.06f, 0.06f})
            b.Add(Shapes::Sphere(0.09f, 0, kBone), {s * dx + o * 0.5f, 0.12f, s * dz + o}, {}, {1.f, 0.9f, 1.f});
    return b.Build();
}

MeshPtr Shell() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.28f, 1, kShell), {0, 0.1f, 0}, {0, 0, 0}, {0.85f, 0.55f, 1.15f});
    b.Add(Shapes::Box({0.03f, 0.05f, 0.6f}, kShellDark), {0, 0.25f, 0});
    b.Add(Shapes::Sphere(0.12f, 0, kShellDark), {0, 0.1f, 0.32f}, {}, {1.f, 0.8f, 0.7f});
    b.Add(Shapes::Sphere(0.06f, 0, {0.7f, 0.95f, 0.9f, 1}), {-0.1f, 0.24f, -0.12f});
    return b.Build();
}

MeshPtr Moonstone() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.22f, 0, kMoon), {0, 0.42f, 0}, {0, 20, 0}, {0.8f, 1.5f, 0.8f});
    b.Add(Shapes::Sphere(0.12f, 0, {0.66f, 0.8f, 1.f, 1}), {0.18f, 0.16f, 0.05f}, {0, 0, 20}, {0.8f, 1.4f, 0.8f});
    b.Add(Shapes::Sphere(0.1f, 0, {0.9f, 0.96f, 1.f, 1}), {-0.15f, 0.13f, -0.06f}, {0, 0, -25}, {0.8f, 1.4f, 0.8f});
    return b.Build();
}

MeshPtr Ankh() {
    MeshBuilder b;
    b.Add(Shapes::Box({0.1f, 0.5f, 0.08f}, kGold), {0, 0.3f, 0});
    b.Add(Shapes::Box({0.42f, 0.1f, 0.08f}, kGold), {0, 0.5f, 0});
    // Ten blocks form an oval loop reaching 0.13 sideways and 0.15 up and down from its centre at
    // y 0.7. Turning each by -a lays its width along the curve; the lowest block, at y 0.55, meets
    // the top of the post.
    for (int i = 0; i < 10; ++i) {
        const float a = 36.f * static_cast<float>(i);
        b.Add(Shapes::Box({0.08f, 0.09f, 0.08f}, kGoldDeep), {std::sin(Rad(a)) * 0.13f, 0.7f + std::cos(Rad(a)) * 0.15f, 0},
              {0, 0, -a});
    }
    b.Add(Shapes::Box({0.2f, 0.05f, 0.14f}, kGoldDeep), {0, 0.04f, 0});
    return b.Build();
}

MeshPtr Bundle() {
    MeshBuilder b;
    b.Add(Shapes::Sphere(0.26f, 1, kSackcloth), {0, 0.24f, 0}, {0, 0, 0}, {1.f, 0.9f, 1.f});
    b.Add(Shapes::Cylinder(0.1f, 0.1f, 6, kSackcloth), {0, 0.5f, 0});
    b.Add(Shapes::Cylinder(0.11f, 0.04f, 6, kClay), {0, 0.45f, 0});
    return b.Build();
}

void AddCoin(MeshBuilder& b, glm::vec3 at, glm::vec3 tilt) {
    b.Add(Shapes::Cylinder(0.13f, 0.04f, 10, kGold), at, tilt);
    // Slightly thicker than the rim, 0.045 against 0.04, so the darker centre shows on both faces
    // instead of sharing their plane.
    b.Add(Shapes::Cylinder(0.08f, 0.045f, 10, kGoldDeep), at, tilt);
}
}  // namespace

MeshPtr PickupModels::ForIcon(const std::string& icon) {
    static const std::map<std::string, MeshPtr (*)()> makers = {
        {"flower", Flower}, {"stone", Stone}, {"ore", Copper},  {"clay", Clay}, {"dates", Dates},
        {"scroll", Papyrus}, {"bone", Bone},  {"shell", Shell}, {"gem", Moonstone}, {"ankh", Ankh}};
    static std::map<std::string, MeshPtr> built;
    if (auto it = built.find(icon); it != built.end()) return it->second;
    auto maker = makers.find(icon);
    // An unknown icon is cached too, so each such name builds its own bundle once.
    return built[icon] = maker != makers.end() ? maker->second() : Bundle();
}

MeshPtr PickupModels::Cactus() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Add(Shapes::Sphere(0.34f, 1, kGreen), {0, 0.3f, 0}, {0, 0, 0}, {1.f, 1.15f, 1.f});
        for (int i = 0; i < 6; ++i) {
            const float a = 60.f * static_cast<float>(i) + 30.f;
            b.Add(Shapes::Box({0.05f, 0.5f, 0.05f}, kGreenDark), {std::sin(Rad(a)) * 0.3f, 0.3f, std::cos(Rad(a)) * 0.3f},
                  {0, a, 0});
        }
        b.Add(Shapes::Cylinder(0.3f, 0.08f, 8, {0.72f, 0.52f, 0.34f, 1}), {0, 0.03f, 0});
        for (int i = 0; i < 5; ++i) {
            const float a = 72.f * static_cast<float>(i);
            b.Add(Shapes::Sphere(0.1f, 0, i % 2 ? kPetal : kPetalDeep),
                  {std::sin(Rad(a)) * 0.1f, 0.7f, std::cos(Rad(a)) * 0.1f}, {0, a, 0}, {0.7f, 0.45f, 1.3f});
        }
        b.Add(Shapes::Sphere(0.06f, 0, kPollen), {0, 0.74f, 0});
        return b.Build();
    }();
    return mesh;
}

MeshPtr PickupModels::Coins(int coins) {
    static std::map<int, MeshPtr> built;
    if (auto it = built.find(coins); it != built.end()) return it->second;
    MeshBuilder b;
    // A low stack in the middle and the rest fanned around it.
    const int stack = std::max(1, coins / 3);
    // About a third of the coins are stacked, but at least one, even when 0 are asked for: 4, 7
    // and 12 coins give stacks of 1, 2 and 4. The 0.045 step equals a coin's full thickness, so
    // they rest on one another.
    for (int i = 0; i < stack; ++i) AddCoin(b, {0.02f * (i % 2), 0.03f + 0.045f * static_cast<float>(i), 0}, {0, 0, 0});
    for (int i = stack; i < coins; ++i) {
        // Turning 137.5 degrees per coin keeps successive coins apart, while the radius cycles
        // through 0.16, 0.20 and 0.24: of 4 coins, i = 1 lies at 137.5 degrees and 0.20, i = 2 at
        // 275 degrees and 0.24.
        const float a = 137.5f * static_cast<float>(i);
        const float r = 0.16f + 0.04f * static_cast<float>(i % 3);
        AddCoin(b, {std::sin(Rad(a)) * r, 0.04f + 0.02f * static_cast<float>(i % 2), std::cos(Rad(a)) * r},
                {15.f * std::sin(Rad(a * 2)), a, 20.f});
    }
    return built[coins] = b.Build();
}

MeshPtr PickupModels::Treasure() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Add(Shapes::Box({0.6f, 0.34f, 0.4f}, kWood), {0, 0.17f, 0});
        b.Add(Shapes::Box({0.64f, 0.06f, 0.44f}, kGoldDeep), {0, 0.3f, 0});
        b.Add(Shapes::Box({0.08f, 0.36f, 0.44f}, kGoldDeep), {0, 0.17f, 0});
        b.Add(Shapes::Box({0.6f, 0.08f, 0.4f}, {0.5f, 0.33f, 0.2f, 1}), {0, 0.52f, -0.28f}, {-70, 0, 0});
        for (int i = 0; i < 7; ++i) {
            // Seven steps of 51 degrees make 357, nearly a full ring; it is wider in x than in z
            // to follow the chest.
            const float a = 51.f * static_cast<float>(i);
            AddCoin(b, {std::sin(Rad(a)) * 0.16f, 0.36f + 0.02f * static_cast<float>(i % 2), std::cos(Rad(a)) * 0.1f},
                    {10, a, 10});
        }
        b.Add(Shapes::Sphere(0.06f, 0, {0.3f, 0.8f, 0.7f, 1}), {0.1f, 0.42f, 0.05f});
        return b.Build();
    }();
    return mesh;
}

MeshPtr PickupModels::Potion() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Add(Shapes::Sphere(0.22f, 1, kPotionRed), {0, 0.22f, 0});
        b.Add(Shapes::Cylinder(0.08f, 0.16f, 8, kPotionGlass), {0, 0.47f, 0});
        b.Add(Shapes::Cylinder(0.1f, 0.08f, 8, kCork), {0, 0.58f, 0});
        // A highlight set into the bottle: its centre is about 0.18 from the body's centre, so
        // with a radius of 0.06 roughly 0.02 of it shows outside the 0.22 sphere.
        b.Add(Shapes::Sphere(0.06f, 0, {1.f, 0.85f, 0.85f, 1}), {-0.09f, 0.3f, 0.13f});
        return b.Build();
    }();
    return mesh;
}

}  // namespace quorrin
