/*
 * Draws the game's own icons in code and registers each drawing with the atlas by name. Every icon
 * is a plain function that paints on a canvas with coordinates from 0 to 1, y growing downward,
 * and shares nothing with the others but constant colours and a helper. Paint order is depth: a
 * later call covers an earlier one, so bodies come before their details and glints.
 */
#include "game/economy/resource_icons.h"

#include <cmath>

#include "engine/ui/icon_atlas.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::IconCanvas;
using C = IconCanvas;

using palette::kOutline;
using glm::vec2;
using glm::vec4;

// Takes the colour channels as 0 to 255 but alpha as 0 to 1: Rgb(255, 222, 90) gives about (1,
// 0.87, 0.35, 1). The drawings from Dates on skip it and write 0 to 1 values directly.
vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// The soft highlight across a coin's face or a gem's facet.
const vec4 kGlint = Rgb(255, 255, 255, 0.55f);

void Coin(C& c) {
    vec2 m{0.5f, 0.5f};
    c.FillOutlined(C::Circle(m, 0.40f), Rgb(232, 168, 36), Rgb(122, 72, 12), 0.04f);
    c.FillGradient(C::Circle(m, 0.31f), Rgb(255, 222, 90), Rgb(236, 170, 30), 0.2f, 0.8f);
    c.Stroke(C::Circle(m, 0.31f), 0.025f, Rgb(176, 110, 16));
    c.FillOutlined(C::Star(m, 0.17f, 0.075f, 5), Rgb(255, 240, 160), Rgb(190, 124, 20), 0.02f);
    // Cutting a circle shifted by (0.05, 0.05) out of an equal one leaves a crescent on the upper
    // left, about 0.07 wide at its thickest.
    c.Fill(C::Subtract(C::Circle(m, 0.36f), C::Circle(m + vec2(0.05f, 0.05f), 0.36f)), kGlint);
}

void Flower(C& c) {
    vec2 m{0.5f, 0.48f};
    for (int i = 0; i < 5; ++i) {
        // Starts a quarter turn back, which is straight up, and steps by 72 degrees: petal 0 is
        // centred at (0.5, 0.27).
        float a = -1.5708f + 6.2832f * i / 5.f;
        c.FillOutlined(C::Circle(m + vec2(std::cos(a), std::sin(a)) * 0.21f, 0.15f), Rgb(255, 120, 170),
                       Rgb(150, 40, 90), 0.03f);
    }
    for (int i = 0; i < 5; ++i) {
        float a = -1.5708f + 6.2832f * i / 5.f;
        c.Fill(C::Circle(m + vec2(std::cos(a), std::sin(a)) * 0.23f, 0.07f), Rgb(255, 190, 215));
    }
    c.FillOutlined(C::Circle(m, 0.11f), Rgb(255, 214, 60), Rgb(170, 110, 20), 0.03f);
    c.Fill(C::Circle(m + vec2(-0.03f, -0.03f), 0.04f), kGlint);
}

void Ankh(C& c) {
    const vec4 metal = Rgb(250, 200, 70), edge = Rgb(120, 76, 16);
    auto loop = C::Subtract(C::Ellipse({0.5f, 0.28f}, {0.15f, 0.19f}), C::Ellipse({0.5f, 0.29f}, {0.07f, 0.11f}));
    auto bar = C::Box({0.5f, 0.5f}, {0.3f, 0.06f}, 0.04f);
    auto stem = C::Polygon({{0.44f, 0.48f}, {0.56f, 0.48f}, {0.61f, 0.9f}, {0.39f, 0.9f}});
    // Joined before the edge is painted so that it follows the whole silhouette; edging the parts
    // one by one would draw lines across the metal where they meet.
    auto shape = C::Union(C::Union(loop, bar), stem);
    c.Fill(C::Grow(shape, 0.035f), edge);
    c.FillGradient(shape, Rgb(255, 232, 140), metal, 0.1f, 0.9f);
    c.Fill(C::Box({0.46f, 0.7f}, {0.015f, 0.15f}, 0.01f), kGlint);
}

