#pragma once
#include "game/combat/game_character.h"

namespace quorrin {

// A character the player can ride (a camel): hidden while ridden, shown again where the
// rider gets off.
class Rideable : public GameCharacter {
public:
    virtual void Hide() { GetObject().SetActive(false); }
    virtual void Show() { GetObject().SetActive(true); }
};

}  // namespace quorrin
