#pragma once
#include "game/core/installer.h"

namespace quorrin::title {

// What the player sees before play: the title camera over the village, the scenery that
// frames it, and the title screen the interface factory raises at launch.
void Install(Installer& installer);

}  // namespace quorrin::title
