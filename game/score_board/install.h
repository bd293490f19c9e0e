#pragma once
#include "game/core/installer.h"

namespace quorrin::score_board {

// The wooden board by the well that counts the companions; a tap opens the progress board.
void Install(Installer& installer);

}  // namespace quorrin::score_board
