#pragma once
#include "engine/core/component.h"

namespace quorrin {

// The desktop's ways to turn the chosen piece while the board or the viewer is open: the mouse
// wheel (an eighth a notch, away from you anticlockwise) and R (clockwise; with Shift the
// other way), beside the round handle.
class TurnKeys : public engine::Component {
public:
    void Update() override;

private:
    float notches_ = 0;  // part-notches of a smooth wheel, kept until they make a whole one
};

}  // namespace quorrin
