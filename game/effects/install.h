#pragma once
#include "game/core/installer.h"

namespace quorrin::effects {

// Particle effects, sounds and music: the effect templates and their creator, the one-shot sound
// creators, the jukebox and the animation-effects player, from data/effects.json,
// data/sounds.json and data/animation_effects.json. Launch load: the music mute switch.
// State: "music" (the loudest mood) and "sounds" (clips started in the last second).
// Commands: "music MOOD" and "effect NAME [X Y Z]".
void Install(Installer& installer);

}  // namespace quorrin::effects
