/*
 * Builds the ready-made tweens by pairing a getter and a setter on an object's transform and
 * handing them to the scene's TweenSystem. The getter supplies the start value once the delay is
 * over, and the setter receives the blended value at every step. Punches replace the straight
 * blend with a damped wave, while turns and rotation punches animate plain numbers and apply them
 * to a rotation remembered at the start. The kill and query functions at the end only look the
 * system up and never add one.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::Tweens {
namespace {

constexpr float kPi = 3.14159265358979f;

TweenSystem& SystemOf(Object& object) { return TweenSystem::Of(object.GetScene()); }

// The transform's own convention: yaw about y, then pitch about x, then roll about z.
glm::quat FromEuler(const glm::vec3& degrees) {
    // The rightmost factor acts first, so in the parent's axes roll is applied before pitch and
    // yaw. The order matters: swapping factors gives another rotation for the same three angles.
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float PunchWave(float p, int vibrato, float elasticity) {
    // Exact zeros at both ends, where a float sine would leave a small remainder and the target
    // would not land on its start value.
    if (p <= 0.f || p >= 1.f) return 0.f;
    float swing = std::sin(p * kPi * static_cast<float>(std::max(1, vibrato)));
    if (swing < 0.f) swing *= std::clamp(elasticity, 0.f, 1.f);
    return swing * (1.f - p);
}

template <class T>
typename ValueTween<T>::Shape Punch(int vibrato, float elasticity) {
    // The tween's end value carries the size of the punch here, not a destination: start 1, punch
    // 0.2 and wave 0.95 show 1.19.
    return [vibrato, elasticity](const T& start, const T& punch, float p) {
        return start + punch * PunchWave(p, vibrato, elasticity);
    };
}

Tween& LocalAxisMove(Object& object, int axis, float to, float duration) {
    // The lambdas hold a reference into the object. That works because the object is also the
    // tween's target, so the tween dies with it.
    Transform& t = object.GetTransform();
    // Only one component is read and written, so tweens on different axes of the same object can
    // run side by side, which two LocalMove tweens cannot.
    return SystemOf(object).To<float>(
        object, [&t, axis] { return t.localPosition[axis]; }, [&t, axis](const float& v) { t.localPosition[axis] = v; },
        to, duration);
}

}  // namespace

Tween& Scale(Object& object, const glm::vec3& to, float duration) {
    Transform& t = object.GetTransform();
    return SystemOf(object).To<glm::vec3>(
        object, [&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, to, duration);
}

Tween& Scale(Object& object, float uniform, float duration) { return Scale(object, glm::vec3(uniform), duration); }

Tween& Move(Object& object, const glm::vec3& worldTo, float duration) {
    Transform& t = object.GetTransform();
    return SystemOf(object).To<glm::vec3>(
        object, [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, worldTo, duration);
}

Tween& LocalMove(Object& object, const glm::vec3& to, float duration) {
    Transform& t = object.GetTransform();
    return SystemOf(object).To<glm::vec3>(
        object, [&t] { return t.localPosition; }, [&t](const glm::vec3& v) { t.localPosition = v; }, to, duration);
}

Tween& LocalMoveX(Object& object, float to, float duration) { return LocalAxisMove(object, 0, to, duration); }
Tween& LocalMoveY(Object& object, float to, float duration) { return LocalAxisMove(object, 1, to, duration); }
Tween& LocalMoveZ(Object& object, float to, float duration) { return LocalAxisMove(object, 2, to, duration); }

Tween& Rotate(Object& object, const glm::quat& to, float duration) {
    Transform& t = object.GetTransform();
    // Quaternions blend by slerp along the shorter arc: asking for 270 degrees from zero turns 90
    // the other way. Use Turn for longer ways.
    return SystemOf(object).To<glm::quat>(
        object, [&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, to, duration);
}

Tween& Rotate(Object& object, const glm::vec3& eulerDegrees, float duration) {
    // The angles become one orientation before the tween starts, so 360 degrees about an axis
    // equals no turn at all.
    return Rotate(object, FromEuler(eulerDegrees), duration);
}

Tween& LocalRotate(Object& object, const glm::quat& to, float duration) {
    Transform& t = object.GetTransform();
    return SystemOf(object).To<glm::quat>(
        object, [&t] { return t.localRotation; }, [&t](const glm::quat& q) { t.localRotation = q; }, to, duration);
}

Tween& LocalRotate(Object& object, const glm::vec3& eulerDegrees, float duration) {
    return LocalRotate(object, FromEuler(eulerDegrees), duration);
}

Tween& Turn(Object& object, const glm::vec3& axis, float degrees, float duration) {
    Transform& t = object.GetTransform();
    // angleAxis needs a unit axis. The caller's axis may have any length except zero, which has no
    // direction.
    const glm::vec3 unit = glm::normalize(axis);
    // Shared, because the getter writes it and the setter reads it long after this function has
    // returned. Each step turns from this base by the whole angle so far, so errors don't pile up
    // and 720 degrees really makes two turns.
    auto base = std::make_shared<glm::quat>();
    // The getter runs once, when the turn begins: that is the rotation it turns from.
    return SystemOf(object).To<float>(
        object, [&t, base] { *base = t.localRotation; return 0.f; },
        [&t, base, unit](const float& angle) { t.localRotation = *base * glm::angleAxis(glm::radians(angle), unit); },
        degrees, duration);
}

Tween& PunchScale(Object& object, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Transform& t = object.GetTransform();
    // Linear, because progress acts as time within the wave; the default OutQuad would crowd the
    // swings into the beginning. A SetEase chained by the caller still replaces it.
    return SystemOf(object)
        .To<glm::vec3>(
            object, [&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, punch, duration,
            Punch<glm::vec3>(vibrato, elasticity))
        .SetEase(Ease::Linear);
}

Tween& PunchPosition(Object& object, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Transform& t = object.GetTransform();
    return SystemOf(object)
        .To<glm::vec3>(
            object, [&t] { return t.localPosition; }, [&t](const glm::vec3& v) { t.localPosition = v; }, punch,
            duration, Punch<glm::vec3>(vibrato, elasticity))
        .SetEase(Ease::Linear);
}

Tween& PunchRotation(Object& object, const glm::vec3& punchDegrees, float duration, int vibrato, float elasticity) {
    Transform& t = object.GetTransform();
    auto base = std::make_shared<glm::quat>();
    // As with Turn, the start rotation is taken when the punch begins.
    return SystemOf(object)
        .To<glm::vec3>(
            object, [&t, base] { *base = t.localRotation; return glm::vec3(0.f); },
            [&t, base](const glm::vec3& degrees) { t.localRotation = *base * FromEuler(degrees); }, punchDegrees,
            duration,
            [vibrato, elasticity](const glm::vec3&, const glm::vec3& punch, float p) {
                // The start value is left out since it is zero: the tween works on degrees away
                // from the base rotation. At the end the wave is 0, FromEuler gives the identity,
                // and the base comes back.
                return punch * PunchWave(p, vibrato, elasticity);
            })
        .SetEase(Ease::Linear);
}

Tween& Fade(Scene& scene, const Lifetime& target, ValueTween<float>::Getter get, ValueTween<float>::Setter set,
            float to, float duration) {
    return TweenSystem::Of(scene).To<float>(target, std::move(get), std::move(set), to, duration,
                                            [](const float& a, const float& b, float p) {
                                                // An ease may run past 1: from 0 to 1 at p = 1.1 the
                                                // blend gives 1.1, and the setter gets 1. A start
                                                // value outside the range is pulled in as well.
                                                return std::clamp(a + (b - a) * p, 0.f, 1.f);
                                            });
}

// The class needs its namespace here, because inside Tweens the plain name means this function.
engine::Sequence& Sequence(Scene& scene) { return TweenSystem::Of(scene).NewSequence(); }

int Kill(Scene& scene, const Lifetime& target, bool complete) {
    // GetSystem, not Of: a scene that never had a tween has nothing to kill, and reports 0 without
    // gaining a system.
    auto* system = scene.GetSystem<TweenSystem>();
    return system ? system->Kill(target, complete) : 0;
}

int Kill(Object& object, bool complete) { return Kill(object.GetScene(), object, complete); }

int Complete(Object& object) { return Kill(object, true); }

bool IsTweening(Object& object) {
    auto* system = object.GetScene().GetSystem<TweenSystem>();
    return system && system->IsTweening(object);
}

}  // namespace engine::Tweens
