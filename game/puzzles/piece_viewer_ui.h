#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// Where the pieces lie while the board is shut: the side panel of collected pieces. The board
// and the viewer are laid out in one frame of the same size, drawn smaller together where a
// window is too small for it, and the board lays its tray on the very spot of the viewer's
// panel: opening the board leaves every piece where it was, at the size it was.
namespace PieceTray {
inline constexpr glm::vec2 kFrame{1256, 696};
inline constexpr float kWidth = 700;
inline constexpr float kHeight = 672;
inline constexpr float kMargin = 12;
// Pieces land this far (at most) from the tray's middle.
inline constexpr float kScatter = 300;
// A frame of kFrame in the middle of `parent`, shrinking to fit a smaller window.
engine::Widget& Frame(engine::Widget& parent, const std::string& name);
// Places `panel` on the tray's spot: the right-hand side of the frame.
void Place(engine::Widget& panel);
}  // namespace PieceTray

// The side panel that holds the collected pieces as draggable copies.
class TrangramPieceViewerUi : public SceneSingleton<TrangramPieceViewerUi> {
public:
    engine::Handle<engine::FadeGroup> uIGroup;
    engine::Handle<engine::Widget> piecesHolder;  // authored reference; the holder is found on its own
    std::string tangramTemplate = "TangramPieceUi";

    engine::Handle<engine::Label> emptyText;

    void SetVisibility(bool visible);
    bool IsVisible() const;
    // A draggable copy of a picked-up piece, dropped somewhere on the panel.
    void CreateUiPiece(const MysteryPieceData& data);

    void Start() override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void TearDown() override;

private:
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
