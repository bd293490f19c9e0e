/*
 * Registers painters for the tangram, the rotate arrow and every puzzle piece with the icon atlas.
 * The painters draw in a cell that runs from 0 to 1, with y growing downwards, and later fills
 * cover earlier ones.
 */
#include "game/puzzles/puzzle_icons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/palette.h"
#include "game/puzzles/tangram_picture.h"

namespace quorrin {

namespace {

using C = engine::IconCanvas;
using palette::kOutline;
constexpr float kPixel = 1.f / engine::IconAtlas::kCellSize;

// A piece filling most of the cell, kept to its proportions.
void PaintPiece(C& canvas, const MysteryPieceData& piece) {
    // The longer side gets 0.86 of the cell: a piece twice as wide as high becomes 0.86 by 0.43
    // and starts at (0.07, 0.285). The lower limit on the height avoids dividing by zero.
    const float aspect = piece.relativeWidth / std::max(piece.relativeHeight, 0.01f);
    glm::vec2 size = aspect >= 1 ? glm::vec2(0.86f, 0.86f / aspect) : glm::vec2(0.86f * aspect, 0.86f);
    glm::vec2 min = glm::vec2(0.5f) - size * 0.5f;
    PaintTangram(canvas, piece.shape, piece.colour, TangramLook::Piece, min, min + size, kPixel);
}

// A little square of five pieces, the classic tangram cut.
void PaintTangramIcon(C& canvas) {
    const glm::vec4 colours[] = {{0.85f, 0.42f, 0.22f, 1}, {0.98f, 0.68f, 0.25f, 1}, {0.22f, 0.62f, 0.60f, 1},
                                 {0.60f, 0.36f, 0.55f, 1}, {0.95f, 0.85f, 0.45f, 1}};
    const glm::vec2 a{0.12f, 0.12f}, b{0.88f, 0.12f}, c{0.88f, 0.88f}, d{0.12f, 0.88f}, m{0.5f, 0.5f};
    // The square from 0.12 to 0.88 grows to 0.08 to 0.92, leaving a dark rim around the coloured
    // pieces.
    canvas.Fill(C::Grow(C::Box(m, {0.38f, 0.38f}), 0.04f), kOutline);
    canvas.Fill(C::Polygon({a, b, m}), colours[0]);
    canvas.Fill(C::Polygon({b, c, m}), colours[1]);
    canvas.Fill(C::Polygon({d, a, m}), colours[2]);
    canvas.Fill(C::Polygon({m, c, {0.5f, 0.88f}}), colours[3]);
    canvas.Fill(C::Polygon({m, {0.5f, 0.88f}, d}), colours[4]);
    // The cuts are drawn last so that they cover the seams between the fills.
    for (auto [from, to] : {std::pair{a, c}, std::pair{b, d}, std::pair{m, glm::vec2(0.5f, 0.88f)}})
        canvas.Fill(C::Segment(from, to, 0.018f), kOutline);
}

// A circular arrow turning clockwise.
void PaintRotateIcon(C& canvas) {
    const glm::vec2 centre{0.5f, 0.52f};
    auto ring = C::Subtract(C::Circle(centre, 0.34f), C::Circle(centre, 0.2f));
    // Open a gap at the top right, where the arrow head sits.
    auto arc = C::Subtract(ring, C::Polygon({centre, {0.98f, 0.0f}, {0.98f, 0.42f}}));
    auto head = C::Polygon({{0.62f, 0.02f}, {0.94f, 0.24f}, {0.62f, 0.40f}});
    // Arc and head are joined before outlining, so no line runs across where they meet.
    canvas.FillOutlined(C::Union(arc, head), {1.f, 0.97f, 0.90f, 1}, kOutline, 0.05f);
}

}  // namespace

void RegisterPuzzleIcons(engine::IconAtlas& icons, const std::vector<const MysteryPieceData*>& pieces) {
    icons.Register("tangram", PaintTangramIcon);
    icons.Register("rotate", PaintRotateIcon);
    // The painter holds its own copy of the piece, so these pointers need to be valid only during
    // this call.
    for (const MysteryPieceData* piece : pieces)
        icons.Register(piece->sprite, [copy = *piece](C& canvas) { PaintPiece(canvas, copy); });
}

}  // namespace quorrin
