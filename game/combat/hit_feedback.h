#pragma once
#include <string>

#include "game/combat/fighter_health.h"

namespace quorrin {

class GameCharacter;
class SoundReferences;

// How one kind of fighter shows a hit: where its number and burst appear and what it sounds like.
struct HitLooks {
    bool number = true;        // a damage number over it
    float numberHeight = 3;
    float burstHeight = 1;     // the hit burst
    float critBurstHeight = 1.4f;
    bool critBurst = true;     // the star burst of a critical hit
    const std::string SoundReferences::*sound = nullptr;      // none: the monsters' hit
    const std::string SoundReferences::*critSound = nullptr;  // none: the critical hit's
    float volume = 0.7f, critVolume = 0.9f;
};

// The feedback of a hit a fighter took: the super charge it earned, and, when the hit is one to
// show, its number, burst, sound and (critical) the camera shake.
class HitFeedback {
public:
    // Strong enough to see: about a fifth of a unit and two degrees at its start.
    static constexpr float CritShake = 6;

    // True when the hit was shown, so the caller plays its own flinch then and not every step.
    static bool Show(GameCharacter& fighter, const Hit& hit, const HitLooks& looks);
};

}  // namespace quorrin
