#pragma once
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// The tangram pieces the player has found, in the order they were picked up. Not saved: a new
// run starts with none and the pieces lie where the world places them.
class PieceInventory : public SceneSingleton<PieceInventory> {
public:
    std::vector<const MysteryPieceData*> collectedPieces;

    // Keeps the piece and gives the piece viewer a draggable copy of it.
    static void AddPiece(const MysteryPieceData& mysteryPiece);
};

}  // namespace quorrin
