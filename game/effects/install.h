#pragma once
#include "game/core/installer.h"

namespace quorrin::effects {

// Music and effects. Launch load: the music mute switch.
void Install(Installer& installer);

}  // namespace quorrin::effects
