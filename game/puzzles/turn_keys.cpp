/*
 * Turns the chosen piece by wheel or key through its handle's RotateTargetBy, and forgets
 * part-notches while board and viewer are closed, text is being typed or no handle has a target.
 */
#include "game/puzzles/turn_keys.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/core/controls.h"

namespace quorrin {

void TurnKeys::Update() {
    auto& scene = GetScene();
    auto& input = scene.GetInput();
    const auto* board = PuzzleUi::Find();
    const auto* viewer = TrangramPieceViewerUi::Find();
    const bool open = (board && board->inPuzzleMode) || (viewer && viewer->IsVisible());
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!open || (ui && ui->TextInputFocused())) {
        notches_ = 0;
        return;
    }
    TangramRotator* handle = nullptr;
    for (auto* rotator : scene.FindComponents<TangramRotator>())
        if (!rotator->GetObject().IsDestroying() && rotator->target) handle = rotator;
    if (!handle) {
        notches_ = 0;
        return;
    }
    notches_ += input.ScrollDelta();
    // Whole notches are spent one at a time and the rest is kept: 2.5 turns the piece 45 degrees
    // anticlockwise twice and leaves 0.5 for the next scroll.
    while (std::abs(notches_) >= 1) {
        const float step = notches_ > 0 ? 1.f : -1.f;
        notches_ -= step;
        handle->RotateTargetBy(-TangramRotator::Turn * step);
    }
    // Ctrl holds back only the keys; the wheel has already been handled.
    if (input.CtrlHeld()) return;
    if (Controls::Down(input, Controls::Action::TurnPieceRight)) handle->RotateTargetBy(TangramRotator::Turn);
    if (Controls::Down(input, Controls::Action::TurnPieceLeft)) handle->RotateTargetBy(-TangramRotator::Turn);
}

}  // namespace quorrin
