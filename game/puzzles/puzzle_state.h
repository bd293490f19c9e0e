#pragma once
#include "engine/core/scene.h"
#include "engine/core/state_value.h"

namespace quorrin {

// The puzzles' part of the automation state: the board (open, which puzzle, the count), the
// pieces held, and where every draggable piece and slot is on screen (window pixels, y down).
engine::StateValue PuzzleState(engine::Scene& scene);

}  // namespace quorrin
