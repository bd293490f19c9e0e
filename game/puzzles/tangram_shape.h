#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>

namespace quorrin {

// The five shapes of a tangram set; a piece fills the solution slots of its own shape.
enum class TangramShape : std::int32_t {
    Diamond = 0,
    LargeTriangle = 1,
    MediumTriangle = 2,
    SmallTriangle = 3,
    Parallelogramm = 4,
};

inline constexpr TangramShape kTangramShapes[] = {TangramShape::Diamond, TangramShape::LargeTriangle,
                                                  TangramShape::MediumTriangle, TangramShape::SmallTriangle,
                                                  TangramShape::Parallelogramm};

std::string_view TangramShapeName(TangramShape shape);
std::optional<TangramShape> TangramShapeFromName(std::string_view name);

// How many pieces of a shape one set holds: two large and two small triangles, one of the rest.
int TangramSetCount(TangramShape shape);

// The shape's outline inside its rectangle, counter-clockwise, with the rectangle running from
// -0.5 to 0.5 each way (y up). At rest the triangles stand on their long side, the square stands
// on a corner and the parallelogram lies on a long side leaning right.
std::span<const glm::vec2> TangramOutline(TangramShape shape);

// Is a point of the rectangle (same units as the outline) inside the shape?
bool InsideTangramOutline(TangramShape shape, glm::vec2 point);

}  // namespace quorrin
