#pragma once
#include <cstddef>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/widget.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// Where the pieces lie while they are not on a stone's shadow: the tray. The board and the
// viewer are laid out in one frame of the same size, drawn smaller together where a window is too
// small for it, and the board lays its tray on the very spot of the viewer's panel, so the pieces
// holder sits at the tray's middle either way and every place below is in its units (y up).
//
// The viewer's tray lays every puzzle's pieces in a row of their own under the puzzle's name, at
// a small size; the board's tray lays only the open stone's seven, at full size. A piece always
// has the same spot (found or not, its neighbours keep theirs), at rest, unturned.
namespace PieceTray {
inline constexpr glm::vec2 kFrame{1256, 696};
inline constexpr float kWidth = 700;
inline constexpr float kHeight = 672;
inline constexpr float kMargin = 12;
// Pieces in the viewer's rows are drawn this much smaller than on the board.
inline constexpr float kViewerScale = 0.55f;
// The viewer's rows lie between its heading and its hint.
inline constexpr float kRowsTop = kHeight / 2 - 78;
inline constexpr float kRowsBottom = -kHeight / 2 + 54;
// The board's tray lays its pieces below its heading.
inline constexpr float kBoardTop = kHeight / 2 - 80;

struct Spot {
    glm::vec2 position{0};
    float scale = 1;
};

// A frame of kFrame in the middle of `parent`, shrinking to fit a smaller window.
engine::Widget& Frame(engine::Widget& parent, const std::string& name);
// Places `panel` on the tray's spot: the right-hand side of the frame.
void Place(engine::Widget& panel);
// True when a point (holder units) lies on the tray, false when it lies off it (on the board).
bool OnTray(glm::vec2 position);

// The viewer: the top of the row band of group `group` of `groups`, and how tall a band is.
float GroupTop(std::size_t group, std::size_t groups);
float GroupHeight(std::size_t groups);
// The spot of `piece` in the viewer's row of its puzzle, the `group`th of `groups`.
Spot ViewerSpot(const MysteryPieceData& piece, std::size_t group, std::size_t groups);
// The spot of `piece` in the board's tray, its puzzle's stone open.
Spot BoardSpot(const MysteryPieceData& piece);
}  // namespace PieceTray

}  // namespace quorrin
