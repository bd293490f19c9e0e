#include "game/puzzles/puzzle_record.h"

#include <map>
#include <string>

#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"

namespace quorrin::PuzzleRecord {

namespace {

WorldRecord::Stone& StoneOf(WorldRecord& record, const std::string& name) {
    for (auto& stone : record.stones)
        if (stone.stone == name) return stone;
    record.stones.push_back({name, false, {}});
    return record.stones.back();
}

// The world's pieces still in the sand and its stones, by name.
struct Known {
    std::map<std::string, MysteryPiece*> pieces;
    std::map<std::string, const PuzzleData*> stones;

    explicit Known(engine::Scene& scene) {
        for (auto* piece : scene.FindComponents<MysteryPiece>())
            if (piece->data && !piece->IsCollected()) pieces.emplace(piece->data->pieceName, piece);
        for (auto* stone : scene.FindComponents<WorldPuzzle>())
            if (stone->data) stones.emplace(stone->data->puzzleName, stone->data);
    }
};

// Takes the piece from the sand into the tray; laid on `stone`, it lies on that stone's board
// where it was (a piece of another stone's puzzle, from before each stone kept its own, goes to
// the tray). False when there is no such piece (or it was placed already).
bool Place(engine::Scene& scene, Known& known, const WorldRecord::Piece& entry, const PuzzleData* stone) {
    auto found = known.pieces.find(entry.piece);
    if (found == known.pieces.end()) return false;
    MysteryPiece* piece = found->second;
    known.pieces.erase(found);
    const MysteryPieceData& data = *piece->data;
    piece->CollectedBefore();
    PieceInventory::AddPiece(data);
    // The copy just made is the last one of this piece.
    TangramPieceUi* made = nullptr;
    for (auto* ui : scene.FindComponents<TangramPieceUi>())
        if (ui->data == &data) made = ui;
    if (made && stone && data.puzzle == stone && !PieceTray::OnTray({entry.place.x, entry.place.y}))
        made->onBoard = TangramPieceUi::BoardPlace{{entry.place.x, entry.place.y}, entry.place.angle};
    return true;
}

}  // namespace

void Keep(engine::Scene& scene, WorldRecord& record) {
    PuzzleUi::NoteBoardPlaces(scene);
    for (auto* ui : scene.FindComponents<TangramPieceUi>()) {
        if (!ui->data || !ui->widget) continue;
        if (ui->onBoard && ui->data->puzzle) {
            StoneOf(record, ui->data->puzzle->puzzleName)
                .laid.push_back({ui->data->pieceName, {ui->onBoard->position.x, ui->onBoard->position.y, ui->onBoard->angle}});
            continue;
        }
        // In the tray: its spot there is its own, whatever it is, so none is kept.
        record.pieces.push_back({ui->data->pieceName, {0, 0, 0}});
    }
    for (const PuzzleData* solved : PieceInventory::Instance().solvedPuzzles) StoneOf(record, solved->puzzleName).solved = true;
}

std::size_t Restore(engine::Scene& scene, const WorldRecord& record) {
    Known known(scene);
    std::size_t leftOut = 0;
    for (const auto& piece : record.pieces)
        if (!Place(scene, known, piece, nullptr)) ++leftOut;
    for (const auto& stone : record.stones) {
        auto found = known.stones.find(stone.stone);
        if (found == known.stones.end()) {
            leftOut += 1 + stone.laid.size();
            continue;
        }
        if (stone.solved) PieceInventory::MarkSolved(*found->second);
        for (const auto& piece : stone.laid)
            if (!Place(scene, known, piece, found->second)) ++leftOut;
    }
    if (TrangramPieceViewerUi::Exists()) TrangramPieceViewerUi::Instance().LayAll();
    return leftOut;
}

}  // namespace quorrin::PuzzleRecord
