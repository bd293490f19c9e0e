#include "game/puzzles/tangram_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/image_ids.h"
#include "engine/ui/painter.h"

namespace quorrin {

namespace {

// Largest picture painted for one shape, in pixels per side.
constexpr int kLargestPicture = 1024;

glm::vec4 Shade(glm::vec4 colour, float by) {
    return {glm::clamp(glm::vec3(colour) * by, glm::vec3(0), glm::vec3(1)), colour.a};
}

}  // namespace

void PaintTangram(engine::IconCanvas& canvas, TangramShape shape, glm::vec4 colour, TangramLook look, glm::vec2 min,
                  glm::vec2 max, float pixel) {
    std::vector<glm::vec2> points;
    for (glm::vec2 p : TangramOutline(shape))
        points.push_back({min.x + (p.x + 0.5f) * (max.x - min.x), min.y + (0.5f - p.y) * (max.y - min.y)});
    auto outline = engine::IconCanvas::Polygon(points);
    if (look == TangramLook::Silhouette) {
        canvas.Fill(engine::IconCanvas::Grow(outline, pixel), colour);
        return;
    }
    // A hair of gap keeps neighbouring pieces apart; the rim is about 3% of the piece.
    const float extent = std::min(max.x - min.x, max.y - min.y);
    const float rim = std::max(pixel * 1.5f, extent * 0.035f);
    auto body = engine::IconCanvas::Grow(outline, -pixel * 1.2f);
    canvas.Fill(body, Shade(colour, 0.62f));
    canvas.FillGradient(engine::IconCanvas::Grow(body, -rim), Shade(colour, 1.12f), Shade(colour, 0.92f), min.y, max.y);
    // A soft light along the inside of the rim, as on a glazed tile.
    canvas.Stroke(engine::IconCanvas::Grow(body, -rim * 1.9f), std::max(pixel, rim * 0.35f),
                  glm::vec4(1, 0.97f, 0.88f, 0.22f));
}

TangramPicture::TangramPicture(std::string name) : Widget(std::move(name)) {
    raycastTarget = true;
    image_.id = engine::NextUiImageId();
}

bool TangramPicture::Hit(glm::vec2 local, const engine::Placement& placement) const {
    glm::vec2 size = placement.Size();
    if (size.x <= 0 || size.y <= 0) return false;
    glm::vec2 unit = (local - placement.rectMin) / size - glm::vec2(0.5f);
    return InsideTangramOutline(shape, unit);
}

void TangramPicture::Draw(engine::UiPainter& painter) const {
    const engine::Placement& p = painter.Current();
    // Pixels the rectangle covers on screen: its size, its scale down the tree, the canvas scale.
    const float scale = glm::length(glm::vec2(p.toCanvas[0])) * painter.Context().pixelsPerUnit;
    glm::ivec2 pixels = glm::clamp(glm::ivec2(glm::ceil(p.Size() * scale)), glm::ivec2(4), glm::ivec2(kLargestPicture));
    if (pixels != paintedPixels_ || shape != paintedShape_ || colour != paintedColour_ || look != paintedLook_)
        Repaint(pixels);
    engine::UiSprite sprite;
    sprite.image = &image_;
    sprite.pixelSize = glm::vec2(pixels);
    painter.Sprite(p.rectMin, p.rectMax, sprite, {1, 1, 1, 1}, {0, 0}, {1, 1});
}

void TangramPicture::Repaint(glm::ivec2 pixels) const {
    // The canvas is square: the shape's box sits in its middle and only that box is kept.
    const int side = std::max(pixels.x, pixels.y);
    std::vector<glm::vec4> square(static_cast<std::size_t>(side) * side, glm::vec4(0));
    engine::IconCanvas canvas(square, side);
    const glm::ivec2 offset = (glm::ivec2(side) - pixels) / 2;
    const glm::vec2 min = glm::vec2(offset) / static_cast<float>(side);
    const glm::vec2 max = glm::vec2(offset + pixels) / static_cast<float>(side);
    PaintTangram(canvas, shape, colour, look, min, max, 1.f / static_cast<float>(side));

    image_.width = pixels.x;
    image_.height = pixels.y;
    image_.pixels.assign(static_cast<std::size_t>(pixels.x) * pixels.y * 4, 0);
    for (int y = 0; y < pixels.y; ++y)
        for (int x = 0; x < pixels.x; ++x) {
            glm::vec4 c = square[static_cast<std::size_t>(y + offset.y) * side + x + offset.x];
            // Stored straight (not premultiplied), as the renderer expects.
            glm::vec3 rgb = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(0);
            std::uint8_t* out = &image_.pixels[(static_cast<std::size_t>(y) * pixels.x + x) * 4];
            for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(std::clamp(rgb[k], 0.f, 1.f) * 255.f + 0.5f);
            out[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255.f + 0.5f);
        }
    ++image_.version;
    paintedPixels_ = pixels;
    paintedShape_ = shape;
    paintedColour_ = colour;
    paintedLook_ = look;
}

}  // namespace quorrin
