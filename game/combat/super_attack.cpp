/*
 * Keeps a charge capped at RequiredCharge and raises events for its changes and casts; casting
 * empties it before OnCast goes out.
 */
#include "game/combat/super_attack.h"

#include <algorithm>

namespace quorrin {

void SuperAttack::Increase(float charge) {
    _currentCharge = std::min(_currentCharge + charge, RequiredCharge);
    OnCharge.Raise();
}

void SuperAttack::Reset() {
    _currentCharge = 0;
    OnCharge.Raise();
}

void SuperAttack::Cast() {
    Reset();
    OnCast.Raise();
}

}  // namespace quorrin
