/*
 * Records a found piece by address, so its data must outlive the list, and passes it to the
 * viewer.
 */
#include "game/puzzles/piece_inventory.h"

#include "game/puzzles/piece_viewer_ui.h"

namespace quorrin {

void PieceInventory::AddPiece(const MysteryPieceData& mysteryPiece) {
    Instance().collectedPieces.push_back(&mysteryPiece);
    TrangramPieceViewerUi::Instance().CreateUiPiece(mysteryPiece);
}

}  // namespace quorrin
