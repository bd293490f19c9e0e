#pragma once
#include "game/core/installer.h"

namespace quorrin::combat {

// The player and its fights: the player character, taps on characters, the camera rig,
// spells and the super attack (see docs/combat.md).
void Install(Installer& installer);

}  // namespace quorrin::combat
