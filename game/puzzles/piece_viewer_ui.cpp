/*
 * Runs the panel of collected pieces and the round button that toggles it. SetPuzzles builds the
 * rows, CreateUiPiece adds a draggable copy for a find, and Lay decides where a piece goes from
 * the state of the board, so LayAll can be called whenever that state changes. Counts are read
 * from PieceInventory rather than kept here. Objects and widgets form two separate trees, so
 * pieces are parented in both and TearDown destroys the widget group itself.
 */
#include "game/puzzles/piece_viewer_ui.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/puzzles/puzzle_catalog.h"
#include "game/puzzles/tangram_picture.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"
#include "game/core/controls.h"

namespace quorrin {

namespace {
// The spots of pieces not found yet.
constexpr glm::vec4 kSpotShade{0.55f, 0.4f, 0.27f, 0.22f};
}  // namespace

void PuzzleScreensChanged() {
    const auto* board = PuzzleUi::Find();
    const auto* viewer = TrangramPieceViewerUi::Find();
    // Both screens are asked afresh on every call, so closing one while the other is still open
    // keeps the menu hidden.
    const bool boardOpen = board && board->inPuzzleMode;
    const bool viewerOpen = viewer && viewer->IsVisible();
    if (boardOpen || viewerOpen)
        BottomMenuUi::Hide(false);
    else if (GameManager::IsInit())
        BottomMenuUi::Show();
}

// ---- the viewer ----

void TrangramPieceViewerUi::SetVisibility(bool visible) {
    // Asking for the state already held does nothing, so the window stack hears of each opening
    // and closing once.
    if (!uIGroup || visible == IsVisible()) return;
    if (visible) UpdateCounts();
    CanvasMenuUi::SetVisibility(*uIGroup, visible, 0.2f);
    if (visible) {
        // The stack closes the viewer through this same method, so the rotation handle and bottom
        // menu are dealt with just as for the Close button.
        WindowStack::Opened(GetObject(), [this] { SetVisibility(false); });
    } else {
        WindowStack::Closed(GetObject());
        PiecesHolderUi::DeleteAllRotators();
    }
    // This comes after the switch because it asks IsVisible() again.
    PuzzleScreensChanged();
}

bool TrangramPieceViewerUi::IsVisible() const {
    return uIGroup && CanvasMenuUi::IsOpen(*uIGroup);
}

void TrangramPieceViewerUi::CreateUiPiece(const MysteryPieceData& data) {
    auto& scene = GetScene();
    // The template named by tangramTemplate must carry a TangramPieceUi, as the lines below use it
    // directly.
    auto& object = scene.Templates().Get(tangramTemplate)(scene, &GetObject());
    object.SetName(data.pieceName);
    auto* piece = object.GetComponent<TangramPieceUi>();
    if (piece->widget) {
        piece->widget->SetName(data.pieceName);
        piece->widget->rect.scale = {1, 1};
    }
    // A find still takes its one draw from the scene's shared stream, as when found pieces
    // landed scattered: the draws after it (monsters, loot) fall as recorded runs expect.
    (void)scene.GetRandom().InsideUnitCircle();
    // The data must be set before Lay, which returns at once for a piece without any.
    piece->SetData(data);
    // Into the holder, then onto its spot in its puzzle's row.
    auto& holder = PiecesHolderUi::Instance().GetObject();
    // Object and widget are moved separately; with only the first, the piece would be drawn
    // outside the holder and its spot would count from the wrong origin.
    object.SetParent(&holder, true);
    if (piece->widget) piece->widget->SetParent(UiElement::WidgetParentOf(scene, &holder), true);
    Lay(*piece);
    UpdateCounts();
}

void TrangramPieceViewerUi::SetPuzzles(const std::vector<const PuzzleData*>& puzzles) {
    using namespace UiStyle;
    // The list is kept even when there is no rows widget, since SpotOf finds a piece's group in
    // it. The pointers are not owned, so the puzzles must outlive the viewer's use of them. Pieces
    // already made are not moved here; LayAll does that.
    puzzles_ = puzzles;
    groups_.clear();
    if (!rows_) return;
    auto& rows = *rows_;
    for (const auto& child : rows.Children()) child->Destroy();
    for (std::size_t i = 0; i < puzzles_.size(); ++i) {
        const PuzzleData& puzzle = *puzzles_[i];
        const float top = PieceTray::GroupTop(i, puzzles_.size());
        auto& name = Text(rows, "GroupName", puzzle.puzzleName, 22, kInk, engine::HorizontalAlign::Left);
        name.bold = true;
        name.SetSize({420, 28});
        // The middle lies at -350 + 30 + 210 = -110, so the 420 wide label starts at -320, the
        // left end of the 640 wide row. The count mirrors it and ends at 320.
        name.rect.anchoredPosition = {-PieceTray::kWidth / 2 + 30 + 210, top - 14};
        auto& count = Text(rows, "GroupCount", "", 19, kEdge, engine::HorizontalAlign::Right);
        count.SetSize({300, 28});
        count.rect.anchoredPosition = {PieceTray::kWidth / 2 - 30 - 150, top - 14};
        // A faint shape at every piece's spot: the row shows what is still to find.
        for (const MysteryPieceData* piece : puzzle.pieces) {
            const PieceTray::Spot spot = PieceTray::ViewerSpot(*piece, i, puzzles_.size());
            auto& ghost = rows.Add<TangramPicture>("PieceSpot");
            ghost.shape = piece->shape;
            ghost.look = TangramLook::Silhouette;
            ghost.colour = kSpotShade;
            ghost.raycastTarget = false;
            // This is the size Flowed reckons with: a piece of relative width 1 gets 180 * 0.55 =
            // 99 units. If the two differed, the shapes would no longer match the gaps between
            // spots.
            ghost.SetSize(glm::vec2(piece->relativeWidth, piece->relativeHeight) * PuzzleCatalog::kPieceUnit * spot.scale);
            ghost.rect.anchoredPosition = spot.position;
        }
        groups_.push_back({puzzles_[i], &name, &count});
    }
    UpdateCounts();
}

// The open board wins over the viewer. Otherwise the puzzle's index in puzzles_ picks the row; a
// puzzle not in the list uses the first row, and an empty list counts as one group.
PieceTray::Spot TrangramPieceViewerUi::SpotOf(const MysteryPieceData& piece) const {
    const PuzzleUi* board = PuzzleUi::Find();
    if (board && board->inPuzzleMode) return PieceTray::BoardSpot(piece);
    const auto at = std::find(puzzles_.begin(), puzzles_.end(), piece.puzzle);
    const std::size_t group = at == puzzles_.end() ? 0 : static_cast<std::size_t>(at - puzzles_.begin());
    return PieceTray::ViewerSpot(piece, group, std::max<std::size_t>(puzzles_.size(), 1));
}

void TrangramPieceViewerUi::Lay(TangramPieceUi& piece) {
    if (!piece.widget || !piece.data) return;
    const PuzzleUi* board = PuzzleUi::Find();
    const SolutionTangramUi* solution = SolutionTangramUi::Find();
    // Stays null when the board is shut or no solution is laid, and then every piece is shown.
    const PuzzleData* open = board && board->inPuzzleMode && solution ? solution->Laid() : nullptr;
    // On a stone's board only that stone's own pieces show.
    const bool shown = !open || piece.data->puzzle == open;
    piece.widget->SetActive(shown);
    if (!shown) return;
    // A place on the board counts only while its stone is open. With the board shut the same piece
    // goes to its row in the viewer, unturned and small, and onBoard is left as it was for the
    // next opening.
    if (open && piece.onBoard) {
        piece.LayAt(piece.onBoard->position, piece.onBoard->angle, 1);
        return;
    }
    const PieceTray::Spot spot = SpotOf(*piece.data);
    piece.LayAt(spot.position, 0, spot.scale);
}

void TrangramPieceViewerUi::LayAll() {
    // Searches the whole scene rather than the holder's children, and passes over pieces already
    // on their way out.
    for (auto* piece : GetScene().FindComponents<TangramPieceUi>())
        if (!piece->GetObject().IsDestroying()) Lay(*piece);
    UpdateCounts();
}

void TrangramPieceViewerUi::UpdateCounts() {
    if (groups_.empty()) return;
    for (auto& group : groups_) {
        std::size_t found = 0;
        // Pieces are matched to rows by the address of their puzzle, so the row and the piece must
        // point to the same PuzzleData.
        for (const auto* piece : PieceInventory::Instance().collectedPieces) found += piece->puzzle == group.puzzle ? 1 : 0;
        // Solved is asked of the inventory, not concluded from the count: a row can read 7 / 7 and
        // still show where its stone stands.
        const bool solved = PieceInventory::IsSolved(*group.puzzle);
        if (group.name)
            group.name->SetText(group.puzzle->puzzleName + "  " + std::to_string(std::min<std::size_t>(found, 7)) + " / 7");
        if (group.count) {
            group.count->SetText(solved ? "Solved!" : "its stone stands " + group.puzzle->direction);
            group.count->color = solved ? UiStyle::kTurquoise : UiStyle::kEdge;
        }
    }
}

void TrangramPieceViewerUi::Start() {
    // Goes straight to CanvasMenuUi with no fade time, so hiding at the start touches neither the
    // window stack nor the bottom menu.
    if (uIGroup) CanvasMenuUi::SetVisibility(*uIGroup, false, 0);
}

void TrangramPieceViewerUi::Update() {
    const bool none = PieceInventory::Instance().collectedPieces.empty();
    // With rows laid out, the faint shapes already show that nothing is found, so this text is
    // only for a tray with neither pieces nor rows.
    if (emptyText) emptyText->SetActive(none && groups_.empty());
}

void TrangramPieceViewerUi::TearDown() {
    // The click handler holds a reference to this viewer, so it is cut before the viewer goes.
    onClose_.Disconnect();
    WindowStack::Closed(GetObject());
    // Destroying the group takes the frame, panel, rows and holder widgets with it, as they all
    // hang below it.
    if (uIGroup) uIGroup->Destroy();
}

engine::Object& TrangramPieceViewerUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TrangramPieceViewerUi", parent);
    auto& group = Group(UiElement::WidgetParentOf(scene, parent), "TrangramPieceViewerUi");
    group.alpha = 0;
    group.focusScope = true;
    auto& frame = PieceTray::Frame(group, "PieceViewerFrame");
    auto& panel = Panel(frame, "PieceViewerPanel", {PieceTray::kWidth, PieceTray::kHeight});
    // The frame fits the window; the panel keeps its place and size within the frame.
    panel.fitInParent = false;
    PieceTray::Place(panel);

