/*
 * Holds the names, set counts and outlines of the tangram shapes in constant tables. Both name
 * lookups scan kNames, so one row serves a shape in either direction. The outlines are unit
 * polygons that callers scale to a real size, and the hit test works in the same unit space.
 */
#include "game/puzzles/tangram_shape.h"

#include <array>

namespace quorrin {

namespace {

constexpr std::array<glm::vec2, 3> kTriangle{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.f, 0.5f}}};
constexpr std::array<glm::vec2, 4> kDiamond{{{0.f, -0.5f}, {0.5f, 0.f}, {0.f, 0.5f}, {-0.5f, 0.f}}};
// Three units long and one tall: the long sides are two units, the slanted ends lean right.
constexpr std::array<glm::vec2, 4> kParallelogram{{{-0.5f, -0.5f}, {1.f / 6, -0.5f}, {0.5f, 0.5f}, {-1.f / 6, 0.5f}}};

struct Named {
    TangramShape shape;
    std::string_view name;
};
constexpr Named kNames[] = {
    {TangramShape::Diamond, "Diamond"},
    {TangramShape::LargeTriangle, "LargeTriangle"},
    {TangramShape::MediumTriangle, "MediumTriangle"},
    {TangramShape::SmallTriangle, "SmallTriangle"},
    {TangramShape::Parallelogramm, "Parallelogramm"},
};

}  // namespace

std::string_view TangramShapeName(TangramShape shape) {
    for (const auto& named : kNames)
        if (named.shape == shape) return named.name;
    // Reached by a value without a row, such as a number cast to the enum. TangramShapeFromName
    // does not accept the "?" back.
    return "?";
}

std::optional<TangramShape> TangramShapeFromName(std::string_view name) {
    for (const auto& named : kNames)
        if (named.name == name) return named.shape;
    return std::nullopt;
}

int TangramSetCount(TangramShape shape) {
    return shape == TangramShape::LargeTriangle || shape == TangramShape::SmallTriangle ? 2 : 1;
}

std::span<const glm::vec2> TangramOutline(TangramShape shape) {
    switch (shape) {
        case TangramShape::Diamond: return kDiamond;
        case TangramShape::Parallelogramm: return kParallelogram;
        case TangramShape::LargeTriangle:
        case TangramShape::MediumTriangle:
        case TangramShape::SmallTriangle: break;
    }
    return kTriangle;
}

bool InsideTangramOutline(TangramShape shape, glm::vec2 p) {
    auto outline = TangramOutline(shape);
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        glm::vec2 a = outline[i], b = outline[j];
        // Counts the edges to the right of p; an odd count means inside. For the triangle and p =
        // (0, 0) the slanted edges lie at x = -0.25 and 0.25, so one counts. A level edge fails
        // the first test, which also keeps the division from meeting zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace quorrin
