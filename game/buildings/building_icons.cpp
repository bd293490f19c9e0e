/*
 * Draws the five building pictures from simple shapes and registers them by icon name. Coordinates
 * are fractions of the picture with y growing downwards, and a box or ellipse is given by its
 * centre and half its size. Each picture is painted from back to front, so the order of the calls
 * decides what covers what. Parts joined by Union before they are filled share one outline, with
 * no line where they meet.
 */
#include "game/buildings/building_icons.h"

#include "engine/ui/icon_atlas.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::IconCanvas;
using C = IconCanvas;
using glm::vec2;
using glm::vec4;

using palette::kOutline;
const vec4 kSandLight{0.98f, 0.86f, 0.62f, 1};
using palette::kSand;
using palette::kSoil;
using palette::kGreen;
const vec4 kGreenDeep{0.22f, 0.48f, 0.28f, 1};
using palette::kPink;
using palette::kWood;
using palette::kMud;
using palette::kRoof;
using palette::kHay;
using palette::kGold;
using palette::kStone;
using palette::kTurquoise;
using palette::kFire;
// Half transparent, so the colour beneath shows through the highlight.
const vec4 kGleam{1, 1, 1, 0.5f};

// Spans y 0.73 to 0.95 and has to be drawn first, or it would cover the feet and walls that stand
// on it.
void Ground(C& c) { c.FillOutlined(C::Ellipse({0.5f, 0.84f}, {0.44f, 0.11f}), kSand, kOutline); }

void Fence(C& c, float y) {
    // Posts fall at x 0.14, 0.32, 0.5, 0.68 and 0.86. The next would be 1.04, well past the limit,
    // so rounding in the repeated sum can't change their number.
    for (float x = 0.14f; x < 0.9f; x += 0.18f) c.FillOutlined(C::Box({x, y}, {0.025f, 0.09f}, 0.01f), kWood, kOutline, 0.02f);
    c.Fill(C::Box({0.5f, y - 0.04f}, {0.38f, 0.015f}), kWood);
}

void Cactus(C& c, vec2 at, float h) {
    // The stem, an upright arm to its right and a short bar that links the two. The corner radius
    // equals the stem's half width, which rounds its ends fully.
    auto body = C::Union(C::Box({at.x, at.y - h / 2}, {0.05f, h / 2}, 0.05f),
                         C::Union(C::Box({at.x + 0.08f, at.y - h * 0.55f}, {0.03f, h * 0.18f}, 0.03f),
                                  C::Box({at.x + 0.05f, at.y - h * 0.38f}, {0.05f, 0.025f}, 0.02f)));
    c.FillOutlined(body, kGreen, kOutline, 0.025f);
    c.Fill(C::Box({at.x - 0.02f, at.y - h / 2}, {0.012f, h * 0.4f}, 0.01f), kGleam);
    c.FillOutlined(C::Circle({at.x, at.y - h - 0.01f}, 0.045f), kPink, kOutline, 0.02f);
}

void CactusFarmPicture(C& c) {
    c.FillOutlined(C::Box({0.5f, 0.72f}, {0.42f, 0.16f}, 0.06f), kSoil, kOutline);
    for (float y : {0.66f, 0.78f}) c.Fill(C::Box({0.5f, y}, {0.36f, 0.015f}), {0.46f, 0.3f, 0.18f, 1});
    Cactus(c, {0.28f, 0.7f}, 0.3f);
    Cactus(c, {0.5f, 0.74f}, 0.38f);
    Cactus(c, {0.72f, 0.7f}, 0.28f);
    // Last, so that it stands in front: its posts reach from y 0.77 to 0.95, across the bed's
    // lower edge at 0.88.
    Fence(c, 0.86f);
}

void CamelFarmPicture(C& c) {
    Ground(c);
    const vec4 camel{0.86f, 0.62f, 0.36f, 1};
    auto body = C::Union(C::Ellipse({0.5f, 0.52f}, {0.22f, 0.12f}), C::Ellipse({0.47f, 0.4f}, {0.1f, 0.09f}));
    auto neck = C::Polygon({{0.66f, 0.5f}, {0.7f, 0.28f}, {0.77f, 0.27f}, {0.74f, 0.52f}});
    auto head = C::Ellipse({0.78f, 0.26f}, {0.08f, 0.045f});
    // The legs start at y 0.57, inside the body, whose lowest point is 0.64, so the union leaves
    // no gap at the top of a leg.
    auto legs = C::Union(C::Union(C::Box({0.36f, 0.7f}, {0.025f, 0.13f}), C::Box({0.44f, 0.7f}, {0.025f, 0.13f})),
                         C::Union(C::Box({0.58f, 0.7f}, {0.025f, 0.13f}), C::Box({0.64f, 0.7f}, {0.025f, 0.13f})));
    c.FillOutlined(C::Union(C::Union(body, neck), C::Union(head, legs)), camel, kOutline);
    c.Fill(C::Circle({0.8f, 0.25f}, 0.012f), kOutline);
    c.FillOutlined(C::Box({0.48f, 0.5f}, {0.08f, 0.05f}, 0.02f), {0.85f, 0.3f, 0.25f, 1}, kOutline, 0.02f);
    Fence(c, 0.86f);
}

