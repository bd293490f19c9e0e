#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

class TangramPieceUi;

// The side panel that holds the collected pieces as draggable copies, each puzzle's in a row of
// its own under the name of its stone.
class TrangramPieceViewerUi : public SceneSingleton<TrangramPieceViewerUi> {
public:
    engine::Handle<engine::FadeGroup> uIGroup;
    engine::Handle<engine::Widget> piecesHolder;  // authored reference; the holder is found on its own
    std::string tangramTemplate = "TangramPieceUi";

    engine::Handle<engine::Label> emptyText;

    void SetVisibility(bool visible);
    bool IsVisible() const;
    // A draggable copy of a picked-up piece, laid at its spot in its puzzle's row.
    void CreateUiPiece(const MysteryPieceData& data);

    // The puzzles whose rows the tray shows, in order: each gets its heading.
    void SetPuzzles(const std::vector<const PuzzleData*>& puzzles);
    const std::vector<const PuzzleData*>& Puzzles() const { return puzzles_; }
    // Lays a piece where it belongs now: on the open board, its place there (or its spot in the
    // board's tray), hidden when it belongs to another stone; with the board shut, its spot in
    // its puzzle's row.
    void Lay(TangramPieceUi& piece);
    void LayAll();
    // Each row's count of pieces found and whether its stone is solved.
    void UpdateCounts();

    void Start() override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void TearDown() override;

private:
    struct PuzzleRow {
        const PuzzleData* puzzle = nullptr;
        engine::Handle<engine::Label> name, count;
    };
    PieceTray::Spot SpotOf(const MysteryPieceData& piece) const;
    std::vector<const PuzzleData*> puzzles_;
    std::vector<PuzzleRow> groups_;
    engine::Handle<engine::Widget> rows_;
    engine::Connection onClose_;
};

// The round button at the left edge that opens and shuts the piece viewer, with the number of
// pieces found on it. It hides behind the title like the rest of the in-game interface.
class PiecesButtonUi : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Label> count;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static engine::Object& Build(engine::Scene& scene);

private:
    engine::Connection onClick_, onTitle_, onShow_;
};

// Keeps the bottom menu out of the way while the viewer or the board is open.
void PuzzleScreensChanged();

}  // namespace quorrin
