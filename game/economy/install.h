#pragma once
#include "game/core/installer.h"

namespace quorrin::economy {

// The resource types (data/resources.json) with their icons, the gold balance and the
// inventory; the gold counter and the backpack window; the pickups and their spawn points
// (data/pickups.json). Launch load: inventory, gold. State: gold, inventory, pickups.
// Commands: give, collect.
void Install(Installer& installer);

}  // namespace quorrin::economy
