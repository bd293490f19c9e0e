#pragma once
#include "game/core/installer.h"

namespace quorrin::companions {

// Those who travel with the player: the Tobbins (their introductions, following, fighting and
// upgrades) and the camels (naming, riding, the dismount button). Reads data/companions.json.
// State: companions, camels. Command: type TEXT (into the text field that has the keyboard).
void Install(Installer& installer);

}  // namespace quorrin::companions
