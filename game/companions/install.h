#pragma once
#include "game/core/installer.h"

namespace quorrin::companions {

// Companions and camels. State: companions (how many live in the world).
void Install(Installer& installer);

}  // namespace quorrin::companions
