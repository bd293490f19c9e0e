/*
 * Runs the piece the player drags and the round handle that turns it. A press picks the piece up
 * and gives it a fresh handle, Update carries both along with the pointer, and the release settles
 * the piece on the board or in the tray. Turning goes from the handle through Rotate, which
 * changes the angle at once and leaves only the picture to swing after it. `restScale` is the size
 * both scale tweens work from, and `onBoard` is kept in step with each drop and turn before the
 * world is saved.
 */
#include "game/puzzles/tangram_piece_ui.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/save_manager.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/puzzles/puzzle_catalog.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_picture.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {

constexpr float kPickedUpScale = 1.2f;
constexpr float kScaleTime = 0.1f;
// The picture swings into a new angle over this long (the piece itself turns at once).
constexpr float kTurnTime = 0.16f;

// Angles stay in [0, 360) however often a piece is turned.
float Wrapped(float degrees) {
    // fmod keeps the sign of its input, so a clockwise turn from 0 gives -45 here and needs the
    // extra 360 to become 315; 405 simply becomes 45.
    float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360.f : wrapped;
}

}  // namespace

// The sum is not wrapped: a piece at 315 inside a parent turned by 90 gives 405, so compare angles
// with whole turns taken out.
float CanvasAngle(const engine::Widget& widget) {
    float angle = 0;
    for (const engine::Widget* w = &widget; w; w = w->Parent()) angle += w->rect.rotation;
    return angle;
}

// ---- the draggable piece ----

glm::vec2 TangramPieceUi::Position() const { return widget ? widget->CanvasPosition() : glm::vec2(0); }

float TangramPieceUi::Angle() const { return widget ? CanvasAngle(*widget) : 0.f; }

void TangramPieceUi::PickUp() {
    isPickedUp = true;
    if (!widget) return;
    UiTween::Kill(*widget);
    // Scales from `restScale`, not from the present size, so picking up again in the middle of a
    // tween doesn't make the piece grow further: a rest size of 0.5 goes to 0.6 each time.
    UiTween::Scale(*widget, restScale * kPickedUpScale, kScaleTime).SetUpdate(true);
    widget->SetAsLastSibling();
    PlayUiSound(GetScene(), "click", 0.25f);
}

void TangramPieceUi::LetGo() {
    isPickedUp = false;
    const auto* board = PuzzleUi::Find();
    const bool boardOpen = board && board->inPuzzleMode;
    // Over the tray, or with the board closed, the viewer takes the piece back; elsewhere on an
    // open board it stays where it was dropped. With the board closed and no viewer, neither
    // branch runs and `onBoard` keeps its old value.
    if (widget) {
        // Dropped in the tray it goes back to its own spot there: the tray stays neat.
        if ((!boardOpen || PieceTray::OnTray(widget->rect.anchoredPosition)) && TrangramPieceViewerUi::Exists()) {
            onBoard.reset();
            // Whatever size Lay gives the piece, the held one is put back, so the tween below
            // shrinks it smoothly instead of letting it jump.
            const glm::vec2 held = widget->rect.scale;
            TrangramPieceViewerUi::Instance().Lay(*this);
            widget->rect.scale = held;
        } else if (boardOpen) {
            onBoard = BoardPlace{widget->rect.anchoredPosition, widget->rect.rotation};
        }
        UiTween::Kill(*widget);
        UiTween::Scale(*widget, restScale, kScaleTime).SetUpdate(true);
    }
    PlayUiSound(GetScene(), "click", 0.15f);
    // Saved only after `onBoard` is settled, or the save would hold the place from before this
    // drop.
    SaveManager::SaveWorld();
    if (boardOpen) SolutionTangramUi::Instance().CheckAllPieces();
}

void TangramPieceUi::LayAt(glm::vec2 position, float angle, float scale) {
    if (!widget) return;
    // Running tweens end first, as one still going would write over the scale set below or leave
    // the picture askew on top of the new angle.
    UiTween::Kill(*widget);
    if (picture) UiTween::Kill(*picture, true);
    widget->rect.anchoredPosition = position;
    widget->rect.rotation = angle;
    widget->rect.scale = {scale, scale};
    restScale = scale;
}

