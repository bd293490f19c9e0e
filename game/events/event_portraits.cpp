/*
 * Paints two portraits from layered flat shapes, in coordinates from 0 to 1 with y growing
 * downward. Later fills cover earlier ones, so the order of the calls is the order of the layers.
 * Register hands both painting functions to the UI's icon atlas.
 */
#include "game/events/event_portraits.h"

#include "engine/ui/icon_atlas.h"
#include "engine/ui/ui_system.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
using C = engine::IconCanvas;
using palette::kOutline;

void Owl(C& c) {
    const glm::vec4 feather{0.45f, 0.45f, 0.6f, 1}, belly{0.96f, 0.9f, 0.78f, 1}, amber{0.98f, 0.7f, 0.2f, 1};
    c.FillOutlined(C::Polygon({{0.2f, 0.2f}, {0.34f, 0.34f}, {0.22f, 0.4f}}), feather, kOutline);
    c.FillOutlined(C::Polygon({{0.8f, 0.2f}, {0.66f, 0.34f}, {0.78f, 0.4f}}), feather, kOutline);
    c.FillOutlined(C::Ellipse({0.5f, 0.56f}, {0.34f, 0.34f}), feather, kOutline);
    c.Fill(C::Ellipse({0.5f, 0.7f}, {0.22f, 0.2f}), belly);
    for (float x : {0.38f, 0.62f}) {
        c.FillOutlined(C::Circle({x, 0.48f}, 0.1f), {1, 0.98f, 0.92f, 1}, kOutline, 0.02f);
        c.Fill(C::Circle({x, 0.48f}, 0.06f), amber);
        c.Fill(C::Circle({x, 0.48f}, 0.03f), kOutline);
    }
    c.FillOutlined(C::Polygon({{0.46f, 0.58f}, {0.54f, 0.58f}, {0.5f, 0.68f}}), {0.96f, 0.6f, 0.25f, 1}, kOutline, 0.02f);
    // The cutting circle lies 0.05 to the right of the disc and 0.03 above it, which leaves a
    // crescent thickest at its lower left.
    c.Fill(C::Subtract(C::Circle({0.8f, 0.18f}, 0.12f), C::Circle({0.85f, 0.15f}, 0.1f)), {1.f, 0.95f, 0.7f, 1});
}

void Ghost(C& c) {
    const glm::vec4 sheet{0.9f, 0.95f, 1.f, 1}, eye{0.2f, 0.22f, 0.36f, 1};
    auto body = C::Union(C::Circle({0.5f, 0.42f}, 0.28f), C::Box({0.5f, 0.62f}, {0.28f, 0.2f}));
    // The circles are centred on the box's bottom edge (0.62 + 0.2 = 0.82), so their lower halves
    // hang out as a scalloped hem. Merging them before the fill gives one outline round the whole
    // sheet.
    for (float x : {0.29f, 0.43f, 0.57f, 0.71f}) body = C::Union(body, C::Circle({x, 0.82f}, 0.075f));
    c.FillOutlined(body, sheet, {0.45f, 0.55f, 0.7f, 1});
    for (float x : {0.41f, 0.59f}) {
        c.Fill(C::Ellipse({x, 0.42f}, {0.045f, 0.065f}), eye);
        c.Fill(C::Ellipse({x + (x < 0.5f ? -0.05f : 0.05f), 0.53f}, {0.045f, 0.025f}), {1.f, 0.7f, 0.78f, 0.8f});
    }
    c.Fill(C::Ellipse({0.5f, 0.56f}, {0.045f, 0.03f}), eye);
}
}  // namespace

void EventPortraits::Register(engine::Scene& scene) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return;
    // The Has checks let Register run again without registering a portrait twice.
    if (!ui->Icons().Has("portrait_MoonOwl")) ui->Icons().Register("portrait_MoonOwl", Owl);
    if (!ui->Icons().Has("portrait_Ghost")) ui->Icons().Register("portrait_Ghost", Ghost);
}

}  // namespace quorrin
