#pragma once
#include "game/core/installer.h"

namespace quorrin::world {

// The desert of data/world.json with its navigation mesh, the sun, and the main camera with
// the game camera that follows the player's focus.
void Install(Installer& installer);

}  // namespace quorrin::world
