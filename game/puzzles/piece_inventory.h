#pragma once
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// The tangram pieces the player has found, in the order they were picked up, and the puzzles
// solved so far. Both are kept in the world record (puzzle_record.h).
class PieceInventory : public SceneSingleton<PieceInventory> {
public:
    std::vector<const MysteryPieceData*> collectedPieces;
    std::vector<const PuzzleData*> solvedPuzzles;

    // Keeps the piece and gives the piece viewer a draggable copy of it.
    static void AddPiece(const MysteryPieceData& mysteryPiece);
    // True the first time a puzzle is marked.
    static bool MarkSolved(const PuzzleData& puzzle);
    static bool IsSolved(const PuzzleData& puzzle);
};

}  // namespace quorrin
