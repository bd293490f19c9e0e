/*
 * Keeps one charge shared by the whole program and tells listeners after each change.
 */
#include "game/combat/super_attack.h"

#include <algorithm>

namespace quorrin {

void SuperAttack::Increase(float charge) {
    currentCharge_ = std::min(currentCharge_ + charge, RequiredCharge);
    OnCharge.Raise();
}

void SuperAttack::Reset() {
    currentCharge_ = 0;
    OnCharge.Raise();
}

void SuperAttack::Cast() {
    // Emptied first, so OnCast listeners already read a charge of 0.
    Reset();
    OnCast.Raise();
}

}  // namespace quorrin
