#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/draw_list.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/widget.h"
#include "game/puzzles/tangram_shape.h"

namespace quorrin {

// How a tangram shape is painted: a piece (bevelled fill with a dark rim and a thin gap to its
// neighbours) or part of a silhouette (flat, grown a hair so neighbouring slots join seamlessly).
enum class TangramLook { Piece, Silhouette };

// Paints a shape into an icon canvas, filling the box `min`..`max` of the canvas's 0..1 square
// (y down); `pixel` is one pixel in those units.
void PaintTangram(engine::IconCanvas& canvas, TangramShape shape, glm::vec4 colour, TangramLook look, glm::vec2 min,
                  glm::vec2 max, float pixel);

// A tangram shape filling its rectangle, painted at the size it is drawn so its edges stay crisp
// at any window size. Presses land only inside the shape, not in the rectangle's empty corners.
class TangramPicture : public engine::Widget {
public:
    explicit TangramPicture(std::string name = "Picture");

    TangramShape shape = TangramShape::SmallTriangle;
    glm::vec4 colour{1, 1, 1, 1};
    TangramLook look = TangramLook::Piece;

    void Draw(engine::UiPainter& painter) const override;
    bool Hit(glm::vec2 local, const engine::Placement& placement) const override;

private:
    void Repaint(glm::ivec2 pixels) const;
    // Painted lazily while drawing; only the picture changes, never what the widget is.
    mutable engine::UiImage image_;
    mutable glm::ivec2 paintedPixels_{0, 0};
    mutable TangramShape paintedShape_ = TangramShape::SmallTriangle;
    mutable glm::vec4 paintedColour_{0};
    mutable TangramLook paintedLook_ = TangramLook::Piece;
};

}  // namespace quorrin
