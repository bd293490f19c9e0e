#pragma once
#include <cstddef>

#include "engine/core/scene.h"
#include "game/save/world_record.h"

namespace quorrin {

// The puzzles' part of the world record, the one way in and out of it: the pieces found and
// where each lies (in the tray, or on the board of the stone it was laid for), and the stones
// solved. A piece in the tray has its own spot there, so only the places of pieces laid on a
// board are kept, in the pieces holder's own units.
namespace PuzzleRecord {
void Keep(engine::Scene& scene, WorldRecord& record);
// Takes the pieces named out of the sand (quietly: they were found in an earlier run) and lays
// them where they were. Returns how many entries named a piece or stone this world does not
// have, or a piece already placed.
std::size_t Restore(engine::Scene& scene, const WorldRecord& record);
}  // namespace PuzzleRecord

}  // namespace quorrin
