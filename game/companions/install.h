#pragma once
#include "game/core/installer.h"

namespace quorrin::companions {

// The companion roster (the mark the pickups and boards count by); see game/party.
void Install(Installer& installer);

}  // namespace quorrin::companions
