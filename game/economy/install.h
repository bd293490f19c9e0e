#pragma once
#include "game/core/installer.h"

namespace quorrin::economy {

// The resource types (data/resources.json) with their icons, the gold balance and the
// inventory. Launch load: inventory, gold. State: gold, inventory. Command: give.
void Install(Installer& installer);

}  // namespace quorrin::economy