    auto& heading = Text(panel, "Heading", "Tangram Pieces", 32, kInk, engine::HorizontalAlign::Left);
    heading.bold = true;
    heading.SetAnchors({0, 1}, {1, 1});
    heading.rect.pivot = {0.5f, 1};
    // The anchors span the panel, so the width counts from the panel's own: -60 leaves 700 - 60 =
    // 640, in line with the rows.
    heading.SetSize({-60, 48});
    heading.rect.anchoredPosition = {0, -18};
    auto& hint = Text(panel, "Hint", "Walk up to a tangram stone to lay a puzzle.", 20, kEdge,
                      engine::HorizontalAlign::Left);
    hint.SetAnchors({0, 0}, {1, 0});
    hint.rect.pivot = {0.5f, 0};
    hint.SetSize({-60, 30});
    hint.rect.anchoredPosition = {0, 16};
    auto& empty = Text(panel, "Empty", "No pieces yet.\nThey glint in the sand: have a look around!", 26, kEdge);
    empty.SetSize({560, 120});

    // Beside the panel rather than in it: the pieces, drawn over the panel, never hide it.
    auto& close = Button(frame, "CloseViewer", "Close", {130, 48});
    close.SetAnchor({1, 0.5f});
    close.rect.anchoredPosition = {-PieceTray::kMargin - 80, PieceTray::kHeight / 2 - 36};

