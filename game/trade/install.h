#pragma once
#include "game/core/installer.h"

namespace quorrin::trade {

// The merchant and his item shop, the cactus god's offerings and the time shrine.
void Install(Installer& installer);

}  // namespace quorrin::trade
