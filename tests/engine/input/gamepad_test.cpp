/*
 * Drives the controller layer with a virtual pad and checks what the Input object then reports.
 * The fixture starts and stops the layer around each test, and its pump carries the pad's state
 * into Input. EndFrame has to come before the pump, or it would clear the flags of a press that
 * had only just arrived. The last two tests feed Input directly and start no controller layer.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "support/virtual_pad.h"

namespace {

using engine::Gamepads;
using engine::Input;
using engine::PadButton;
using testing_support::VirtualPad;

// The controller layer started for one test, events pumped the way the game's loop does.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A failure here is fatal, so the test body is skipped, though TearDown still runs.
        ASSERT_TRUE(Gamepads::Start(&why)) << why;
    }
    void TearDown() override { Gamepads::Stop(); }

    // One frame: the pump, then the frame's end (the "this frame" flags clear).
    void Pump() { Gamepads::Poll(input); }
    void NextFrame() {
        input.EndFrame();
        Pump();
    }

    Input input;
};

TEST_F(GamepadTest, PluggedInControllerDrivesButtonsAndStick) {
    VirtualPad pad;
    // The pad appears after the layer has started, so this pump is what takes it up.
    Pump();
    ASSERT_EQ(Gamepads::Connected(), 1);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    NextFrame();
    EXPECT_TRUE(input.PadDown(PadButton::South));
    EXPECT_TRUE(input.ConfirmDown());
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Gamepad);
    NextFrame();
    EXPECT_FALSE(input.PadDown(PadButton::South)) << "down lasts one frame";
    EXPECT_TRUE(input.PadHeld(PadButton::South));
    // One pump delivers a release and two presses together, and all three must show in the same
    // frame.
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    NextFrame();
    EXPECT_TRUE(input.PadUp(PadButton::South));
    EXPECT_TRUE(input.CancelDown());
    EXPECT_TRUE(input.PadDown(PadButton::RightShoulder));

    // Full travel up and right is a unit joystick pointing there.
    pad.LeftStick(0.7071f, 0.7071f);
    NextFrame();
    glm::vec2 stick = input.Joystick();
    EXPECT_NEAR(stick.x, 0.707f, 0.01f);
    EXPECT_NEAR(stick.y, 0.707f, 0.01f);
}

TEST_F(GamepadTest, SmallStickTravelIsRestAndBeyondItGrowsFromZero) {
    VirtualPad pad;
    Pump();
    pad.LeftStick(0.15f, 0);
    NextFrame();
    EXPECT_EQ(input.Joystick(), glm::vec2(0, 0));
    // Passed on raw this would read -0.3. A result between 0 and -0.15 shows that travel is
    // counted from the dead zone's edge.
    pad.LeftStick(0, -0.3f);
    NextFrame();
    EXPECT_LT(input.Joystick().y, 0);
    EXPECT_GT(input.Joystick().y, -0.15f) << "just past the dead zone the stick is gentle";
}

TEST_F(GamepadTest, PullingTheControllerOutLetsGoOfWhatItHeld) {
    VirtualPad pad;
    Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    pad.LeftStick(1, 0);
    NextFrame();
    ASSERT_TRUE(input.PadHeld(PadButton::West));
    ASSERT_GT(input.Joystick().x, 0.9f);

    // The button and stick are still held when the pad goes, so the layer has to let go of them
    // itself.
    pad.Unplug();
    NextFrame();
    EXPECT_EQ(Gamepads::Connected(), 0);
    EXPECT_FALSE(input.PadHeld(PadButton::West));
    EXPECT_EQ(input.Joystick(), glm::vec2(0, 0));

    VirtualPad again;  // and a new one is taken up while the game runs
    NextFrame();
    EXPECT_EQ(Gamepads::Connected(), 1);
}

TEST(Input, JoystickPrefersOnScreenStickThenPadThenKeys) {
    Input input;
    // Each source is added without clearing the one before, so every new answer shows which source
    // wins over those already set.
    input.PressKey(engine::Key::D);
    EXPECT_EQ(input.Joystick(), glm::vec2(1, 0));
    input.SetPadStick({0, 0.5f});
    EXPECT_EQ(input.Joystick(), glm::vec2(0, 0.5f));
    input.SetStick({-0.25f, 0});
    EXPECT_EQ(input.Joystick(), glm::vec2(-0.25f, 0));
}

TEST(Input, IntentsAreClaimedForOneFrameAndDevicesTracked) {
    Input input;
    input.PressKey(engine::Key::Enter);
    EXPECT_TRUE(input.ConfirmDown());
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Keyboard);
    input.ClaimConfirm();
    EXPECT_TRUE(input.ConfirmClaimed());
    // Ends the claim together with the press, so that it cannot swallow a confirm in the next
    // frame.
    input.EndFrame();
    EXPECT_FALSE(input.ConfirmDown());
    EXPECT_FALSE(input.ConfirmClaimed());

    input.PointerPress({4, 4});
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Pointer);
    input.PressPad(PadButton::East);
    EXPECT_TRUE(input.CancelDown());
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Gamepad);
    EXPECT_EQ(engine::PadButtonFromName("RightShoulder"), PadButton::RightShoulder);
    // An unknown name gives an empty optional, not some default button.
    EXPECT_EQ(engine::PadButtonFromName("trigger"), std::nullopt);
}

}  // namespace
