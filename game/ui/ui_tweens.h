#pragma once
#include <glm/vec2.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/widget.h"

namespace quorrin {

// Tweens of interface widgets (scale, position, angle, opacity). Each dies with its widget.
// Interface motion mostly plays while game time stands still: callers pick SetUpdate(true).
namespace UiTween {

engine::Tween& Scale(engine::Widget& widget, glm::vec2 to, float duration);
engine::Tween& Scale(engine::Widget& widget, float uniform, float duration);
engine::Tween& Move(engine::Widget& widget, glm::vec2 anchoredTo, float duration);
engine::Tween& MoveY(engine::Widget& widget, float anchoredTo, float duration);
// To an angle in degrees (counter-clockwise); relative: turns by it.
engine::Tween& Rotate(engine::Widget& widget, float degrees, float duration);
engine::Tween& Fade(engine::FadeGroup& group, float to, float duration);
engine::Sequence& Sequence();

int Kill(engine::Widget& widget, bool complete = false);
bool IsTweening(engine::Widget& widget);

}  // namespace UiTween
}  // namespace quorrin
