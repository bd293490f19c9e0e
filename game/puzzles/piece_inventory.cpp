/*
 * Keeps found pieces and solved puzzles by address in the scene's single inventory, and saves the
 * world after each change.
 */
#include "game/puzzles/piece_inventory.h"

#include <algorithm>

#include "game/core/save_manager.h"
#include "game/puzzles/piece_viewer_ui.h"

namespace quorrin {

void PieceInventory::AddPiece(const MysteryPieceData& mysteryPiece) {
    Instance().collectedPieces.push_back(&mysteryPiece);
    TrangramPieceViewerUi::Instance().CreateUiPiece(mysteryPiece);
    SaveManager::SaveWorld();
}

bool PieceInventory::MarkSolved(const PuzzleData& puzzle) {
    // A repeated mark neither adds an entry nor saves.
    if (IsSolved(puzzle)) return false;
    Instance().solvedPuzzles.push_back(&puzzle);
    SaveManager::SaveWorld();
    return true;
}

bool PieceInventory::IsSolved(const PuzzleData& puzzle) {
    const auto& solved = Instance().solvedPuzzles;
    // Compares addresses, so an equal copy would not count.
    return std::find(solved.begin(), solved.end(), &puzzle) != solved.end();
}

}  // namespace quorrin
