#pragma once
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace tween_test {

// A scene with one object and frames of a tenth of a second.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;
    // Frames this coarse would be slowed down by the cap on fixed steps; these tests mean them.
    TweenFixture() { scene.Time().game.maxFixedStepsPerFrame = 100; }

    engine::Scene scene;
    engine::Object& box = scene.CreateObject("box");
    engine::Transform& transform = box.GetTransform();

    void Run(double seconds, float step = kStep) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) scene.RunFrame(step);
    }
    std::size_t Running() { return engine::TweenSystem::Of(scene).ActiveCount(); }
};

// Something that is not an object but bounds a value tween's life (a widget, say).
struct Holder : engine::Lifetime {
    float value = 0;
};

}  // namespace tween_test
