/*
 * Draws the interface's basic icons as layered distance shapes and hands their painters to an
 * atlas. A painter builds its shapes in a unit cell with y running down and fills them back to
 * front: later fills cover earlier ones, so reordering calls changes the picture. The usual recipe
 * is a dark, slightly grown silhouette, then a gradient over the original shape, then small
 * details. The painters keep no state between calls; the atlas runs them when it needs pixels.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/icon_atlas.h"

namespace engine {

namespace {

using C = IconCanvas;
using glm::vec2;
using glm::vec4;

// Colour channels are given as 0 to 255 but alpha as 0 to 1, so half transparent is 0.5f, not 128.
vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

const vec4 kInk = Rgb(40, 28, 20);
const vec4 kShine = Rgb(255, 255, 255, 0.55f);

// Two overlapping circles sit on a downward triangle. With s = 1.1 around (0.5, 0.5), the tip
// lands at y = 0.5 + 0.36 * 1.1 = 0.896, which is why the caller's gradient ends at 0.9; a new
// scale needs new gradient rows.
C::Shape HeartShape(vec2 centre, float s) {
    auto lobes = C::Union(C::Circle(centre + vec2(-0.15f, -0.08f) * s, 0.19f * s),
                          C::Circle(centre + vec2(0.15f, -0.08f) * s, 0.19f * s));
    auto point = C::Polygon({centre + vec2(-0.325f, 0.0f) * s, centre + vec2(0.325f, 0.0f) * s,
                             centre + vec2(0, 0.36f) * s});
    return C::Union(lobes, point);
}

void Heart(C& c) {
    auto heart = HeartShape({0.5f, 0.5f}, 1.1f);
    // Growing by 0.035 leaves a rim about 3.4 pixels wide in a 96-pixel cell once the gradient
    // covers the middle.
    c.Fill(C::Grow(heart, 0.035f), Rgb(110, 10, 24));
    c.FillGradient(heart, Rgb(255, 90, 100), Rgb(200, 20, 40), 0.25f, 0.9f);
    c.Fill(C::Ellipse({0.36f, 0.36f}, {0.07f, 0.045f}), kShine);
}

void StarIcon(C& c) {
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
        // Angle 0 points right, so multiples of three fall on 3, 6, 9 and 12 o'clock; those marks
        // are 0.05 long, the others 0.02.
        float inner = (i % 3 == 0) ? 0.22f : 0.25f;
        c.Fill(C::Segment(m + d * inner, m + d * 0.27f, 0.012f), kInk);
    }
    c.Fill(C::Segment(m, m + vec2(0, -0.2f), 0.025f), kInk);
    c.Fill(C::Segment(m, m + vec2(0.14f, 0.04f), 0.025f), kInk);
    // Covers the joint where both hands start, so it must follow them.
    c.Fill(C::Circle(m, 0.035f), Rgb(200, 40, 40));
    c.Fill(C::Box({0.5f, 0.1f}, {0.07f, 0.04f}, 0.02f), Rgb(90, 40, 20));
}

void Sword(C& c) {
    // Drawn upright, then read along the diagonal by rotating the sample point.
    auto rotate = [](C::Shape s) {
        // Turning the sample point by 45 degrees turns the shape the opposite way: the tip at
        // (0.5, 0.04) appears near (0.175, 0.175), at the upper left. Rotation keeps distances
        // intact, so grown rims keep their width. The shape is captured by value because the
        // returned function outlives the parameter.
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
    // One silhouette for all four parts avoids dark seams where they meet.
    c.Fill(C::Grow(C::Union(C::Union(blade, guard), C::Union(grip, pommel)), 0.03f), Rgb(30, 30, 40));
    c.FillGradient(blade, Rgb(245, 248, 255), Rgb(160, 170, 190), 0.1f, 0.7f);
    c.Fill(rotate(C::Box({0.5f, 0.38f}, {0.01f, 0.24f})), Rgb(120, 130, 150, 0.8f));
    c.Fill(guard, Rgb(220, 170, 50));
    c.Fill(grip, Rgb(120, 70, 30));
    c.Fill(pommel, Rgb(220, 170, 50));
}

void Lock(C& c) {
    const vec4 edge = Rgb(60, 40, 10);
    auto shackle = C::Subtract(C::Box({0.5f, 0.36f}, {0.2f, 0.22f}, 0.2f), C::Box({0.5f, 0.38f}, {0.12f, 0.16f}, 0.12f));
    // Keeps what lies above y = 0.5, removing the ring's closed bottom and leaving two legs. The
    // body starts at 0.46 and is painted later, so it hides the cut ends.
    shackle = C::Intersect(shackle, C::Box({0.5f, 0.3f}, {0.3f, 0.2f}));
    c.FillOutlined(shackle, Rgb(190, 196, 210), Rgb(50, 50, 60), 0.03f);
    auto body = C::Box({0.5f, 0.66f}, {0.27f, 0.2f}, 0.05f);
    c.Fill(C::Grow(body, 0.035f), edge);
    c.FillGradient(body, Rgb(255, 214, 80), Rgb(214, 150, 30), 0.46f, 0.86f);
    c.Fill(C::Union(C::Circle({0.5f, 0.62f}, 0.05f), C::Box({0.5f, 0.7f}, {0.022f, 0.07f})), edge);
}

void Check(C& c) {
    auto tick = C::Union(C::Segment({0.2f, 0.52f}, {0.42f, 0.74f}, 0.07f), C::Segment({0.42f, 0.74f}, {0.82f, 0.28f}, 0.07f));
    c.Fill(C::Grow(tick, 0.035f), Rgb(20, 80, 30));
    c.FillGradient(tick, Rgb(120, 230, 110), Rgb(40, 170, 60), 0.25f, 0.8f);
}

void Cross(C& c) {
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

void WhiteCircle(C& c) { c.Fill(C::Circle({0.5f, 0.5f}, 0.48f), Rgb(255, 255, 255)); }
// The box reaches from -0.1 to 1.1, past the cell on all sides, so its softened edge falls outside
// and the whole cell is solid white.
void White(C& c) { c.Fill(C::Box({0.5f, 0.5f}, {0.6f, 0.6f}), Rgb(255, 255, 255)); }

}  // namespace

// Registering replaces an icon of the same name, so a program's own version of one of these names
// must be registered after this call.
void RegisterBuiltInIcons(IconAtlas& atlas) {
    atlas.Register("heart", Heart);
    atlas.Register("star", StarIcon);
    atlas.Register("clock", Clock);
    atlas.Register("sword", Sword);
    atlas.Register("lock", Lock);
    atlas.Register("check", Check);
    atlas.Register("cross", Cross);
    atlas.Register("arrow", Arrow);
    atlas.Register("circle", WhiteCircle);
    atlas.Register("white", White);
}

}  // namespace engine
