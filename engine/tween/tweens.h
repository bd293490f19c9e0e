#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"

namespace engine {

// The tweens of the usual kinds. Object tweens die with their object; value and fade tweens
// with the Lifetime given as their target.
namespace Tweens {

Tween& Scale(Object& object, const glm::vec3& to, float duration);
Tween& Scale(Object& object, float uniform, float duration);
Tween& Move(Object& object, const glm::vec3& worldTo, float duration);
Tween& LocalMove(Object& object, const glm::vec3& to, float duration);
Tween& LocalMoveX(Object& object, float to, float duration);
Tween& LocalMoveY(Object& object, float to, float duration);
Tween& LocalMoveZ(Object& object, float to, float duration);
// To a world rotation, the shortest way; relative: turns by it from where it starts.
Tween& Rotate(Object& object, const glm::quat& to, float duration);
Tween& Rotate(Object& object, const glm::vec3& eulerDegrees, float duration);
Tween& LocalRotate(Object& object, const glm::quat& to, float duration);
Tween& LocalRotate(Object& object, const glm::vec3& eulerDegrees, float duration);
// Turns the local rotation about a local axis by any angle, beyond a full turn too.
Tween& Turn(Object& object, const glm::vec3& axis, float degrees, float duration);

// Swings out by `punch` and back, `vibrato` times, dying away; ends where it began.
// Elasticity 0..1: how far each swing goes past the start on the other side.
Tween& PunchScale(Object& object, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween& PunchPosition(Object& object, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween& PunchRotation(Object& object, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                     float elasticity = 1.f);

// Any value reached through a getter and a setter: float, glm::vec2/3/4 or glm::quat.
template <class T>
ValueTween<T>& To(Scene& scene, const Lifetime& target, typename ValueTween<T>::Getter get,
                  typename ValueTween<T>::Setter set, const T& end, float duration) {
    return TweenSystem::Of(scene).To<T>(target, std::move(get), std::move(set), end, duration);
}
// An opacity: like To, with the value kept within 0..1 whatever the ease.
Tween& Fade(Scene& scene, const Lifetime& target, ValueTween<float>::Getter get, ValueTween<float>::Setter set,
            float to, float duration);

engine::Sequence& Sequence(Scene& scene);

// Every tween of the target, and every sequence that holds one.
int Kill(Scene& scene, const Lifetime& target, bool complete = false);
int Kill(Object& object, bool complete = false);
int Complete(Object& object);
bool IsTweening(Object& object);

}  // namespace Tweens
}  // namespace engine
