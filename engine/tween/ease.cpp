/*
 * Maps progress through a tween to eased progress, with one formula for each named curve. Evaluate
 * picks the curve; the out forms are the base, and many in and in-out forms are made from them by
 * mirroring and halving. The functions hold no state, and Evaluate passes progress on without
 * clamping it, so callers keep it within 0..1.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets the overshoot: OutBack peaks at about 1.1, near t = 0.58.
constexpr float kBack = 1.70158f;
// Each half of the in-out form is scaled by 0.5, which would cut the overshoot to about 0.05. The
// larger constant brings it back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at 1. The first reaches it at t = 1/2.75; the others
// are shifted to their middles, where they dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The ends are returned exactly, as the formula would still be about 0.0005 off at t = 1.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
}

// Builds the in and in-out forms from the out form, so each family is written once.
float InFromOut(float (*out)(float), float t) { return 1.f - out(1.f - t); }
// Squeezes the in form into the first half and the out form into the second, meeting at 0.5. With
// OutQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutFromOut(float (*out)(float), float t) {
    return t < 0.5f ? 0.5f * InFromOut(out, 2.f * t) : 0.5f * out(2.f * t - 1.f) + 0.5f;
}

float OutQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
float OutCubic(float t) { return 1.f - std::pow(1.f - t, 3.f); }
float OutQuart(float t) { return 1.f - std::pow(1.f - t, 4.f); }
float OutQuint(float t) { return 1.f - std::pow(1.f - t, 5.f); }
float OutSine(float t) { return std::sin(t * kPi / 2.f); }
// The power never reaches 0: at t = 1 it would leave the result at 1 - 1/1024, so the end is set
// outright.
float OutExpo(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
float OutBack(float t) {
    const float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}

float InOutBack(float t) {
    // The usual in-out back overshoots more than two halves of the simple form would.
    if (t < 0.5f) {
        const float u = 2.f * t;
        return 0.5f * (u * u * ((kBackInOut + 1.f) * u - kBackInOut));
    }
    // Here u runs from -1 to 0, and the + 2 lifts this half so that it starts at 0.5 and ends at
    // 1.
    const float u = 2.f * t - 2.f;
    return 0.5f * (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return OutQuad(t);
        case Ease::InOutQuad: return InOutFromOut(OutQuad, t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return OutCubic(t);
        case Ease::InOutCubic: return InOutFromOut(OutCubic, t);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return OutQuart(t);
        case Ease::InOutQuart: return InOutFromOut(OutQuart, t);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return OutQuint(t);
        case Ease::InOutQuint: return InOutFromOut(OutQuint, t);
        case Ease::InSine: return InFromOut(OutSine, t);
        case Ease::OutSine: return OutSine(t);
        // The same curve that InOutFromOut would give with OutSine, in a single cosine.
        case Ease::InOutSine: return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InExpo: return InFromOut(OutExpo, t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutFromOut(OutExpo, t);
        case Ease::InBack: return InFromOut(OutBack, t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return InFromOut(OutBounce, t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutFromOut(OutBounce, t);
        case Ease::InElastic: return InFromOut(OutElastic, t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutFromOut(OutElastic, t);
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return t;
}

}  // namespace engine
