/*
 * Takes a snapshot of the tangram screens and the world as one state object, without changing
 * either. Screens are looked up with Find(), and where one is absent its fields fall back to
 * false, 0, null or an empty value, so the same top-level keys are present at every moment.
 * Nothing is recounted here: the correct count and each slot's solved flag are those of the last
 * check on the board.
 */
#include "game/puzzles/puzzle_state.h"

#include <cmath>

#include "engine/ui/ui_system.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"

namespace quorrin {

namespace {

// Screen points to a tenth of a pixel, angles to a tenth of a degree: enough to aim a drag.
double Tenths(double value) { return std::round(value * 10) / 10; }

engine::StateValue Placed(engine::Scene& scene, glm::vec2 canvas, float angle) {
    engine::StateValue place = engine::StateValue::Object();
    glm::vec2 screen = canvas;
    // Without a UI system the canvas point is reported unconverted.
    if (auto* ui = scene.GetSystem<engine::UiSystem>()) screen = ui->CanvasToScreen(canvas);
    place["x"] = Tenths(screen.x);
    place["y"] = Tenths(screen.y);
    // The wrap takes two fmods because fmod keeps the sign of its input: -90 stays -90, adding 360
    // makes 270 and the outer fmod leaves it, while 45 becomes 405 and returns to 45.
    place["angle"] = Tenths(std::fmod(std::fmod(angle, 360.f) + 360.f, 360.f));
    return place;
}

}  // namespace

engine::StateValue PuzzleState(engine::Scene& scene) {
    engine::StateValue state = engine::StateValue::Object();
    const PuzzleUi* board = PuzzleUi::Find();
    const SolutionTangramUi* solution = SolutionTangramUi::Find();
    const TrangramPieceViewerUi* viewer = TrangramPieceViewerUi::Find();
    state["open"] = board && board->inPuzzleMode;
    const PuzzleData* laid = solution ? solution->Laid() : nullptr;
    // Null, not an empty string, says that no puzzle is laid.
    state["puzzleName"] = laid ? engine::StateValue(laid->puzzleName) : engine::StateValue(nullptr);
    state["correct"] = solution ? solution->correctCount : 0;
    state["progress"] = board && board->debugCorrectText ? board->debugCorrectText->Text() : std::string();
    state["viewerOpen"] = viewer && viewer->IsVisible();

    std::vector<std::string> held;
    for (const auto* piece : PieceInventory::Instance().collectedPieces) held.push_back(piece->pieceName);
    state["held"] = engine::StateValue::Texts(held);

    int inWorld = 0;
    for (const auto* piece : scene.FindComponents<MysteryPiece>()) inWorld += piece->IsCollected() ? 0 : 1;
    state["inWorld"] = inWorld;

    // Where the stones stand, so a walker that opened a board by passing can step away from it.
    engine::StateValue stones = engine::StateValue::Array();
    // World x and z go out unrounded, under the scene object's name, which is a separate thing
    // from the puzzleName above.
    for (const auto* stone : scene.FindComponents<WorldPuzzle>()) {
        engine::StateValue entry = engine::StateValue::Object();
        const glm::vec3 at = stone->GetTransform().Position();
        entry["name"] = stone->GetObject().Name();
        entry["x"] = at.x;
        entry["z"] = at.z;
        stones.Push(std::move(entry));
    }
    state["stones"] = std::move(stones);

    engine::StateValue pieces = engine::StateValue::Array();
    // Hidden pieces are listed too, since nothing here asks whether a piece's widget is active.
    for (const auto* piece : scene.FindComponents<TangramPieceUi>()) {
        engine::StateValue entry = Placed(scene, piece->Position(), piece->Angle());
        entry["name"] = piece->data ? piece->data->pieceName : std::string();
        entry["shape"] = piece->data ? std::string(TangramShapeName(piece->data->shape)) : std::string();
        pieces.Push(std::move(entry));
    }
    state["pieces"] = std::move(pieces);

    engine::StateValue slots = engine::StateValue::Array();
    if (const SolutionTangramUi* solution = SolutionTangramUi::Find())
        for (const auto& slot : solution->solutionPieces) {
            // Empty handles are skipped, so an entry's index in the output need not match its
            // index in solutionPieces.
            if (!slot) continue;
            engine::StateValue entry = Placed(scene, slot->Position(), slot->Angle());
            entry["shape"] = std::string(TangramShapeName(slot->shape));
            entry["solved"] = slot->solved;
            slots.Push(std::move(entry));
        }
    state["slots"] = std::move(slots);
    return state;
}

}  // namespace quorrin