void Stone(C& c) {
    auto rock = C::Polygon({{0.22f, 0.62f}, {0.3f, 0.36f}, {0.48f, 0.24f}, {0.7f, 0.3f}, {0.82f, 0.52f},
                            {0.76f, 0.76f}, {0.5f, 0.82f}, {0.28f, 0.78f}});
    c.Fill(C::Grow(rock, 0.035f), Rgb(45, 45, 52));
    c.FillGradient(rock, Rgb(176, 178, 186), Rgb(104, 106, 116), 0.25f, 0.82f);
    c.Fill(C::Polygon({{0.34f, 0.4f}, {0.48f, 0.3f}, {0.6f, 0.33f}, {0.44f, 0.44f}}), Rgb(220, 222, 230, 0.8f));
    c.Stroke(C::Segment({0.55f, 0.55f}, {0.7f, 0.66f}, 0), 0.02f, Rgb(70, 70, 80, 0.8f));
}

void Gem(C& c) {
    vec2 tl{0.3f, 0.3f}, tr{0.7f, 0.3f}, r{0.86f, 0.44f}, l{0.14f, 0.44f}, b{0.5f, 0.86f};
    auto gem = C::Polygon({tl, tr, r, b, l});
    c.Fill(C::Grow(gem, 0.035f), Rgb(14, 40, 100));
    c.FillGradient(gem, Rgb(120, 210, 255), Rgb(30, 90, 210), 0.3f, 0.86f);
    c.Fill(C::Polygon({tl, tr, r, l}), Rgb(160, 230, 255, 0.7f));
    c.Fill(C::Polygon({{0.4f, 0.44f}, {0.6f, 0.44f}, b}), Rgb(70, 150, 240, 0.8f));
    c.Stroke(C::Segment(l, r, 0), 0.015f, Rgb(20, 60, 140, 0.7f));
    c.Fill(C::Polygon({{0.33f, 0.33f}, {0.46f, 0.33f}, {0.36f, 0.41f}}), Rgb(255, 255, 255, 0.85f));
}

void Scroll(C& c) {
    const vec4 paper = Rgb(246, 226, 180), edge = Rgb(110, 70, 30);
    c.FillOutlined(C::Box({0.5f, 0.5f}, {0.28f, 0.3f}, 0.02f), paper, edge, 0.03f);
    c.FillOutlined(C::Box({0.5f, 0.2f}, {0.36f, 0.07f}, 0.07f), Rgb(226, 196, 140), edge, 0.03f);
    c.FillOutlined(C::Box({0.5f, 0.8f}, {0.36f, 0.07f}, 0.07f), Rgb(226, 196, 140), edge, 0.03f);
    for (int i = 0; i < 4; ++i) {
        float y = 0.36f + i * 0.09f;
        // The lines sit at y 0.36, 0.45, 0.54 and 0.63; the last stops at 0.56 instead of 0.68,
        // like the end of a paragraph.
        float right = (i == 3) ? 0.56f : 0.68f;
        c.Fill(C::Segment({0.32f, y}, {right, y}, 0.014f), Rgb(140, 100, 60, 0.8f));
    }
}

void Dates(IconCanvas& c) {
    c.Stroke(C::Segment({0.5f, 0.12f}, {0.5f, 0.36f}, 0.02f), 0.03f, {0.35f, 0.55f, 0.2f, 1});
    const glm::vec2 fruit[] = {{0.35f, 0.5f}, {0.62f, 0.48f}, {0.48f, 0.72f}};
    // The dates overlap, so array order decides which lies in front: the lowest, painted last,
    // covers part of both others.
    for (auto p : fruit) c.FillOutlined(C::Ellipse(p, {0.14f, 0.19f}), {0.62f, 0.3f, 0.14f, 1}, kOutline);
    for (auto p : fruit) c.Fill(C::Ellipse(p + glm::vec2(-0.04f, -0.07f), {0.035f, 0.05f}), {1, 0.8f, 0.6f, 0.7f});
}