void ShamanPicture(C& c) {
    Ground(c);
    c.FillOutlined(C::Box({0.46f, 0.66f}, {0.26f, 0.16f}, 0.03f), kMud, kOutline);
    c.FillOutlined(C::Polygon({{0.12f, 0.54f}, {0.46f, 0.14f}, {0.8f, 0.54f}}), kHay, kOutline);
    // The half width grows with y, following the slope of the roof: 0.227 at 0.33 and 0.326 at
    // 0.44.
    for (float y : {0.33f, 0.44f}) c.Fill(C::Box({0.46f, y}, {0.2f + (y - 0.3f) * 0.9f, 0.012f}), {0.8f, 0.62f, 0.26f, 1});
    c.FillOutlined(C::Box({0.46f, 0.72f}, {0.07f, 0.1f}, 0.05f), {0.4f, 0.26f, 0.16f, 1}, kOutline, 0.02f);
    c.FillOutlined(C::Polygon({{0.74f, 0.82f}, {0.8f, 0.64f}, {0.86f, 0.82f}}), kFire, kOutline, 0.02f);
    // A smaller flame on the same base line, 0.82, with its tip at 0.72 against 0.64, so the outer
    // one shows around it.
    c.Fill(C::Polygon({{0.78f, 0.82f}, {0.8f, 0.72f}, {0.83f, 0.82f}}), {1, 0.9f, 0.4f, 1});
}

void CactusGodPicture(C& c) {
    c.FillOutlined(C::Box({0.5f, 0.78f}, {0.3f, 0.1f}, 0.02f), kStone, kOutline);
    auto body = C::Union(C::Box({0.5f, 0.46f}, {0.12f, 0.24f}, 0.12f),
                         C::Union(C::Box({0.3f, 0.42f}, {0.045f, 0.12f}, 0.045f), C::Box({0.7f, 0.42f}, {0.045f, 0.12f}, 0.045f)));
    // Short bars that overlap both the trunk and the uprights beside it; without them the uprights
    // would float apart from the body.
    auto arms = C::Union(C::Box({0.36f, 0.52f}, {0.08f, 0.04f}, 0.03f), C::Box({0.64f, 0.52f}, {0.08f, 0.04f}, 0.03f));
    c.FillOutlined(C::Union(body, arms), kGreen, kOutline);
    c.Fill(C::Box({0.45f, 0.44f}, {0.015f, 0.2f}, 0.01f), kGleam);
    // The left eye lies on the gleam, which also runs at x 0.45, so the eyes have to be filled
    // after it.
    for (float x : {0.45f, 0.55f}) c.Fill(C::Box({x, 0.4f}, {0.018f, 0.03f}, 0.01f), kOutline);
    c.Fill(C::Box({0.5f, 0.5f}, {0.045f, 0.012f}, 0.01f), kOutline);
    // The crown's base, y 0.22, is level with the top of the trunk: 0.46 - 0.24.
    c.FillOutlined(C::Polygon({{0.38f, 0.22f}, {0.42f, 0.1f}, {0.46f, 0.18f}, {0.5f, 0.06f}, {0.54f, 0.18f},
                               {0.58f, 0.1f}, {0.62f, 0.22f}}),
                   kGold, kOutline, 0.025f);
}

void FriendStatuePicture(C& c) {
    c.FillOutlined(C::Box({0.5f, 0.8f}, {0.24f, 0.1f}, 0.02f), kStone, kOutline);
    const vec4 body{0.86f, 0.58f, 0.38f, 1};
    auto ears = C::Union(C::Polygon({{0.3f, 0.3f}, {0.34f, 0.08f}, {0.44f, 0.26f}}),
                         C::Polygon({{0.7f, 0.3f}, {0.66f, 0.08f}, {0.56f, 0.26f}}));
    auto shape = C::Union(C::Union(C::Circle({0.5f, 0.34f}, 0.16f), C::Ellipse({0.5f, 0.58f}, {0.2f, 0.15f})), ears);
    c.FillOutlined(shape, body, kOutline);
    // The collar covers y 0.44 to 0.5, the band where the head, ending at 0.5, overlaps the body,
    // starting at 0.43.
    c.FillOutlined(C::Box({0.5f, 0.47f}, {0.16f, 0.03f}, 0.03f), kTurquoise, kOutline, 0.02f);
    for (float x : {0.44f, 0.56f}) c.Fill(C::Circle({x, 0.33f}, 0.022f), kOutline);
    c.Fill(C::Circle({0.46f, 0.55f}, 0.05f), kGleam);
}
}  // namespace

// The picture functions are local to this source, so a new one can be reached only by registering
// it here. A building's `sprite` has to match one of these names exactly to show its picture.
void RegisterBuildingIcons(engine::IconAtlas& atlas) {
    atlas.Register("building_cactus_farm", CactusFarmPicture);
    atlas.Register("building_camel_farm", CamelFarmPicture);
    atlas.Register("building_shaman", ShamanPicture);
    atlas.Register("building_cactus_god", CactusGodPicture);
    atlas.Register("building_friend_statue", FriendStatuePicture);
}

}  // namespace quorrin
