#pragma once
#include <functional>

#include "engine/core/event.h"

namespace quorrin {

// The super attack's charge: every hit an enemy takes adds one; at RequiredCharge the super
// button can cast three strong spells. The charge lasts the run and is not saved.
class SuperAttack {
public:
    static constexpr float RequiredCharge = 7;
    using ChargeAction = std::function<void()>;
    using CastAction = std::function<void()>;

    static inline float currentCharge_ = 0;
    static inline engine::Event<> OnCharge;  // after every change of the charge
    static inline engine::Event<> OnCast;

    static float Ratio() { return currentCharge_ / RequiredCharge; }
    static bool IsReady() { return currentCharge_ >= RequiredCharge; }
    static void Increase(float charge);
    static void Reset();
    // Spends the charge whether or not it was ready: the button is only clickable when it is.
    static void Cast();
};

}  // namespace quorrin
