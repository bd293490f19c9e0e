/*
 * Checks the easing curves by calling Evaluate directly, with no scene or tween involved. One list
 * of curves goes through the endpoint check and a second, of the in-out curves, through the
 * midpoint check. The last test pins exact values for a few curves and the outline of the back and
 * bounce ones.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

// Written out by hand: a curve left off this list goes through no endpoint check.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,   Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint, Ease::InSine,   Ease::OutSine,    Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,   Ease::OutBack,    Ease::InOutBack,   Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAll) {
        // Adds the curve's number to a failure, since every pass of the loop fails on the same
        // line.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(engine::Evaluate(ease, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(engine::Evaluate(ease, 1.f), 1.f, 1e-5f);
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAtHalfTime) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                      Ease::InOutExpo, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(engine::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, KnownValuesAndShapes) {
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InCubic, 0.5f), 0.125f);
    // Sine of 45 degrees, a quarter of the way round to 180.
    EXPECT_NEAR(engine::Evaluate(Ease::OutSine, 0.5f), 0.70711f, 1e-4f);

    // Out-back overshoots the end before settling; in-back dips below the start first.
    float highest = 0, lowest = 1;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, engine::Evaluate(Ease::OutBack, i / 100.f));
        lowest = std::min(lowest, engine::Evaluate(Ease::InBack, i / 100.f));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);

    // Unlike the back curves, a bounce must stay between 0 and 1; the margin only absorbs float
    // rounding.
    for (int i = 0; i <= 100; ++i) {
        const float v = engine::Evaluate(Ease::OutBounce, i / 100.f);
        EXPECT_GE(v, -1e-5f);
        EXPECT_LE(v, 1.f + 1e-5f);
    }
}

}  // namespace
