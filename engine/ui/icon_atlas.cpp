/*
 * Paints named icons from signed-distance shapes into a grid of square cells in one image.
 * Register only records a painter and its cell; the first Image() call after a change runs Paint,
 * which redraws the whole atlas. Each painter gets an IconCanvas over a floating-point buffer,
 * where colours are blended premultiplied and then converted to straight 8-bit RGBA. Find works
 * from the grid alone, so uvs can be had before any pixel exists, but the pixels appear only once
 * Image() is called.
 */
#include "engine/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/image_ids.h"

namespace engine {

// Defined in icons.cpp and called by the constructor; the two signatures must stay the same.
void RegisterBuiltInIcons(IconAtlas& atlas);

// ---- canvas ----

void IconCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    // Edge coverage acts as extra transparency: an opaque colour on a half-covered pixel blends
    // with alpha 0.5.
    float a = color.a * coverage;
    if (a <= 0) return;
    glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * size_ + x];
    // Premultiplied "over" keeps edges clean where shapes meet.
    glm::vec3 rgb = glm::vec3(color) * a + glm::vec3(dst) * (1 - a);
    // Two half-covered opaque layers give alpha 0.5 + 0.5 * 0.5 = 0.75.
    dst = glm::vec4(rgb, a + dst.a * (1 - a));
}

void IconCanvas::Fill(const Shape& shape, glm::vec4 color) {
    // Both ends have the same colour, so the row range has no effect here.
    FillGradient(shape, color, color, 0, 1);
}

// Samples the shape at pixel centres. Distance becomes coverage over one pixel: 1 from half a
// pixel inside, 0.5 on the edge, 0 from half a pixel outside.
void IconCanvas::FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    const float px = PixelWidth();
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            glm::vec2 p{(x + 0.5f) * px, (y + 0.5f) * px};
            float d = shape(p);
            float coverage = std::clamp(0.5f - d / px, 0.f, 1.f);
            if (coverage <= 0) continue;
            // Rows beyond the range keep the end colours, and an empty range gives `top` instead
            // of dividing by zero.
            float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
            Blend(x, y, top + (bottom - top) * t, coverage);
        }
}

void IconCanvas::FillOutlined(const Shape& shape, glm::vec4 color, glm::vec4 outline, float width) {
    // The grown shape goes down first and the fill covers its middle, leaving a ring of `width`. A
    // translucent fill would let the outline colour show through.
    Fill(Grow(shape, width), outline);
    Fill(shape, color);
}

