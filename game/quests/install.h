#pragma once
#include "game/core/installer.h"

namespace quorrin::quests {

// The quest campaign: the quest manager with its authored quests, the quest button, the quest
// screen and the progress board.
void Install(Installer& installer);

}  // namespace quorrin::quests
