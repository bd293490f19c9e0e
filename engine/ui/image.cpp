#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/painter.h"

namespace engine {

Image::Image(std::string name) : Widget(std::move(name)) { raycastTarget = true; }

// A sprite set directly wins over a name. Names are looked up on each draw, so the uvs follow
// changes in the icon atlas.
UiSprite Image::ResolvedSprite(const UiContext& context) const {
    if (sprite) return sprite;
    if (!spriteName.empty() && context.icons) return context.icons->Find(spriteName);
    return {};
}

void Image::Draw(UiPainter& painter) const {
    const Placement& p = painter.Current();
    UiSprite s = ResolvedSprite(painter.Context());
    glm::vec4 c = color * Tint();
    glm::vec2 min = p.rectMin, max = p.rectMax;
    if (preserveAspect && s) {
        glm::vec2 size = max - min;
        float aspect = s.Aspect();
        // Fits the largest rectangle of the sprite's shape: a square icon in 200 x 100 becomes 100
        // x 100, centred.
        glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
        min = (min + max) * 0.5f - fit * 0.5f;
        max = min + fit;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    glm::vec2 uvMin = s.uvMin, uvMax = s.uvMax;
    switch (fillMethod) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal: {
            // Trimming both by the same share crops the picture instead of squeezing it.
            float w = (max.x - min.x) * amount, du = (uvMax.x - uvMin.x) * amount;
            if (fillFromStart) {
                max.x = min.x + w;
                uvMax.x = uvMin.x + du;
            } else {
                min.x = max.x - w;
                uvMin.x = uvMax.x - du;
            }
            break;
        }
        case FillMethod::Vertical: {
            // uv y runs down the image while local y runs up.
            float h = (max.y - min.y) * amount, dv = (uvMax.y - uvMin.y) * amount;
            if (fillFromStart) {
                max.y = min.y + h;
                uvMin.y = uvMax.y - dv;
            } else {
                min.y = max.y - h;
                uvMax.y = uvMin.y + dv;
            }
            break;
        }
        case FillMethod::Radial:
            // A full radial fill is the plain quad below, which also keeps the rounded corners.
            if (amount >= 1) break;
            DrawRadial(painter, min, max, s, c);
            return;
    }
    // Without a fill method the amount is ignored.
    if (amount <= 0 && fillMethod != FillMethod::None) return;
    painter.Sprite(min, max, s, c, uvMin, uvMax, cornerRadius);
}

// The point of the rounded rectangle's outline (half size `half`, corner radius `r`) in the
// direction `d` from its centre, in the rectangle's own units.
static glm::vec2 OutlinePoint(glm::vec2 d, glm::vec2 half, float r) {
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    glm::vec2 p = d * t;
    if (r <= 0) return p;
    const glm::vec2 inner = half - glm::vec2(r);
    if (std::abs(p.x) <= inner.x || std::abs(p.y) <= inner.y) return p;
    // In a corner: where the ray leaves the corner's circle.
    const glm::vec2 c{std::copysign(inner.x, p.x), std::copysign(inner.y, p.y)};
    const float b = glm::dot(d, c), cc = glm::dot(c, c) - r * r;
    const float disc = std::max(0.f, b * b - cc);
    return d * (b + std::sqrt(disc));
}

void Image::DrawRadial(UiPainter& painter, glm::vec2 min, glm::vec2 max, const UiSprite& s, glm::vec4 c) const {
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // The filled part follows the picture's own outline: a rounded image (a disc, when the
    // radius is half its size) fills as a round sweep, never a square wedge.
    const float r = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
    auto edge = [&](float turn) {
        float a = turn * 6.2831853f;
        return OutlinePoint({std::sin(a), std::cos(a)}, half, r);
    };
    auto uvAt = [&](glm::vec2 offset) {
        glm::vec2 t = offset / (half * 2.f) + 0.5f;  // 0..1, y up
        return glm::vec2(s.uvMin.x + (s.uvMax.x - s.uvMin.x) * t.x, s.uvMax.y - (s.uvMax.y - s.uvMin.y) * t.y);
    };
    // Slices break at the corners (1/8, 3/8, ...) so each is a true triangle; a rounded outline
    // is followed in steps of 1/96 of a turn.
    std::vector<float> turns{0};
    const float step = r > 0 ? 1.f / 96.f : 0.25f;
    for (float at = r > 0 ? step : 0.125f; at < amount; at += step) turns.push_back(at);
    turns.push_back(amount);
    const float sign = fillFromStart ? 1.f : -1.f;
    for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
        glm::vec2 a = edge(sign * turns[i]), b = edge(sign * turns[i + 1]);
        glm::vec2 corners[4] = {centre, centre + a, centre + b, centre + b};
        glm::vec2 uvs[4] = {uvAt({0, 0}), uvAt(a), uvAt(b), uvAt(b)};
        painter.Polygon(corners, uvs, s.image, c);
    }
}

}  // namespace engine
