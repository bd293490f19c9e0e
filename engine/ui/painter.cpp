/*
 * Converts widget-local shapes into quads in window pixels and appends them to the draw list.
 * Sprite and Polygon skip what would be invisible, take a new quad from Push and fill its corners
 * through ToWindow. Enter must be called before a widget draws, since its placement, alpha and
 * clip apply to every shape until the next call.
 */
#include "engine/ui/painter.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec2 UiPainter::CanvasToWindow(glm::vec2 c) const {
    // Window y runs downwards: with a canvas height of 1080 and 2 pixels per unit, y = 1000
    // becomes 160.
    return {c.x * context_.pixelsPerUnit, (canvasHeight_ - c.y) * context_.pixelsPerUnit};
}

glm::vec2 UiPainter::ToWindow(glm::vec2 local) const { return CanvasToWindow(placement_.ToCanvas(local)); }

UiQuad& UiPainter::Push(glm::vec4 color) {
    // The reference is meant to be filled in before another quad is added.
    UiQuad& q = list_.quads.emplace_back();
    q.color = glm::vec4(glm::vec3(color), color.a * alpha_);
    if (clip_) {
        q.hasClip = true;
        q.clip = *clip_;
    }
    return q;
}

void UiPainter::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius) {
    Sprite(min, max, UiSprite{}, color, {0, 0}, {1, 1}, cornerRadius);
}

void UiPainter::Sprite(glm::vec2 min, glm::vec2 max, const UiSprite& sprite, glm::vec4 color, glm::vec2 uvMin,
                       glm::vec2 uvMax, float cornerRadius) {
    if (color.a * alpha_ <= 0.001f || max.x <= min.x || max.y <= min.y) return;
    UiQuad& q = Push(color);
    // Local y is up: the top edge is max.y.
    q.corners[0] = ToWindow({min.x, max.y});
    q.corners[1] = ToWindow({max.x, max.y});
    q.corners[2] = ToWindow({max.x, min.y});
    q.corners[3] = ToWindow({min.x, min.y});
    q.image = sprite.image;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    // Measured between the transformed corners, so scale and rotation are accounted for.
    q.size = {glm::length(q.corners[1] - q.corners[0]), glm::length(q.corners[3] - q.corners[0])};
    if (cornerRadius > 0) {
        float scale = q.size.x / (max.x - min.x);
        // A rectangle 100 units wide covering 200 pixels doubles the radius, capped at half the
        // shorter side.
        q.cornerRadius = std::min(cornerRadius * scale, 0.5f * std::min(q.size.x, q.size.y));
    }
}

void UiPainter::Polygon(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const UiImage* image, glm::vec4 color) {
    if (color.a * alpha_ <= 0.001f) return;
    UiQuad& q = Push(color);
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = ToWindow(corners[i]);
        q.cornerUvs[i] = uvs[i];
    }
    q.hasCornerUvs = true;
    q.image = image;
    q.uvMin = uvs[0];
    q.uvMax = uvs[2];
    q.size = {glm::length(q.corners[1] - q.corners[0]), glm::length(q.corners[3] - q.corners[0])};
}

}  // namespace engine
