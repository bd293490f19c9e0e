#pragma once
#include "game/villagers/npc.h"

namespace quorrin {

// The village merchant: a tap from close by asks whether the player wants his own wares or
// the architect's plans.
class Merchant : public Npc {
public:
    void Clicked() override;
};

}  // namespace quorrin
