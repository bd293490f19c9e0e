#pragma once
#include <glm/vec4.hpp>

// The game's colours, one value for each: the figures, models, icons and screens all take them
// from here, so the gold of a coin, a roof's trim and a price tag is the same gold. A colour only
// one model uses may stay beside that model, under a name of its own.
namespace quorrin::palette {

// Metals and treasure.
inline constexpr glm::vec4 kGold{0.98f, 0.76f, 0.24f, 1};
inline constexpr glm::vec4 kGoldDeep{0.86f, 0.58f, 0.16f, 1};
inline constexpr glm::vec4 kTurquoise{0.20f, 0.62f, 0.62f, 1};
inline constexpr glm::vec4 kBone{0.96f, 0.93f, 0.84f, 1};
inline constexpr glm::vec4 kMoon{0.80f, 0.90f, 1.f, 1};

// What the village is built of.
inline constexpr glm::vec4 kWood{0.60f, 0.42f, 0.26f, 1};
inline constexpr glm::vec4 kWoodDark{0.45f, 0.30f, 0.18f, 1};
inline constexpr glm::vec4 kStone{0.82f, 0.72f, 0.58f, 1};
inline constexpr glm::vec4 kStoneDark{0.66f, 0.56f, 0.46f, 1};
inline constexpr glm::vec4 kSandstone{0.86f, 0.72f, 0.54f, 1};
inline constexpr glm::vec4 kRoof{0.74f, 0.45f, 0.30f, 1};
inline constexpr glm::vec4 kClay{0.78f, 0.40f, 0.25f, 1};
inline constexpr glm::vec4 kTerracotta{0.80f, 0.40f, 0.22f, 1};
inline constexpr glm::vec4 kMud{0.87f, 0.70f, 0.52f, 1};
inline constexpr glm::vec4 kStraw{0.93f, 0.78f, 0.42f, 1};
inline constexpr glm::vec4 kHay{0.93f, 0.80f, 0.42f, 1};
inline constexpr glm::vec4 kGlass{0.80f, 0.92f, 0.95f, 1};

// The desert and what grows in it.
inline constexpr glm::vec4 kSand{0.93f, 0.79f, 0.56f, 1};
inline constexpr glm::vec4 kSoil{0.55f, 0.38f, 0.24f, 1};
inline constexpr glm::vec4 kWater{0.35f, 0.65f, 0.85f, 1};
inline constexpr glm::vec4 kGreen{0.33f, 0.62f, 0.36f, 1};
inline constexpr glm::vec4 kGreenDark{0.25f, 0.50f, 0.30f, 1};
inline constexpr glm::vec4 kPink{0.98f, 0.45f, 0.62f, 1};
inline constexpr glm::vec4 kFire{1.f, 0.62f, 0.20f, 1};
inline constexpr glm::vec4 kGlow{0.6f, 0.95f, 0.88f, 1};

// Faces.
inline constexpr glm::vec4 kEye{0.16f, 0.10f, 0.07f, 1};
inline constexpr glm::vec4 kCheek{0.95f, 0.55f, 0.50f, 1};
inline constexpr glm::vec4 kShine{1.f, 1.f, 1.f, 1};

// Drawing and the interface: outlines, lettering, paper.
inline constexpr glm::vec4 kOutline{0.22f, 0.13f, 0.08f, 1};
inline constexpr glm::vec4 kInk{0.30f, 0.17f, 0.08f, 1};
inline constexpr glm::vec4 kParchment{0.98f, 0.91f, 0.76f, 1};
inline constexpr glm::vec4 kCream{1.f, 0.97f, 0.90f, 1};
inline constexpr glm::vec4 kParchmentDark{0.90f, 0.78f, 0.58f, 1};
inline constexpr glm::vec4 kEdge{0.52f, 0.31f, 0.16f, 1};
inline constexpr glm::vec4 kSun{0.98f, 0.66f, 0.22f, 1};
inline constexpr glm::vec4 kShade{0.12f, 0.07f, 0.03f, 0.55f};
inline constexpr glm::vec4 kGrey{0.55f, 0.55f, 0.55f, 1};

}  // namespace quorrin::palette
