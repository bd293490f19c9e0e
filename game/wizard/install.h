#pragma once
#include "game/core/installer.h"

namespace quorrin::wizard {

// The upgrade wizard (data/wizard.json) at his place in the village, and his shop of combat
// stats, opened by tapping him. State: combatStats (the four levels by stat name).
void Install(Installer& installer);

}  // namespace quorrin::wizard
