#pragma once
#include "game/core/installer.h"

namespace quorrin::villagers {

// Village life: the villagers (data/villagers.json) and what they say (data/dialogues.json),
// the dialogue box, the generated missions and the job board, the mission chains
// (data/missions.json), the help boxes and the job tutorial (data/tutorials.json).
// State: dialogue, missions, tutorialsSeen.
void Install(Installer& installer);

}  // namespace quorrin::villagers
