#include "game/economy/resource_icons.h"

#include "engine/ui/icon_atlas.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using engine::IconCanvas;
using C = IconCanvas;

using palette::kOutline;

void Dates(IconCanvas& c) {
    c.Stroke(C::Segment({0.5f, 0.12f}, {0.5f, 0.36f}, 0.02f), 0.03f, {0.35f, 0.55f, 0.2f, 1});
    const glm::vec2 fruit[] = {{0.35f, 0.5f}, {0.62f, 0.48f}, {0.48f, 0.72f}};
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
    auto pot = C::Union(C::Ellipse({0.5f, 0.62f}, {0.28f, 0.24f}), C::Box({0.5f, 0.3f}, {0.12f, 0.1f}, 0.02f));
    c.FillOutlined(pot, {0.78f, 0.38f, 0.24f, 1}, kOutline);
    c.FillOutlined(C::Box({0.5f, 0.2f}, {0.17f, 0.04f}, 0.02f), {0.85f, 0.45f, 0.3f, 1}, kOutline);
    c.Stroke(C::Segment({0.3f, 0.62f}, {0.7f, 0.62f}, 0.0f), 0.025f, {0.55f, 0.25f, 0.15f, 1});
}
}  // namespace

void RegisterGameIcons(engine::IconAtlas& atlas) {
    atlas.RegisterAlias("gold", "coin");
    atlas.Register("dates", Dates);
    atlas.Register("ore", Ore);
    atlas.Register("bone", Bone);
    atlas.Register("shell", Shell);
    atlas.Register("clay", Clay);
}

}  // namespace quorrin
