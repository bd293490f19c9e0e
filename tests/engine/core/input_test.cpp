/*
 * Checks keyboard, stick, pointer and wheel input, above all that presses, releases and scrolling
 * are reported for one frame while held states last. The first test watches input from a component
 * during scene frames. The others drive an Input directly and call EndFrame() by hand where a
 * frame must pass.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

using engine::Key;
using testing_support::Harness;

struct KeyWatcher : engine::Component {
    int downs = 0, ups = 0, heldFrames = 0;
    void Update() override {
        auto& input = GetScene().GetInput();
        // Each query adds 0 or 1, so the totals count the frames in which it was true.
        downs += input.KeyDown(Key::Space);
        ups += input.KeyUp(Key::Space);
        heldFrames += input.KeyHeld(Key::Space);
    }
};

TEST(Input, KeyDownAndUpLastOneFrame) {
    Harness h;
    auto& watcher = h.scene.CreateObject("w").AddComponent<KeyWatcher>();
    h.scene.GetInput().PressKey(Key::Space);
    h.Frames(3);
    // Three frames have seen the key held. The release shows in the fourth frame, where the key no
    // longer counts as held, and is gone in the fifth.
    h.scene.GetInput().ReleaseKey(Key::Space);
    h.Frames(2);
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_EQ(watcher.ups, 1);
    EXPECT_EQ(watcher.heldFrames, 3);
}

TEST(Input, JoystickFromKeysOrStick) {
    engine::Input input;
    input.PressKey(Key::W);
    input.PressKey(Key::D);
    glm::vec2 j = input.Joystick();
    // W and D together would give (1, 1), about 1.41 long, so the result has to be scaled back.
    EXPECT_NEAR(glm::length(j), 1.f, 1e-5) << "diagonals are not faster";
    EXPECT_GT(j.x, 0);
    EXPECT_GT(j.y, 0);
    // Both keys are still down here. The half deflection also comes back as it is, not stretched
    // to full length.
    input.SetStick({-0.5f, 0.f});
    EXPECT_EQ(input.Joystick(), glm::vec2(-0.5f, 0.f)) << "the on-screen stick wins while deflected";
    input.SetStick({0, 0});
    input.ReleaseKey(Key::W);
    input.ReleaseKey(Key::D);
    input.PressKey(Key::Left);
    EXPECT_EQ(input.Joystick(), glm::vec2(-1.f, 0.f));
}

TEST(Input, PointerPressAndReleaseAndKeyNames) {
    engine::Input input;
    input.PointerPress({10, 20});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    input.EndFrame();
    EXPECT_FALSE(input.PointerDown());
    input.PointerRelease({12, 20});
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(12, 20));

    EXPECT_EQ(engine::KeyFromName("R"), Key::R);
    // A name without a side stands for the left key, and an unknown name gives an empty optional.
    EXPECT_EQ(engine::KeyFromName("ctrl"), Key::LeftCtrl);
    EXPECT_EQ(engine::KeyFromName("f11"), Key::F11);
    EXPECT_EQ(engine::KeyFromName("7"), Key::Num7);
    EXPECT_FALSE(engine::KeyFromName("banana").has_value());
}

}  // namespace

namespace {

TEST(Input, WheelNotchesAddUpWithinAFrameAndLastOne) {
    engine::Input input;
    input.Scroll(1);
    input.Scroll(2);
    input.Scroll(-0.5f);
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 2.5f);
    input.EndFrame();
    EXPECT_EQ(input.ScrollDelta(), 0.f);
}

}  // namespace
