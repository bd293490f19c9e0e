#include "game/puzzles/piece_viewer_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/pieces_holder_ui.h"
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

engine::Widget& PieceTray::Frame(engine::Widget& parent, const std::string& name) {
    auto& frame = parent.Add<engine::Widget>(name);
    frame.SetSize(kFrame);
    frame.fitInParent = true;
    frame.fitMargin = 0;
    return frame;
}

void PieceTray::Place(engine::Widget& panel) {
    panel.SetAnchor({1, 0.5f});
    panel.rect.pivot = {0.5f, 0.5f};
    panel.SetSize({kWidth, kHeight});
    panel.rect.anchoredPosition = {-kMargin - kWidth / 2, 0};
}

void PuzzleScreensChanged() {
    const auto* board = PuzzleUi::Find();
    const auto* viewer = TrangramPieceViewerUi::Find();
    const bool boardOpen = board && board->inPuzzleMode;
    const bool viewerOpen = viewer && viewer->IsVisible();
    if (boardOpen || viewerOpen)
        BottomMenuUi::Hide(false);
    else if (GameManager::IsInit())
        BottomMenuUi::Show();
}

// ---- the viewer ----

void TrangramPieceViewerUi::SetVisibility(bool visible) {
    if (!uIGroup || visible == IsVisible()) return;
    CanvasMenuUi::SetVisibility(*uIGroup, visible, 0.2f);
    if (visible) {
        WindowStack::Opened(GetObject(), [this] { SetVisibility(false); });
    } else {
        WindowStack::Closed(GetObject());
        PiecesHolderUi::DeleteAllRotators();
    }
    PuzzleScreensChanged();
}

bool TrangramPieceViewerUi::IsVisible() const {
    return uIGroup && CanvasMenuUi::IsOpen(*uIGroup);
}

void TrangramPieceViewerUi::CreateUiPiece(const MysteryPieceData& data) {
    auto& scene = GetScene();
    auto& object = scene.Templates().Get(tangramTemplate)(scene, &GetObject());
    object.SetName(data.pieceName);
    auto* piece = object.GetComponent<TangramPieceUi>();
    if (piece->widget) {
        piece->widget->SetName(data.pieceName);
        piece->widget->rect.scale = {1, 1};
        piece->widget->rect.anchoredPosition = PieceTray::kScatter * scene.GetRandom().InsideUnitCircle();
    }
    piece->SetData(data);
    // Into the holder, staying where it landed.
    auto& holder = PiecesHolderUi::Instance().GetObject();
    object.SetParent(&holder, true);
    if (piece->widget) piece->widget->SetParent(UiElement::WidgetParentOf(scene, &holder), true);
}

void TrangramPieceViewerUi::Start() {
    if (uIGroup) CanvasMenuUi::SetVisibility(*uIGroup, false, 0);
}

void TrangramPieceViewerUi::Update() {
    if (emptyText) emptyText->SetActive(PieceInventory::Instance().collectedPieces.empty());
}

void TrangramPieceViewerUi::TearDown() {
    onClose_.Disconnect();
    WindowStack::Closed(GetObject());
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
    auto& holder = panel.Add<engine::Widget>("PiecesHolderUi");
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
            auto& viewer = TrangramPieceViewerUi::Instance();
            viewer.SetVisibility(!viewer.IsVisible());
        });
    onTitle_ = GameManager::Instance().onTitle.Connect([this] {
        if (button) button->SetActive(false);
    });
    onShow_ = GameManager::Instance().onShowInterface.Connect([this] {
        if (!button) return;
        button->SetActive(true);
        button->rect.scale = {0, 0};
        UiTween::Scale(*button, 1, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    });
}

void PiecesButtonUi::LateUpdate() {
    if (count) count->SetText(std::to_string(PieceInventory::Instance().collectedPieces.size()));
}

void PiecesButtonUi::OnDestroy() {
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
    badge.cornerRadius = 20;
    badge.raycastTarget = false;
    auto& count = Text(badge, "Count", "0", 22, kCream);
    count.bold = true;
    count.Stretch();
    object.AddComponent<UiElement>(button);
    auto& pieces = object.AddComponent<PiecesButtonUi>();
    pieces.button = &button;
    pieces.count = &count;
    return object;
}

}  // namespace quorrin
