/*
 * Runs the tangram board: builds the screen, lays a puzzle's slots as a silhouette, tests the
 * pieces against them and pays for a solved stone. LoadPuzzle brings the pieces over and lays the
 * slots; SetVisibility(true) opens the board, has the pieces arranged and counts afresh.
 * CheckAllPieces asks each slot for its verdict, passes the total to UpdateProgress and, at seven,
 * marks the stone solved. Close notes where the pieces lie before it hands their holder back to
 * the viewer and hides the board. NoteBoardPlaces, Close and SetVisibility all depend on
 * inPuzzleMode, so when it flips matters.
 */
#include "game/puzzles/puzzle_ui.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/economy/economy_system.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/puzzles/tangram_picture.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/notifications.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"

namespace quorrin {

namespace {

constexpr glm::vec4 kSilhouette{0.42f, 0.27f, 0.16f, 1};
constexpr glm::vec4 kSolvedTint{0.35f, 0.75f, 0.35f, 0.9f};
constexpr glm::vec4 kUnsolvedTint{0.85f, 0.3f, 0.25f, 0.9f};
// Where the slate with the silhouette sits on the board (from its left edge and middle).
constexpr glm::vec2 kSlateCentre{272, 0};
// Centred 272 from the left edge and 500 wide, the slate spans 22 to 522 across the board.
constexpr glm::vec2 kSlateSize{500, 420};

// The smallest turn from `from` to `to`, in (-180, 180].
float SignedDifference(float to, float from) {
    // fmod keeps the sign, so the result starts within (-360, 360) and one correction is enough.
    // From 350 to 10 gives -340, then 20. A half turn comes out as 180 whichever way it is taken,
    // because -180 is lifted too.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The pieces a slot is tested against: the ones on show that belong to the puzzle laid (all of
// them while no puzzle is laid).
std::vector<TangramPieceUi*> PiecesFor(const engine::Scene& scene, const PuzzleData* laid) {
    // Pieces whose widget is inactive are left out, so one that waits out of sight cannot be the
    // nearest to a slot.
    std::vector<TangramPieceUi*> pieces;
    for (auto* piece : scene.FindComponents<TangramPieceUi>())
        if (piece->data && (!laid || piece->data->puzzle == laid) && piece->widget && piece->widget->ActiveSelf())
            pieces.push_back(piece);
    return pieces;
}

bool AnyPieces(const engine::Scene& scene) { return !scene.FindComponents<TangramPieceUi>().empty(); }

}  // namespace

// ---- one slot ----

glm::vec2 SolutionTangramPieceUi::Position() const { return widget ? widget->CanvasPosition() : glm::vec2(0); }

float SolutionTangramPieceUi::Angle() const { return widget ? CanvasAngle(*widget) : 0.f; }

void SolutionTangramPieceUi::Start() {
    if (!debugImage && widget) debugImage = dynamic_cast<TangramPicture*>(widget.Get());
}

// Finds the one piece nearest to this slot and judges only that piece, first by distance, then by
// shape, then by angle. A right piece that lies a little further off than a wrong one does not
// count. The verdict stays in `solved` until the next check, and the debug fields keep the numbers
// behind it.
bool SolutionTangramPieceUi::CheckSolved() {
    const SolutionTangramUi* silhouette = SolutionTangramUi::Find();
    const auto pieces = PiecesFor(GetScene(), silhouette ? silhouette->Laid() : nullptr);
    // Cleared first, so that each way of failing below, including having no pieces at all, leaves
    // the slot unsolved.
    solved = false;
    if (!pieces.empty()) {
        const glm::vec2 centre = Position();
        auto squared = [&](const TangramPieceUi* piece) {
            glm::vec2 d = piece->Position() - centre;
            return glm::dot(d, d);
        };
        const TangramPieceUi* nearest = pieces.front();
        float best = squared(nearest);
        for (const TangramPieceUi* piece : pieces) {
            // Squared distances are compared as whole numbers, and the strict < keeps the earlier
            // piece on a tie.
            float distance = std::nearbyint(squared(piece));  // halves to even
            if (distance < best) {
                best = distance;
                nearest = piece;
                debug_closestDistance = distance;
            }
        }
        // Both sides are squared. With a limit of 700, a piece 20 across and 15 down from the
        // centre gives 625 and counts; 20 and 18 give 724 and does not.
        if (best <= maxCorrectDistance) {
            debug_closestShapeMatch = nearest->data && nearest->data->shape == shape;
            if (debug_closestShapeMatch) {
                debug_otherRotation = nearest->Angle();
                debug_solutionRotation = Angle();
                // Only the size of the turn matters, so the sign is dropped and the difference
                // lies between 0 and 180.
                float difference = std::nearbyint(std::abs(SignedDifference(debug_otherRotation, debug_solutionRotation)));
                debug_rotationDiff = difference;
                // Whole degrees are what make these equalities work: a half turn measured as 179.7
                // has become 180 and now turns into 0. Three quarters of a turn already reads as
                // 90, but a shape that may also lie at 180 needs both flags.
                if (allow180degreeRotation && difference == 180) difference = 0;
                if (allow90degreeRotation && difference == 90) difference = 0;
                solved = difference <= rotationErrorTolerance;
                engine::DevLog(solved ? "We have a match" : "Closest piece seems to have the wrong rotation");
            }
        }
    }
    if (debug_colorDebug && debugImage) debugImage->colour = solved ? kSolvedTint : kUnsolvedTint;
    return solved;
}

engine::Object& SolutionTangramPieceUi::Build(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("SolutionTangramPieceUi", parent);
    auto& picture = UiElement::WidgetParentOf(scene, parent).Add<TangramPicture>("Slot");
    picture.look = TangramLook::Silhouette;
    picture.colour = kSilhouette;
    // The silhouette is a picture to aim at, never something to press.
    picture.raycastTarget = false;
    object.AddComponent<UiElement>(picture);
    // The slot object and its picture live in separate trees, the scene's and the UI's; this
    // handle is how the slot reads its position and angle.
    object.AddComponent<SolutionTangramPieceUi>().widget = &picture;
    return object;
}

// ---- the silhouette ----

void SolutionTangramUi::Start() {
    // Slots already laid by Lay are kept; the children are collected only when the list is still
    // empty.
    if (!solutionPieces.empty()) return;
    for (engine::Object* child : GetObject().Children())
        if (auto* slot = child->GetComponent<SolutionTangramPieceUi>()) solutionPieces.emplace_back(slot);
}

void SolutionTangramUi::CheckAllPieces() {
    correctCount = 0;
    for (auto& slot : solutionPieces)
        if (slot && slot->CheckSolved()) ++correctCount;
    PuzzleUi::UpdateProgress(correctCount);
    // MarkSolved runs only with a puzzle laid and seven slots right, and its result decides
    // whether the reward is paid. PaySolved has no guard of its own, so it must stay behind this
    // test. The count made when the board opens passes through here as well.
    if (laid_ && correctCount >= 7 && PieceInventory::MarkSolved(*laid_)) PaySolved(*laid_);
}

// The first time a stone is solved it pays what its puzzle promises, once, and says so.
void SolutionTangramUi::PaySolved(const PuzzleData& puzzle) {
    if (puzzle.rewardGold > 0) EconomySystem::AddGold(puzzle.rewardGold);
    // A reward of 50 ends the card with "solved: +50 gold"; with no reward the card still appears,
    // without the amount.
    const std::string reward = puzzle.rewardGold > 0 ? ": +" + std::to_string(puzzle.rewardGold) + " gold" : "";
    ItemNotificationHolderUi::Card("coin", puzzle.puzzleName + " solved" + reward);
    if (TrangramPieceViewerUi::Exists()) TrangramPieceViewerUi::Instance().UpdateCounts();
}

void SolutionTangramUi::Lay(const PuzzleData& data) {
    // Puzzles are told apart by address, and the pointer is kept, so the data must outlive this
    // component. Laying the same puzzle again leaves its slots and count untouched.
    if (laid_ == &data) return;
    laid_ = &data;
    for (auto& slot : solutionPieces)
        if (slot) UiElement::DestroyScreen(slot->GetObject());
    solutionPieces.clear();
    auto& scene = GetScene();
    int index = 0;
    for (const SolutionSlotLayout& layout : data.puzzleObjects.slots) {
        // slotTemplate has to name a template that puts a SolutionTangramPieceUi on its object,
        // because the layout is written straight into that component.
        auto& object = scene.Templates().Get(slotTemplate)(scene, &GetObject());
        object.SetName("Slot " + std::to_string(++index));
        auto* slot = object.GetComponent<SolutionTangramPieceUi>();
        slot->shape = layout.shape;
        slot->maxCorrectDistance = layout.maxCorrectDistance;
        slot->rotationErrorTolerance = layout.rotationErrorTolerance;
        slot->allow180degreeRotation = layout.allow180degreeRotation;
        slot->allow90degreeRotation = layout.allow90degreeRotation;
        if (slot->widget) {
            slot->widget->SetSize(layout.size);
            slot->widget->rect.anchoredPosition = layout.position;
            slot->widget->rect.rotation = layout.rotation;
            if (auto* picture = dynamic_cast<TangramPicture*>(slot->widget.Get())) picture->shape = layout.shape;
        }
        solutionPieces.emplace_back(slot);
    }
    // Only the number is reset; the progress line changes at the next UpdateProgress.
    correctCount = 0;
}

// ---- the board ----

void PuzzleUi::LoadPuzzle(const PuzzleData& data) {
    auto& self = Instance();
    PiecesHolderUi::Reparent(self.GetObject());
    SolutionTangramUi::Instance().Lay(data);
    if (self.titleText) self.titleText->SetText(data.puzzleName);
}

void PuzzleUi::SetVisibility(bool visible) {
    auto& self = Instance();
    // A repeated call changes nothing, so each opening is matched by one closing on the window
    // stack.
    if (!self.uiGroup || visible == self.inPuzzleMode) return;
    CanvasMenuUi::SetVisibility(*self.uiGroup, visible, 0.2f);
    self.inPuzzleMode = visible;
    if (visible)
        WindowStack::Opened(self.GetObject(), [] { Close(); });
    else
        WindowStack::Closed(self.GetObject());
    // The open stone's own pieces come to its board (where they were laid on it, or to its tray),
    // the others wait out of sight; shut, every piece lies in its row of the viewer.
    if (TrangramPieceViewerUi::Exists()) TrangramPieceViewerUi::Instance().LayAll();
    self.UpdateTrayName();
    if (visible) {
        // Pieces may have moved in the viewer since the board was last open: count afresh.
        self.quiet_ = true;
        // The count reads the pieces' current positions, so it has to come after LayAll. Quiet
        // mode holds back only the cheer: the line, the stored count and a first solve are handled
        // as usual.
        if (AnyPieces(self.GetScene()))
            SolutionTangramUi::Instance().CheckAllPieces();
        else
            UpdateProgress(0);
        self.quiet_ = false;
    }
    PuzzleScreensChanged();
}

void PuzzleUi::Close() {
    auto& self = Instance();
    if (!self.inPuzzleMode) return;
    // This must come first: it does nothing once inPuzzleMode is false, and it reads positions
    // relative to the parent that the next line changes.
    NoteBoardPlaces(self.GetScene());
    PiecesHolderUi::Reparent(TrangramPieceViewerUi::Instance().GetObject());
    PiecesHolderUi::DeleteAllRotators();
    SetVisibility(false);
}

void PuzzleUi::NoteBoardPlaces(engine::Scene& scene) {
    const PuzzleUi* board = Find();
    const SolutionTangramUi* solution = SolutionTangramUi::Find();
    if (!board || !board->inPuzzleMode || !solution || !solution->Laid()) return;
    for (auto* piece : scene.FindComponents<TangramPieceUi>()) {
        // Pieces of other stones are passed over, so the places noted for their own boards
        // survive.
        if (!piece->data || piece->data->puzzle != solution->Laid() || !piece->widget) continue;
        const glm::vec2 at = piece->widget->rect.anchoredPosition;
        if (PieceTray::OnTray(at))
            piece->onBoard.reset();
        else
            piece->onBoard = TangramPieceUi::BoardPlace{at, piece->widget->rect.rotation};
    }
}

void PuzzleUi::UpdateTrayName() {
    if (!trayName) return;
    const SolutionTangramUi* solution = SolutionTangramUi::Find();
    const PuzzleData* laid = solution ? solution->Laid() : nullptr;
    if (!laid) return;
    std::size_t found = 0;
    for (const auto* piece : PieceInventory::Instance().collectedPieces) found += piece->puzzle == laid ? 1 : 0;
    // The second test keeps a puzzle that lists no pieces from claiming to be complete, since 0 >=
    // 0 would hold.
    trayName->SetText(found >= laid->pieces.size() && !laid->pieces.empty()
                          ? "All seven of this stone's pieces"
                          : "This stone's pieces: " + std::to_string(found) + " of 7 found");
}

void PuzzleUi::UpdateProgress(std::int32_t correct) {
    auto& self = Instance();
    if (self.debugCorrectText) self.debugCorrectText->SetText(std::to_string(correct) + " / 7 correct");
    // Cheer compares the new count with shown_, so shown_ may be updated only afterwards. Going
    // from 3 to 4 cheers; falling back to 3 is silent, and reaching 4 again cheers once more.
    if (!self.quiet_) self.Cheer(correct);
    if (self.debugCorrectText) self.debugCorrectText->color = correct >= 7 ? UiStyle::kTurquoise : UiStyle::kInk;
    self.shown_ = correct;
}

void PuzzleUi::Cheer(std::int32_t correct) {
    if (correct <= shown_ || !debugCorrectText) return;
    // The running tween is ended before the scale is set, so that two quick gains do not pull on
    // the same label.
    UiTween::Kill(*debugCorrectText, true);
    debugCorrectText->rect.scale = {1.25f, 1.25f};
    UiTween::Scale(*debugCorrectText, 1, 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    PlayUiSound(GetScene(), correct >= 7 ? "fanfare" : "chime", correct >= 7 ? 0.5f : 0.25f);
}

void PuzzleUi::Start() {
    // The group is hidden directly because SetVisibility(false) would return early: inPuzzleMode
    // already starts out false.
    if (uiGroup) CanvasMenuUi::SetVisibility(*uiGroup, false, 0);
    inPuzzleMode = false;
    quiet_ = true;
    UpdateProgress(0);
    quiet_ = false;
}

void PuzzleUi::TearDown() {
    onClose_.Disconnect();
    WindowStack::Closed(GetObject());
    if (uiGroup) uiGroup->Destroy();
}

engine::Object& PuzzleUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("PuzzleUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "PuzzleUi");
    auto& frame = PieceTray::Frame(group, "PuzzleFrame");
    // The board fills the window but for its rim: the world behind it is not drawn again.
    frame.coversWorld = true;
    auto& board = Panel(frame, "Board", PieceTray::kFrame);
    board.fitInParent = false;  // the frame fits the window

    auto& slate = board.Add<engine::Image>("Slate");
    slate.SetAnchor({0, 0.5f});
    slate.SetSize(kSlateSize);
    slate.rect.anchoredPosition = kSlateCentre;
    slate.color = kSandDark;
    slate.cornerRadius = 22;
    slate.raycastTarget = false;

    auto& title = Text(board, "PuzzleName", "", 36, kInk);
    title.bold = true;
    title.SetAnchor({0, 1});
    // The title, hint and progress line share the slate's width and centre, so they follow when
    // those constants change.
    title.SetSize({kSlateSize.x, 50});
    title.rect.anchoredPosition = {kSlateCentre.x, -42};
    auto& hint = Text(board, "Hint", "Drag the pieces onto the shadow. The round arrow, R or the mouse wheel turns them.",
                      19, kEdge);
    hint.wordWrap = true;
    hint.SetAnchor({0, 1});
    hint.SetSize({kSlateSize.x, 50});
    hint.rect.anchoredPosition = {kSlateCentre.x, -92};
    auto& progress = Text(board, "Progress", "", 34, kInk);
    progress.bold = true;
    progress.SetAnchor({0, 0});
    progress.SetSize({kSlateSize.x, 46});
    progress.rect.anchoredPosition = {kSlateCentre.x, 88};

    auto& close = Button(board, "ClosePuzzle", "Close", {170, 54});
    close.SetAnchor({0, 0});
    close.rect.anchoredPosition = {kSlateCentre.x, 36};

    // The tray lies where the piece viewer's panel does, so the pieces stay put when it opens.
    auto& tray = Panel(frame, "Tray", {PieceTray::kWidth, PieceTray::kHeight}, kCream);
    tray.fitInParent = false;
    PieceTray::Place(tray);
    auto& trayName = Text(tray, "TrayName", "This stone's pieces", 24, kInk);
    trayName.bold = true;
    trayName.SetAnchor({0.5f, 1});
    trayName.SetSize({PieceTray::kWidth - 60, 34});
    trayName.rect.anchoredPosition = {0, -40};
    auto& trayHint = Text(tray, "TrayHint", "Pieces of other stones wait in their own rows (P).", 18, kEdge);
    trayHint.SetAnchor({0.5f, 0});
    trayHint.SetSize({PieceTray::kWidth - 60, 28});
    trayHint.rect.anchoredPosition = {0, 30};

    // The pieces come onto the frame, above the board and its tray.
    object.AddComponent<UiElement>(frame);
    auto& puzzle = object.AddComponent<PuzzleUi>();
    puzzle.uiGroup = &group;
    puzzle.debugCorrectText = &progress;
    puzzle.titleText = &title;
    puzzle.trayName = &trayName;
    // The connection is kept so that TearDown can cut it before the button goes.
    puzzle.onClose_ = close.onClick.Connect([] { Close(); });

    auto& silhouetteObject = scene.CreateObject("SolutionTangramUi", &object);
    auto& silhouette = slate.Add<engine::Widget>("Silhouette");
    // With no size, every anchor in this widget falls on the same point, so a slot's layout
    // position is a plain offset from there.
    silhouette.SetSize({0, 0});
    silhouetteObject.AddComponent<UiElement>(silhouette);
    silhouetteObject.AddComponent<SolutionTangramUi>();
    return object;
}

}  // namespace quorrin
