#pragma once
#include "engine/core/component.h"

namespace quorrin {

// Something in the world that a tap (a click) reaches: the characters, and the boards and
// stones the player clicks. The player's tap handler finds it on the object a tap hits.
class Tappable : public engine::Component {
public:
    virtual void Clicked() = 0;
};

}  // namespace quorrin
