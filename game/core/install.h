#pragma once
#include "game/core/installer.h"

namespace quorrin::core {

// The engine systems of the world and the services every subsystem shares: the game manager
// with the authored record (data/start_record.json), the time stop, the chance test, reports,
// notifications and world taps. State: time, realTime, timeScale, started.
void Install(Installer& installer);

}  // namespace quorrin::core
