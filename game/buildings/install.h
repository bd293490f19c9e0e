#pragma once
#include "game/core/installer.h"

namespace quorrin::buildings {

// The five village buildings (data/buildings.json) at their sites (data/world.json), one model
// per level; the building manager, the architect and its blueprint cards, the badge on the
// Build button, and the first-build cutscene with its camera. Launch load: buildings.
// State: buildings (building id -> level, absent when not built).
void Install(Installer& installer);

}  // namespace quorrin::buildings
