#pragma once
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

// One interface at 1280 x 720, one unit per pixel, driven frame by frame like the game does.
class UiFixture : public ::testing::Test {
protected:
    engine::UiSystem ui;
    engine::Input input;
    double time = 0;

    // Canvas units (y up) to window pixels (y down).
    glm::vec2 At(float x, float y) const { return ui.CanvasToScreen({x, y}); }

    void Frame() {
        time += 1.0 / 60;
        ui.Route(input, time);
        input.EndFrame();
    }
    void Tap(glm::vec2 window) {
        input.PointerPress(window);
        ui.Route(input, time);
        claimedOnPress = input.PointerClaimed();
        input.EndFrame();
        input.PointerRelease(window);
        ui.Route(input, time);
        claimedOnRelease = input.PointerClaimed();
        input.EndFrame();
    }
    bool claimedOnPress = false, claimedOnRelease = false;
};
