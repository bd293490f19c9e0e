#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/core/assets.h"
#include "game/puzzles/tangram_shape.h"

namespace quorrin {

// One tangram piece as the authors describe it (data/puzzles.json).
class PuzzleData;

class MysteryPieceData : public Asset {
public:
    TangramShape shape = TangramShape::SmallTriangle;
    // Shown in the found popup and used as the name of the draggable piece.
    std::string pieceName;
    // The piece's picture in the popup (an icon name); the board paints the shape itself.
    std::string sprite;
    // Size of the draggable piece, in units of 180.
    float relativeWidth = 1;
    float relativeHeight = 1;
    // The piece's paint, in the world, the popup and on the board.
    glm::vec4 colour{1, 1, 1, 1};
    // The puzzle whose stone it is laid on: only there does it count.
    const PuzzleData* puzzle = nullptr;
};

// Where one solution slot of a silhouette lies: its centre relative to the silhouette's centre
// (interface units, y up) and its angle (degrees, counter-clockwise).
struct SolutionSlotLayout {
    TangramShape shape = TangramShape::SmallTriangle;
    glm::vec2 size{90, 45};  // the same as a piece of its shape
    glm::vec2 position{0, 0};
    float rotation = 0;
    float maxCorrectDistance = 700;
    float rotationErrorTolerance = 25;
    bool allow180degreeRotation = false;
    bool allow90degreeRotation = false;
};

// The silhouette a puzzle asks for: its seven slots.
struct PuzzleObjects {
    std::vector<SolutionSlotLayout> slots;
};

// One puzzle: its name, the silhouette the board lays out when it is opened, its own seven
// pieces (in the order the tray lays them) and what solving it the first time pays.
class PuzzleData : public Asset {
public:
    std::string puzzleName;
    PuzzleObjects puzzleObjects;
    std::vector<const MysteryPieceData*> pieces;
    std::uint32_t rewardGold = 0;
    // Where its stone stands from the village, as a player reads it ("south-east").
    std::string direction;
};

}  // namespace quorrin
