/*
 * Draws the sixteen built-in icons and registers them by name with an IconAtlas. The painters are
 * plain functions that keep no state; the atlas calls them later, when it paints, with a cleared
 * canvas. Coordinates run from 0 to 1 with y downwards, and later calls cover earlier ones, so the
 * order inside a painter is the stacking order. The usual build-up is a dark silhouette grown by
 * about 0.035, a vertical gradient on the same shape, then details and a highlight.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/icon_atlas.h"

namespace engine {

namespace {

using C = IconCanvas;
using glm::vec2;
using glm::vec4;

// Takes colour channels as 0 to 255 but alpha as 0 to 1. The colour stays unmultiplied; the canvas
// applies alpha when blending.
vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

const vec4 kInk = Rgb(40, 28, 20);
const vec4 kShine = Rgb(255, 255, 255, 0.55f);

void Coin(C& c) {
    vec2 m{0.5f, 0.5f};
    c.FillOutlined(C::Circle(m, 0.40f), Rgb(232, 168, 36), Rgb(122, 72, 12), 0.04f);
    c.FillGradient(C::Circle(m, 0.31f), Rgb(255, 222, 90), Rgb(236, 170, 30), 0.2f, 0.8f);
    c.Stroke(C::Circle(m, 0.31f), 0.025f, Rgb(176, 110, 16));
    c.FillOutlined(C::Star(m, 0.17f, 0.075f, 5), Rgb(255, 240, 160), Rgb(190, 124, 20), 0.02f);
    // A disc minus the same disc shifted down and right leaves a crescent on the upper left, about
    // 0.07 wide at its thickest (0.05 times the square root of 2).
    c.Fill(C::Subtract(C::Circle(m, 0.36f), C::Circle(m + vec2(0.05f, 0.05f), 0.36f)), kShine);
}

void Flower(C& c) {
    vec2 m{0.5f, 0.48f};
    for (int i = 0; i < 5; ++i) {
        // Begins straight up and steps by a fifth of a turn.
        float a = -1.5708f + 6.2832f * i / 5.f;
        c.FillOutlined(C::Circle(m + vec2(std::cos(a), std::sin(a)) * 0.21f, 0.15f), Rgb(255, 120, 170),
                       Rgb(150, 40, 90), 0.03f);
    }
    // A second pass, because neighbouring petals overlap (centres about 0.25 apart, outlined
    // radius 0.18); the pale spots then lie above the petals whatever their order.
    for (int i = 0; i < 5; ++i) {
        float a = -1.5708f + 6.2832f * i / 5.f;
        c.Fill(C::Circle(m + vec2(std::cos(a), std::sin(a)) * 0.23f, 0.07f), Rgb(255, 190, 215));
    }
    // Drawn over the petals to hide where their inner edges meet, 0.06 from the middle.
    c.FillOutlined(C::Circle(m, 0.11f), Rgb(255, 214, 60), Rgb(170, 110, 20), 0.03f);
    c.Fill(C::Circle(m + vec2(-0.03f, -0.03f), 0.04f), kShine);
}

void Ankh(C& c) {
    const vec4 metal = Rgb(250, 200, 70), edge = Rgb(120, 76, 16);
    // The hole sits 0.01 lower than the outer ellipse, so the ring is 0.09 thick at the top and
    // 0.07 at the bottom.
    auto loop = C::Subtract(C::Ellipse({0.5f, 0.28f}, {0.15f, 0.19f}), C::Ellipse({0.5f, 0.29f}, {0.07f, 0.11f}));
    auto bar = C::Box({0.5f, 0.5f}, {0.3f, 0.06f}, 0.04f);
    // Starts at y = 0.48, inside the bar (0.44 to 0.56), so the parts join without a gap.
    auto stem = C::Polygon({{0.44f, 0.48f}, {0.56f, 0.48f}, {0.61f, 0.9f}, {0.39f, 0.9f}});
    // Joined before growing, so the outline follows the whole figure and does not cross the
    // joints.
    auto shape = C::Union(C::Union(loop, bar), stem);
    c.Fill(C::Grow(shape, 0.035f), edge);
    c.FillGradient(shape, Rgb(255, 232, 140), metal, 0.1f, 0.9f);
    c.Fill(C::Box({0.46f, 0.7f}, {0.015f, 0.15f}, 0.01f), kShine);
}

void Stone(C& c) {
    auto rock = C::Polygon({{0.22f, 0.62f}, {0.3f, 0.36f}, {0.48f, 0.24f}, {0.7f, 0.3f}, {0.82f, 0.52f},
                            {0.76f, 0.76f}, {0.5f, 0.82f}, {0.28f, 0.78f}});
    c.Fill(C::Grow(rock, 0.035f), Rgb(45, 45, 52));
    c.FillGradient(rock, Rgb(176, 178, 186), Rgb(104, 106, 116), 0.25f, 0.82f);
    c.Fill(C::Polygon({{0.34f, 0.4f}, {0.48f, 0.3f}, {0.6f, 0.33f}, {0.44f, 0.44f}}), Rgb(220, 222, 230, 0.8f));
    // A segment of zero half width is a bare line; Stroke alone gives it its 0.02 thickness, with
    // round ends.
    c.Stroke(C::Segment({0.55f, 0.55f}, {0.7f, 0.66f}, 0), 0.02f, Rgb(70, 70, 80, 0.8f));
}

void Gem(C& c) {
    vec2 tl{0.3f, 0.3f}, tr{0.7f, 0.3f}, r{0.86f, 0.44f}, l{0.14f, 0.44f}, b{0.5f, 0.86f};
    auto gem = C::Polygon({tl, tr, r, b, l});
    c.Fill(C::Grow(gem, 0.035f), Rgb(14, 40, 100));
    // The range matches the gem's top and bottom vertices, so the full gradient is used.
    c.FillGradient(gem, Rgb(120, 210, 255), Rgb(30, 90, 210), 0.3f, 0.86f);
    // The facets are translucent, so the gradient below still shades them.
    c.Fill(C::Polygon({tl, tr, r, l}), Rgb(160, 230, 255, 0.7f));
    c.Fill(C::Polygon({{0.4f, 0.44f}, {0.6f, 0.44f}, b}), Rgb(70, 150, 240, 0.8f));
    c.Stroke(C::Segment(l, r, 0), 0.015f, Rgb(20, 60, 140, 0.7f));
    c.Fill(C::Polygon({{0.33f, 0.33f}, {0.46f, 0.33f}, {0.36f, 0.41f}}), Rgb(255, 255, 255, 0.85f));
}

// Two circles for the lobes and a triangle for the point, scaled by s about the centre. The
// triangle's upper corners lie about 0.192 s from the lobe centres, almost on the 0.19 s circles,
// so the sides run on smoothly; change these numbers together.
C::Shape HeartShape(vec2 centre, float s) {
    auto lobes = C::Union(C::Circle(centre + vec2(-0.15f, -0.08f) * s, 0.19f * s),
                          C::Circle(centre + vec2(0.15f, -0.08f) * s, 0.19f * s));
    auto point = C::Polygon({centre + vec2(-0.325f, 0.0f) * s, centre + vec2(0.325f, 0.0f) * s,
                             centre + vec2(0, 0.36f) * s});
    return C::Union(lobes, point);
}

void Heart(C& c) {
    auto heart = HeartShape({0.5f, 0.5f}, 1.1f);
    c.Fill(C::Grow(heart, 0.035f), Rgb(110, 10, 24));
    c.FillGradient(heart, Rgb(255, 90, 100), Rgb(200, 20, 40), 0.25f, 0.9f);
    c.Fill(C::Ellipse({0.36f, 0.36f}, {0.07f, 0.045f}), kShine);
}

void StarIcon(C& c) {
    // Centred below the middle because a five-pointed star reaches further up than down: it spans
    // about 0.11 to 0.87.
    auto star = C::Star({0.5f, 0.53f}, 0.42f, 0.19f, 5);
    c.Fill(C::Grow(star, 0.035f), Rgb(140, 84, 6));
    c.FillGradient(star, Rgb(255, 240, 120), Rgb(250, 176, 20), 0.15f, 0.9f);
    c.Fill(C::Star({0.46f, 0.47f}, 0.12f, 0.05f, 5), kShine);
}

void Clock(C& c) {
    vec2 m{0.5f, 0.52f};
    c.FillOutlined(C::Circle(m, 0.38f), Rgb(220, 120, 60), Rgb(90, 40, 20), 0.035f);
    c.FillGradient(C::Circle(m, 0.3f), Rgb(255, 255, 250), Rgb(230, 226, 214), 0.2f, 0.8f);
    for (int i = 0; i < 12; ++i) {
        float a = 6.2832f * i / 12.f;
        vec2 d{std::cos(a), std::sin(a)};
        // Every third mark is longer, 0.05 against 0.02. Angle 0 points right, so the long marks
        // fall on the quarters.
        float inner = (i % 3 == 0) ? 0.22f : 0.25f;
        c.Fill(C::Segment(m + d * inner, m + d * 0.27f, 0.012f), kInk);
    }
    c.Fill(C::Segment(m, m + vec2(0, -0.2f), 0.025f), kInk);
    c.Fill(C::Segment(m, m + vec2(0.14f, 0.04f), 0.025f), kInk);
    // Covers the spot where the two hands meet.
    c.Fill(C::Circle(m, 0.035f), Rgb(200, 40, 40));
    c.Fill(C::Box({0.5f, 0.1f}, {0.07f, 0.04f}, 0.02f), Rgb(90, 40, 20));
}

void Sword(C& c) {
    // Drawn upright, then read along the diagonal by rotating the sample point.
    auto rotate = [](C::Shape s) {
        // Rotating the sample point by 45 degrees turns the shape the opposite way: the upright
        // tip at (0.5, 0.04) appears near (0.175, 0.175), upper left. A rotation keeps distances,
        // so Grow still gives an even outline.
        return C::Shape([s](vec2 p) {
            vec2 d = p - vec2(0.5f);
            const float k = 0.70710678f;
            return s(vec2(0.5f) + vec2(d.x * k - d.y * k, d.x * k + d.y * k));
        });
    };
    auto blade = rotate(C::Polygon({{0.5f, 0.04f}, {0.56f, 0.13f}, {0.56f, 0.64f}, {0.44f, 0.64f}, {0.44f, 0.13f}}));
    auto guard = rotate(C::Box({0.5f, 0.67f}, {0.17f, 0.035f}, 0.03f));
    auto grip = rotate(C::Box({0.5f, 0.79f}, {0.035f, 0.1f}, 0.02f));
    auto pommel = rotate(C::Circle({0.5f, 0.91f}, 0.05f));
    // One outline for all four parts, laid down before any of them is coloured.
    c.Fill(C::Grow(C::Union(C::Union(blade, guard), C::Union(grip, pommel)), 0.03f), Rgb(30, 30, 40));
    // Only the shape is turned. The gradient still follows canvas rows, not the length of the
    // blade.
    c.FillGradient(blade, Rgb(245, 248, 255), Rgb(160, 170, 190), 0.1f, 0.7f);
    c.Fill(rotate(C::Box({0.5f, 0.38f}, {0.01f, 0.24f})), Rgb(120, 130, 150, 0.8f));
    c.Fill(guard, Rgb(220, 170, 50));
    c.Fill(grip, Rgb(120, 70, 30));
    c.Fill(pommel, Rgb(220, 170, 50));
}

void Scroll(C& c) {
    const vec4 paper = Rgb(246, 226, 180), edge = Rgb(110, 70, 30);
    c.FillOutlined(C::Box({0.5f, 0.5f}, {0.28f, 0.3f}, 0.02f), paper, edge, 0.03f);
    // The corner radius equals the half height, so both rolls have fully round ends. They come
    // after the sheet to cover its top and bottom edges.
    c.FillOutlined(C::Box({0.5f, 0.2f}, {0.36f, 0.07f}, 0.07f), Rgb(226, 196, 140), edge, 0.03f);
    c.FillOutlined(C::Box({0.5f, 0.8f}, {0.36f, 0.07f}, 0.07f), Rgb(226, 196, 140), edge, 0.03f);
    for (int i = 0; i < 4; ++i) {
        float y = 0.36f + i * 0.09f;
        // The last of the four lines is shorter, like the end of a paragraph.
        float right = (i == 3) ? 0.56f : 0.68f;
        c.Fill(C::Segment({0.32f, y}, {right, y}, 0.014f), Rgb(140, 100, 60, 0.8f));
    }
}

void Lock(C& c) {
    const vec4 edge = Rgb(60, 40, 10);
    auto shackle = C::Subtract(C::Box({0.5f, 0.36f}, {0.2f, 0.22f}, 0.2f), C::Box({0.5f, 0.38f}, {0.12f, 0.16f}, 0.12f));
    // Cuts the shackle's closed bottom off at y = 0.5. The body starts at 0.46 and is painted
    // later, which hides the cut ends.
    shackle = C::Intersect(shackle, C::Box({0.5f, 0.3f}, {0.3f, 0.2f}));
    c.FillOutlined(shackle, Rgb(190, 196, 210), Rgb(50, 50, 60), 0.03f);
    auto body = C::Box({0.5f, 0.66f}, {0.27f, 0.2f}, 0.05f);
    c.Fill(C::Grow(body, 0.035f), edge);
    c.FillGradient(body, Rgb(255, 214, 80), Rgb(214, 150, 30), 0.46f, 0.86f);
    c.Fill(C::Union(C::Circle({0.5f, 0.62f}, 0.05f), C::Box({0.5f, 0.7f}, {0.022f, 0.07f})), edge);
}

void Check(C& c) {
    // Both strokes share the point (0.42, 0.74), and their round caps form the bend.
    auto tick = C::Union(C::Segment({0.2f, 0.52f}, {0.42f, 0.74f}, 0.07f), C::Segment({0.42f, 0.74f}, {0.82f, 0.28f}, 0.07f));
    c.Fill(C::Grow(tick, 0.035f), Rgb(20, 80, 30));
    c.FillGradient(tick, Rgb(120, 230, 110), Rgb(40, 170, 60), 0.25f, 0.8f);
}

void Cross(C& c) {
    // Grown as one union, so neither bar's outline cuts across the other.
    auto x = C::Union(C::Segment({0.24f, 0.24f}, {0.76f, 0.76f}, 0.075f), C::Segment({0.76f, 0.24f}, {0.24f, 0.76f}, 0.075f));
    c.Fill(C::Grow(x, 0.035f), Rgb(100, 10, 10));
    c.FillGradient(x, Rgb(255, 110, 100), Rgb(210, 30, 30), 0.2f, 0.8f);
}

void Arrow(C& c) {
    auto arrow = C::Polygon({{0.14f, 0.4f}, {0.52f, 0.4f}, {0.52f, 0.2f}, {0.88f, 0.5f}, {0.52f, 0.8f}, {0.52f, 0.6f},
                             {0.14f, 0.6f}});
    c.Fill(C::Grow(arrow, 0.035f), Rgb(20, 50, 90));
    c.FillGradient(arrow, Rgb(255, 255, 255), Rgb(200, 216, 235), 0.2f, 0.8f);
}

// Stops 0.02 short of the cell border, about two pixels at 96, which leaves room for the soft
// edge.
void WhiteCircle(C& c) { c.Fill(C::Circle({0.5f, 0.5f}, 0.48f), Rgb(255, 255, 255)); }
// Larger than the cell on purpose: with half size 0.6, even border pixels lie well inside and get
// full coverage, with no soft rim.
void White(C& c) { c.Fill(C::Box({0.5f, 0.5f}, {0.6f, 0.6f}), Rgb(255, 255, 255)); }

}  // namespace

// The order here fixes the cells and the order of Names(): "coin" takes cell 0 and "circle" cell
// 14. Lookups go by name, so moving an entry changes no caller that uses Find.
void RegisterBuiltInIcons(IconAtlas& atlas) {
    atlas.Register("coin", Coin);
    atlas.Register("flower", Flower);
    atlas.Register("ankh", Ankh);
    atlas.Register("stone", Stone);
    atlas.Register("gem", Gem);
    atlas.Register("heart", Heart);
    atlas.Register("star", StarIcon);
    atlas.Register("clock", Clock);
    atlas.Register("sword", Sword);
    atlas.Register("scroll", Scroll);
    atlas.Register("lock", Lock);
    atlas.Register("check", Check);
    atlas.Register("cross", Cross);
    atlas.Register("arrow", Arrow);
    atlas.Register("circle", WhiteCircle);
    atlas.Register("white", White);
}

}  // namespace engine
