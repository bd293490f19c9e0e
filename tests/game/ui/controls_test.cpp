#include "game/ui/controls_ui.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

using quorrin::ControlsUi;

class ControlsTest : public testing_support::InterfaceTest {
protected:
    void OpenFromSettings() {
        quorrin::UiFactory::SettingsMenu();
        h.RealSeconds(0.6);
        Click("Controls");
        h.RealSeconds(0.6);
    }
};

TEST_F(ControlsTest, OpensFromTheSettingsMenuWithTheControlsOfTheDeviceInHand) {
    OpenFromSettings();
    ASSERT_TRUE(Live("ControlsUi"));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(Visible("With keyboard and mouse"));
    EXPECT_TRUE(Visible("W A S D or the arrow keys"));
    EXPECT_TRUE(Visible("Click Lock On, or click the monster")) << "the button that keeps to one target";

    // Picking up the controller shows its controls while the screen is open.
    h.scene.GetInput().SetPadStick({0.5f, 0});
    h.Frame();
    h.scene.GetInput().SetPadStick({0, 0});
    h.Frame();
    EXPECT_TRUE(Visible("With a controller"));
    EXPECT_TRUE(Visible("South button (A)"));
    EXPECT_FALSE(Visible("W A S D or the arrow keys")) << "the rows of the keyboard are gone";

    // East closes it and leaves the settings menu below it open.
    h.scene.GetInput().PressPad(engine::PadButton::East);
    h.Frame();
    h.scene.GetInput().ReleasePad(engine::PadButton::East);
    h.RealSeconds(0.6);
    EXPECT_FALSE(Live("ControlsUi"));
    EXPECT_TRUE(Live("MenuViewerUi"));
    EXPECT_EQ(TimeScale(), 0) << "the settings menu still holds time";
}

TEST_F(ControlsTest, EveryDeviceHasItsRowsAndNoneOverflows) {
    for (auto kind : {ControlsUi::Kind::KeyboardAndMouse, ControlsUi::Kind::Controller, ControlsUi::Kind::Touch}) {
        const auto& rows = ControlsUi::Rows(kind);
        EXPECT_FALSE(rows.empty());
        EXPECT_LE(rows.size(), ControlsUi::MaxRows);
    }
    EXPECT_EQ(ControlsUi::KindOf(engine::InputDevice::Keyboard), ControlsUi::Kind::KeyboardAndMouse);
    EXPECT_EQ(ControlsUi::KindOf(engine::InputDevice::Pointer), ControlsUi::Kind::KeyboardAndMouse);
}
