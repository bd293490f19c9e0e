/*
 * Plays keys and controller buttons against the title, the settings menu, a popup and a bare
 * window, and checks where the focus lies and which window closes. The window stack decides what a
 * closing key reaches: the window raised last goes first. A closed window lets go of the menu
 * registry and of time at once but lives on until its fade has ended, so the tests settle before
 * they ask whether it is gone.
 */
#include "engine/ui/button.h"
#include "game/effects/sound_settings.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/menu_viewer_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"
#include "game/ui/window_stack.h"
#include "game/ui/window_ui.h"
#include "interface_fixture.h"

using engine::Key;
using engine::PadButton;
using quorrin::WindowStack;

// The keys and controller buttons every window shares: Escape / east closes the top window,
// Escape / start with none up opens the settings menu, Enter / south presses the focused button.
class KeysTest : public testing_support::InterfaceTest {
protected:
    // Press and release get a frame each, so the game sees both and the button is up again before
    // the next press.
    void PressPad(PadButton button) {
        h.scene.GetInput().PressPad(button);
        h.Frame();
        h.scene.GetInput().ReleasePad(button);
        h.Frame();
    }
    std::string FocusedCaption() {
        engine::Widget* w = ui->Focused();
        if (!w) return "";
        auto* b = dynamic_cast<engine::Button*>(w);
        // A focused widget that is not a button, such as a volume slider, has no caption and is
        // known by its parent's name: "MusicVolume".
        return b ? b->CaptionText() : w->Parent()->Name();
    }
    // Needs both: while the menu fades out its screen is still live, though it no longer counts as
    // open.
    bool SettingsUp() { return Live("MenuViewerUi") && quorrin::CanvasMenuUi::IsInUi(); }
    void Settle() { h.RealSeconds(0.6); }
};

TEST_F(KeysTest, EnterOnTheTitlePressesPlay) {
    ASSERT_TRUE(Live("TitleScreenUi"));
    h.PressKey(Key::Enter);
    h.GameSeconds(3);
    EXPECT_TRUE(quorrin::GameManager::IsInit());
}

TEST_F(KeysTest, EscapeOpensTheSettingsMenuAndClosesTheTopWindowFirst) {
    h.PressKey(Key::Escape);
    ASSERT_TRUE(SettingsUp());
    EXPECT_EQ(WindowStack::Count(), 1u);

    // A popup raised over the menu is on top: the first Escape takes it, the second the menu.
    quorrin::PopupInfoUi::ShowItemPopup("You found a stone", "stone");
    h.Frame();
    ASSERT_EQ(WindowStack::Count(), 2u);
    h.PressKey(Key::Escape);
    EXPECT_EQ(quorrin::PopupChain::GetLength(), 0);
    EXPECT_TRUE(SettingsUp());
    h.PressKey(Key::Escape);
    // Checked before Settle on purpose: the registry and the time scale must change with the key
    // press, not after the fade.
    EXPECT_FALSE(quorrin::CanvasMenuUi::IsInUi());
    EXPECT_EQ(TimeScale(), 1) << "the menu let go of time";
    Settle();
    EXPECT_FALSE(Live("MenuViewerUi"));
    EXPECT_EQ(WindowStack::Count(), 0u);
}

TEST_F(KeysTest, ControllerStartOpensTheMenuAndEastClosesIt) {
    PressPad(PadButton::East);
    EXPECT_FALSE(Live("MenuViewerUi")) << "east with nothing up does nothing";
    PressPad(PadButton::Start);
    ASSERT_TRUE(SettingsUp());
    PressPad(PadButton::East);
    EXPECT_FALSE(quorrin::CanvasMenuUi::IsInUi());
}

TEST_F(KeysTest, TabAndEnterWorkTheSettingsMenu) {
    quorrin::UiFactory::SettingsMenu();
    Settle();
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(FocusedCaption(), "Mute Music") << "the window's first button has the focus";
    h.PressKey(Key::Enter);
    EXPECT_TRUE(quorrin::GameManager::SaveData().muteMusic);
    // The button changed its own caption and kept the focus, so Enter would toggle it back.
    EXPECT_EQ(FocusedCaption(), "Unmute Music");

    // The volume sliders take the focus too, and the arrows move them.
    h.PressKey(Key::Tab);
    ASSERT_EQ(FocusedCaption(), "MusicVolume");
    int volume = quorrin::SoundSettings::MusicVolume();
    h.PressKey(Key::Left);
    EXPECT_EQ(quorrin::SoundSettings::MusicVolume(), volume - 1);
    EXPECT_EQ(FocusedCaption(), "MusicVolume") << "left and right stay on the slider";

    // Tab round to Close, then Enter closes the menu.
    for (int i = 0; i < 12 && FocusedCaption() != "Close"; ++i) h.PressKey(Key::Tab);
    ASSERT_EQ(FocusedCaption(), "Close");
    h.PressKey(Key::Enter);
    EXPECT_FALSE(quorrin::CanvasMenuUi::IsInUi());
}

TEST_F(KeysTest, AWindowThatGoesAwayLeavesTheStack) {
    auto& object = h.scene.CreateObject("Window");
    auto& group = ui->Root().Add<engine::FadeGroup>("QuestWindow");
    auto& window = object.AddComponent<quorrin::WindowUi>();
    // Set before the first frame, because that is when the window opens with its canvas and joins
    // the stack.
    window.canvas = &group;
    h.Frame();
    ASSERT_EQ(WindowStack::Count(), 1u);
    // Destroyed without Close, so the stack itself has to drop the window; an entry left behind
    // would point to a dead object.
    h.scene.Destroy(object);
    h.Frame();
    EXPECT_EQ(WindowStack::Count(), 0u);
    // With an empty stack CloseTop reports false, which lets a caller tell that nothing was
    // closed.
    EXPECT_FALSE(WindowStack::CloseTop());
}
