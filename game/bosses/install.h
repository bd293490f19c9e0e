#pragma once
#include "game/core/installer.h"

namespace quorrin::bosses {

// The bosses (data/bosses.json): the arena and its stone, the boss events in the order they come,
// the lich's arrival, the cactus boss and its minions, the battle bugs and their nests, and the
// boss panel; `print state` gains `bossLevel`, `boss` and `arena`, and scripts can `boss ...`.
void Install(Installer& installer);

}  // namespace quorrin::bosses
