#pragma once
#include "game/core/installer.h"

namespace quorrin::defence {

// The village's defence: the protector shrine with its safe area and screen, and the fog that
// warns of a boss.
void Install(Installer& installer);

}  // namespace quorrin::defence
