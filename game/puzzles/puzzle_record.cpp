#include "game/puzzles/puzzle_record.h"

#include <map>
#include <string>

#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"

namespace quorrin::PuzzleRecord {

namespace {

// A piece whose middle lies off the tray lies on the board.
bool OnTray(const WorldRecord::Place& place) {
    return std::abs(place.x) <= PieceTray::kWidth / 2 && std::abs(place.y) <= PieceTray::kHeight / 2;
}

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

// Takes the piece from the sand into the tray at its place; false when there is no such piece
// (or it was placed already).
bool Place(engine::Scene& scene, Known& known, const WorldRecord::Piece& entry) {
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
    if (made && made->widget) {
        made->widget->rect.anchoredPosition = {entry.place.x, entry.place.y};
        made->widget->rect.rotation = entry.place.angle;
    }
    return true;
}

}  // namespace

void Keep(engine::Scene& scene, WorldRecord& record) {
    const SolutionTangramUi* solution = SolutionTangramUi::Find();
    const PuzzleData* laid = solution ? solution->Laid() : nullptr;
    for (auto* ui : scene.FindComponents<TangramPieceUi>()) {
        if (!ui->data || !ui->widget) continue;
        const WorldRecord::Piece piece{ui->data->pieceName,
                                       {ui->widget->rect.anchoredPosition.x, ui->widget->rect.anchoredPosition.y,
                                        ui->widget->rect.rotation}};
        if (laid && !OnTray(piece.place))
            StoneOf(record, laid->puzzleName).laid.push_back(piece);
        else
            record.pieces.push_back(piece);
    }
    for (const PuzzleData* solved : PieceInventory::Instance().solvedPuzzles) StoneOf(record, solved->puzzleName).solved = true;
}

std::size_t Restore(engine::Scene& scene, const WorldRecord& record) {
    Known known(scene);
    std::size_t leftOut = 0;
    for (const auto& piece : record.pieces)
        if (!Place(scene, known, piece)) ++leftOut;
    for (const auto& stone : record.stones) {
        auto found = known.stones.find(stone.stone);
        if (found == known.stones.end()) {
            leftOut += 1 + stone.laid.size();
            continue;
        }
        if (stone.solved) PieceInventory::MarkSolved(*found->second);
        // The board shows this stone's silhouette under the pieces laid for it.
        if (auto* solution = SolutionTangramUi::Find(); solution && !stone.laid.empty()) solution->Lay(*found->second);
        for (const auto& piece : stone.laid)
            if (!Place(scene, known, piece)) ++leftOut;
    }
    return leftOut;
}

}  // namespace quorrin::PuzzleRecord
