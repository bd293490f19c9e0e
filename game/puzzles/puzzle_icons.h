#pragma once
#include <vector>

#include "engine/ui/icon_atlas.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// The puzzles' icons: "tangram" (the viewer's button), "rotate" (the handle) and each piece's
// own picture for its found popup, painted in its colour.
void RegisterPuzzleIcons(engine::IconAtlas& icons, const std::vector<const MysteryPieceData*>& pieces);

}  // namespace quorrin