void TangramPieceUi::Rotate(float amount) {
    if (!widget) return;
    widget->rect.rotation = Wrapped(widget->rect.rotation + amount);
    // A piece lying on the board must remember its new angle too, or it would come back unturned
    // when the stone opens again.
    if (onBoard) onBoard->angle = widget->rect.rotation;
    SaveManager::SaveWorld();
    if (picture) {
        // The picture starts where the piece was and swings round to where it is now.
        UiTween::Kill(*picture);
        // Turning back by `amount` cancels the jump just made: from 0 by -45 the piece is at 315,
        // the picture at +45, and together they still show 0. A turn during a swing adds to what
        // is left of it, so the picture never skips.
        picture->rect.rotation -= amount;
        UiTween::Rotate(*picture, 0, kTurnTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void TangramPieceUi::SetData(const MysteryPieceData& worldData) {
    // Only the address is kept, so the data must outlive the piece.
    data = &worldData;
    if (widget)
        widget->SetSize({worldData.relativeWidth * PuzzleCatalog::kPieceUnit,
                         worldData.relativeHeight * PuzzleCatalog::kPieceUnit});
    if (picture) {
        picture->shape = worldData.shape;
        picture->colour = worldData.colour;
    }
}

void TangramPieceUi::CreateRotatorIfNew() {
    // Old handles go first, so the new one belongs to the piece pressed last. It is made under the
    // piece's parent, not the piece, and so doesn't turn or grow with it.
    PiecesHolderUi::DeleteAllRotators();
    auto& scene = GetScene();
    auto& handle = scene.Templates().Get(rotatorPrefab)(scene, GetObject().Parent());
    auto* rotator = handle.GetComponent<TangramRotator>();
    rotator->SetTarget(*this);
    rotator->UpdatePosition();
}

void TangramPieceUi::Update() {
    if (!isPickedUp || !widget) return;
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (!ui) return;
    widget->SetCanvasPosition(ui->ScreenToCanvas(GetScene().GetInput().PointerPosition()));
    // A handle being destroyed can still be found, so it is passed over.
    for (auto* rotator : GetScene().FindComponents<TangramRotator>())
        if (!rotator->GetObject().IsDestroying()) rotator->UpdatePosition();
}

engine::Object& TangramPieceUi::Build(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("TangramPieceUi", parent);
    auto& root = UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("TangramPieceUi");
    // The picture is a widget of its own so that Rotate can swing it while the root already has
    // its final angle.
    auto& picture = root.Add<TangramPicture>("Picture");
    picture.Stretch();
    object.AddComponent<UiElement>(root);
    auto& piece = object.AddComponent<TangramPieceUi>();
    piece.widget = &root;
    piece.picture = &picture;
    // The order matters: PickUp brings the piece to the front, then the handle places itself in
    // front of the piece.
    piece.onDown_ = root.onPointerDown.Connect([&piece](const engine::PointerEvent&) {
        piece.PickUp();
        piece.CreateRotatorIfNew();
    });
    piece.onUp_ = root.onPointerUp.Connect([&piece](const engine::PointerEvent&) { piece.LetGo(); });
    return object;
}

// ---- the rotation handle ----

void TangramRotator::Start() {
    posOffset = {0, -150, 0};
    SetShown(false);
}

void TangramRotator::SetShown(bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.f : 0.f;
    // An unseen handle must not catch presses meant for the pieces under it.
    group->blocksInput = shown;
}

// Below its piece, unless there it would lie over the board's progress line: then above.
void TangramRotator::UpdatePosition() {
    if (!target || !group) return;
    // The handle has to stand below before the test, because CoversProgressLine measures it where
    // it is. With the piece at height 100 it tries -50, then 250.
    group->SetCanvasPosition(target->Position() + glm::vec2(posOffset));
    if (CoversProgressLine()) group->SetCanvasPosition(target->Position() - glm::vec2(posOffset));
    SetShown(true);
    group->SetAsLastSibling();
}

bool TangramRotator::CoversProgressLine() const {
    const PuzzleUi* board = PuzzleUi::Find();
    if (!group || !board || !board->inPuzzleMode || !board->debugCorrectText) return false;
    glm::vec2 low, high, lineLow, lineHigh;
    group->CanvasBounds(low, high);
    board->debugCorrectText->CanvasBounds(lineLow, lineHigh);
    // Two boxes overlap only if they do so on both axes; edges that merely touch don't count.
    return low.x < lineHigh.x && lineLow.x < high.x && low.y < lineHigh.y && lineLow.y < high.y;
}

void TangramRotator::RotateTarget() { RotateTargetBy(Turn); }

void TangramRotator::RotateTargetBy(float degrees) {
    if (!target) return;
    target->Rotate(degrees);
    PlayUiSound(GetScene(), "whoosh", 0.12f);
    // Rotate has already set the final angle, so the check needn't wait for the swing to end.
    SolutionTangramUi::Instance().CheckAllPieces();
}

engine::Object& TangramRotator::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TangramRotator", parent);
    auto& group = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("TangramRotator");
    group.SetSize({72, 72});
    auto& button = group.Add<engine::Button>("Rotate");
    button.Stretch();
    button.color = kEdge;
    // Half of 72 makes a circle; the face, 5 in from each side, is 62 wide and so takes 31.
    button.cornerRadius = 36;
    auto& face = button.Add<engine::Image>("Face");
    face.Stretch(5);
    face.color = kSun;
    face.cornerRadius = 31;
    face.raycastTarget = false;
    auto& icon = Icon(button, "Icon", "rotate", 46);
    icon.raycastTarget = false;
    object.AddComponent<UiElement>(group);
    auto& rotator = object.AddComponent<TangramRotator>();
    rotator.group = &group;
    rotator.onClick_ = button.onClick.Connect([&rotator] { rotator.RotateTarget(); });
    return object;
}

}  // namespace quorrin
