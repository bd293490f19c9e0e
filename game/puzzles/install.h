#pragma once
#include "game/core/installer.h"

namespace quorrin::puzzles {

// Tangram puzzles: the pieces in the sand, the stones that open the board, the piece viewer and
// the board itself.
void Install(Installer& installer);

}  // namespace quorrin::puzzles