// Centres the line on the shape's edge: a circle of radius 0.31 stroked at 0.025 covers radii
// 0.2975 to 0.3225.
void IconCanvas::Stroke(const Shape& shape, float width, glm::vec4 color) {
    Fill([shape, width](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, color);
}

IconCanvas::Shape IconCanvas::Circle(glm::vec2 c, float r) {
    return [c, r](glm::vec2 p) { return glm::length(p - c) - r; };
}

IconCanvas::Shape IconCanvas::Ellipse(glm::vec2 c, glm::vec2 radii) {
    // Scaled-circle distance: exact enough for the gentle ellipses icons use.
    return [c, radii](glm::vec2 p) {
        glm::vec2 q = (p - c) / radii;
        float k = glm::length(q);
        // Measured by the smaller radius, so growing stretches the long axis more: radii 0.15 and
        // 0.19 grown by 0.035 gain about 0.044 on the longer one. Both radii must be non-zero.
        return (k - 1.f) * std::min(radii.x, radii.y);
    };
}

IconCanvas::Shape IconCanvas::Box(glm::vec2 c, glm::vec2 half, float r) {
    return [c, half, r](glm::vec2 p) {
        // `half` includes the rounding: the core shrinks by r and the result grows back by r. Keep
        // r within the smaller half size; equal to it, the ends become semicircles.
        glm::vec2 q = glm::abs(p - c) - (half - glm::vec2(r));
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
    };
}

IconCanvas::Shape IconCanvas::Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [a, b, halfWidth](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // Clamping to the end points gives round caps. The small floor lets a == b work as a dot.
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.f, 1.f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

// Takes the nearest edge for the distance and edge crossings for the sign, so winding order is
// irrelevant and concave outlines work. Needs at least one point, and no two neighbouring points
// may be equal, as the edge length is divided by.
IconCanvas::Shape IconCanvas::Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // One end is compared with >= and the other with <, so a vertex shared by two edges is
            // not counted twice. An odd number of flips leaves the sign negative, meaning inside.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

IconCanvas::Shape IconCanvas::Star(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, as y runs down, and alternates outer and inner radii; five points
        // give ten vertices 36 degrees apart.
        float angle = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return Polygon(std::move(v));
}

IconCanvas::Shape IconCanvas::Union(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, so the maximum keeps what is in a and outside b.
IconCanvas::Shape IconCanvas::Subtract(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
IconCanvas::Shape IconCanvas::Intersect(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::max(a(p), b(p)); };
}
IconCanvas::Shape IconCanvas::Grow(Shape a, float by) {
    return [a, by](glm::vec2 p) { return a(p) - by; };
}

// ---- atlas ----

namespace {
constexpr int kCellsPerRow = 10;
}

IconAtlas::IconAtlas() {
    image_.id = NextUiImageId();
    image_.width = kCellsPerRow * kCellSize;
    // The height must be non-zero before anything is registered, because Register grows it by
    // doubling.
    image_.height = kCellSize;
    RegisterBuiltInIcons(*this);
}

void IconAtlas::Register(const std::string& name, Painter painter) {
    auto it = std::find_if(painters_.begin(), painters_.end(), [&](const auto& p) { return p.first == name; });
    if (it != painters_.end()) {
        // A replaced icon keeps its cell, so its uvs do not move.
        it->second = std::move(painter);
    } else {
        // Read before the append, so the cell number equals the painter's index, which Paint
        // relies on.
        cells_[name] = static_cast<int>(painters_.size());
        painters_.emplace_back(name, std::move(painter));
        // Rounds up: 16 icons need (16 + 9) / 10 = 2 rows. When the height doubles, sprites found
        // earlier hold uvs for the old height and must be looked up again.
        const int rows = static_cast<int>((painters_.size() + kCellsPerRow - 1) / kCellsPerRow);
        while (image_.height < rows * kCellSize) image_.height *= 2;
    }
    stale_ = true;
}

const UiImage& IconAtlas::Image() const {
    if (stale_) Paint();
    return image_;
}

// Follows one alias step, not a chain. Without an alias it returns the argument itself, so the
// result must not outlive it.
const std::string& IconAtlas::Resolve(const std::string& name) const {
    auto alias = aliases_.find(name);
    return alias == aliases_.end() ? name : alias->second;
}

UiSprite IconAtlas::Find(const std::string& name) const {
    auto it = cells_.find(Resolve(name));
    if (it == cells_.end()) return {};
    const int perRow = image_.width / kCellSize;
    // Cell 12 is column 2, row 1, so its texels start at (192, 96).
    const int cx = it->second % perRow, cy = it->second / perRow;
    UiSprite sprite;
    sprite.image = &image_;
    // Half a texel in, so bilinear filtering never reads the neighbouring icon.
    glm::vec2 texel{1.f / image_.width, 1.f / image_.height};
    sprite.uvMin = glm::vec2(cx * kCellSize, cy * kCellSize) * texel + texel * 0.5f;
    sprite.uvMax = glm::vec2((cx + 1) * kCellSize, (cy + 1) * kCellSize) * texel - texel * 0.5f;
    sprite.pixelSize = {kCellSize, kCellSize};
    return sprite;
}

std::vector<std::string> IconAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, painter] : painters_) names.push_back(name);
    return names;
}

void IconAtlas::Paint() const {
    stale_ = false;
    image_.pixels.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    std::vector<glm::vec4> cell(static_cast<std::size_t>(kCellSize) * kCellSize);
    for (std::size_t index = 0; index < painters_.size(); ++index) {
        // The buffer is reused, so the previous icon has to be wiped first.
        std::fill(cell.begin(), cell.end(), glm::vec4(0));
        IconCanvas canvas(cell, kCellSize);
        painters_[index].second(canvas);
        const int ox = static_cast<int>(index % kCellsPerRow) * kCellSize;
        const int oy = static_cast<int>(index / kCellsPerRow) * kCellSize;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                glm::vec4 c = cell[static_cast<std::size_t>(y) * kCellSize + x];
                // Stored straight (not premultiplied), as the renderer expects.
                glm::vec3 rgb = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(0);
                std::uint8_t* out = &image_.pixels[(static_cast<std::size_t>(oy + y) * image_.width + ox + x) * 4];
                out[0] = static_cast<std::uint8_t>(std::clamp(rgb.r, 0.f, 1.f) * 255.f + 0.5f);
                out[1] = static_cast<std::uint8_t>(std::clamp(rgb.g, 0.f, 1.f) * 255.f + 0.5f);
                out[2] = static_cast<std::uint8_t>(std::clamp(rgb.b, 0.f, 1.f) * 255.f + 0.5f);
                out[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255.f + 0.5f);
            }
    }
    // Tells the renderer to upload the repainted pixels.
    ++image_.version;
}

}  // namespace engine