    // The viewer's object takes its widgets under the panel: the pieces scatter about its middle.
    object.AddComponent<UiElement>(panel);
    auto& viewer = object.AddComponent<TrangramPieceViewerUi>();
    viewer.uIGroup = &group;
    viewer.emptyText = &empty;
    viewer.onClose_ = close.onClick.Connect([&viewer] { viewer.SetVisibility(false); });

    auto& holderObject = scene.CreateObject("PiecesHolderUi", &object);
    // The puzzles' rows lie under the pieces.
    auto& rows = panel.Add<engine::Widget>("PuzzleRows");
    rows.SetSize({0, 0});
    viewer.rows_ = &rows;
    auto& holder = panel.Add<engine::Widget>("PiecesHolderUi");
    // Only the holder's origin matters, since piece positions are offsets from it; rows_ has the
    // same parent and size, so spots mean the same place in both.
    holder.SetSize({0, 0});
    holderObject.AddComponent<UiElement>(holder);
    holderObject.AddComponent<PiecesHolderUi>();
    viewer.piecesHolder = &holder;
    return object;
}

// ---- the button that opens it ----

void PiecesButtonUi::Start() {
    if (button)
        onClick_ = button->onClick.Connect([] {
            // The viewer is looked up at each click, so the handler keeps no pointer to it.
            auto& viewer = TrangramPieceViewerUi::Instance();
            viewer.SetVisibility(!viewer.IsVisible());
        });
    onTitle_ = GameManager::Instance().onTitle.Connect([this] {
        if (button) button->SetActive(false);
    });
    onShow_ = GameManager::Instance().onShowInterface.Connect([this] {
        if (!button) return;
        button->SetActive(true);
        // Starts from nothing so that the tween to 1 makes the button pop up each time the
        // interface is shown.
        button->rect.scale = {0, 0};
        UiTween::Scale(*button, 1, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    });
}

void PiecesButtonUi::LateUpdate() {
    // Written every frame, so the badge follows the inventory without listening for changes.
    if (count) count->SetText(std::to_string(PieceInventory::Instance().collectedPieces.size()));
}

void PiecesButtonUi::OnDestroy() {
    // The handlers for the title and the interface capture `this`, and they hang on GameManager's
    // events, so they must not outlast the component.
    onClick_.Disconnect();
    onTitle_.Disconnect();
    onShow_.Disconnect();
}

engine::Object& PiecesButtonUi::Build(engine::Scene& scene) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("PiecesButtonUi");
    auto& ui = UiOf(scene);
    auto& button = IconButton(ui.Root(), "pieces", "tangram", "Pieces", 100);
    object.AddComponent<ShortcutBinding>(button, Controls::Action::Pieces);  // beside I, J and B of the bottom menu
    button.SetAnchor({0, 0.5f});
    button.rect.pivot = {0, 0.5f};
    button.rect.anchoredPosition = {16, 40};
    auto& badge = button.Add<engine::Image>("Badge");
    badge.SetAnchor({1, 1});
    badge.SetSize({40, 40});
    badge.rect.anchoredPosition = {-6, -6};
    badge.color = kTerracotta;
    // Half of the badge's 40 units, which makes the square a circle.
    badge.cornerRadius = 20;
    // Lets a click on the badge reach the button beneath it.
    badge.raycastTarget = false;
    auto& count = Text(badge, "Count", "0", 22, kCream);
    count.bold = true;
    count.Stretch();
    object.AddComponent<UiElement>(button);
    auto& pieces = object.AddComponent<PiecesButtonUi>();
    // The handles are filled in after the component is added, so Start must run later than this:
    // without a button it connects no click.
    pieces.button = &button;
    pieces.count = &count;
    return object;
}

}  // namespace quorrin
