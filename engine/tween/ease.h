#pragma once
#include <functional>

namespace engine {

// The standard ease curves. Each maps progress 0..1 to 0..1; back and elastic overshoot on
// the way, bounce stays inside.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// A hand-made curve: progress 0..1 in, eased value out.
using EaseCurve = std::function<float(float)>;

float Evaluate(Ease ease, float t);

}  // namespace engine