void Ore(IconCanvas& c) {
    auto rock = C::Polygon({{0.15f, 0.7f}, {0.25f, 0.32f}, {0.55f, 0.18f}, {0.85f, 0.38f}, {0.88f, 0.72f}, {0.5f, 0.85f}});
    c.FillOutlined(rock, {0.55f, 0.5f, 0.46f, 1}, kOutline);
    c.Fill(C::Segment({0.32f, 0.45f}, {0.55f, 0.62f}, 0.05f), {0.25f, 0.78f, 0.58f, 1});
    c.Fill(C::Segment({0.6f, 0.35f}, {0.74f, 0.55f}, 0.04f), {0.25f, 0.78f, 0.58f, 1});
    c.Fill(C::Circle({0.42f, 0.3f}, 0.04f), {1, 1, 1, 0.6f});
}

void Bone(IconCanvas& c) {
    auto shaft = C::Segment({0.28f, 0.72f}, {0.72f, 0.28f}, 0.08f);
    // Two knobs per end, one pair being the other with x and y swapped, so moving a knob means
    // moving its mirror too.
    auto ends = C::Union(C::Union(C::Circle({0.2f, 0.72f}, 0.1f), C::Circle({0.28f, 0.8f}, 0.1f)),
                         C::Union(C::Circle({0.72f, 0.2f}, 0.1f), C::Circle({0.8f, 0.28f}, 0.1f)));
    c.FillOutlined(C::Union(shaft, ends), {0.96f, 0.93f, 0.84f, 1}, kOutline);
}

void Shell(IconCanvas& c) {
    auto body = C::Ellipse({0.5f, 0.55f}, {0.3f, 0.34f});
    c.FillGradient(body, {0.3f, 0.75f, 0.62f, 1}, {0.12f, 0.35f, 0.45f, 1}, 0.2f, 0.9f);
    c.Stroke(body, 0.035f, kOutline);
    c.Stroke(C::Segment({0.5f, 0.24f}, {0.5f, 0.88f}, 0.0f), 0.03f, kOutline);
    c.Fill(C::Ellipse({0.4f, 0.4f}, {0.06f, 0.09f}), {1, 1, 1, 0.55f});
}

void Clay(IconCanvas& c) {
    // The neck reaches down to 0.4 and the belly up to 0.38, so they overlap and fill as one shape
    // without a gap.
    auto pot = C::Union(C::Ellipse({0.5f, 0.62f}, {0.28f, 0.24f}), C::Box({0.5f, 0.3f}, {0.12f, 0.1f}, 0.02f));
    c.FillOutlined(pot, {0.78f, 0.38f, 0.24f, 1}, kOutline);
    c.FillOutlined(C::Box({0.5f, 0.2f}, {0.17f, 0.04f}, 0.02f), {0.85f, 0.45f, 0.3f, 1}, kOutline);
    c.Stroke(C::Segment({0.3f, 0.62f}, {0.7f, 0.62f}, 0.0f), 0.025f, {0.55f, 0.25f, 0.15f, 1});
}
}  // namespace

// Resources and texts refer to icons by these names, so a rename must reach them too. "gold"
// reuses the coin drawing through an alias, and "dates" has to stay registered because
// kGameIconProbe names it.
void RegisterGameIcons(engine::IconAtlas& atlas) {
    atlas.Register("coin", Coin);
    atlas.Register("flower", Flower);
    atlas.Register("ankh", Ankh);
    atlas.Register("stone", Stone);
    atlas.Register("gem", Gem);
    atlas.Register("scroll", Scroll);
    atlas.RegisterAlias("gold", "coin");
    atlas.Register("dates", Dates);
    atlas.Register("ore", Ore);
    atlas.Register("bone", Bone);
    atlas.Register("shell", Shell);
    atlas.Register("clay", Clay);
}

}  // namespace quorrin
