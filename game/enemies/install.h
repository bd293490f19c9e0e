#pragma once
#include "game/core/installer.h"

namespace quorrin::enemies {

// The ordinary enemies (data/enemies.json): one template per kind and the spawner that keeps
// the desert populated once play begins. State: enemies, kills. Commands: hurt; goto enemy.
void Install(Installer& installer);

}  // namespace quorrin::enemies
