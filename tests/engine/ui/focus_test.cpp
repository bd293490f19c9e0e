/*
 * Drives the UI with keys, pad buttons and taps, and checks which widget holds the focus and which
 * buttons get clicked. Widgets are placed by hand on the canvas, because their positions decide
 * the order in which Tab visits them. A group marked as a focus scope takes the focus to itself
 * and shuts out what lies behind it. Input is set first and takes effect when a frame runs, so
 * presses and releases are separated by frames.
 */
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::FadeGroup;
using engine::Key;
using engine::PadButton;

// Holds the helpers that build widgets, and the list of names that their click handlers write to.
class FocusTest : public UiFixture {
protected:
    // A button placed by its centre in canvas units (y up); its clicks are noted when asked.
    Button& AddButton(engine::Widget& parent, const char* name, glm::vec2 centre, std::vector<std::string>* noted) {
        auto& b = parent.Add<Button>(name);
        b.SetAnchor({0, 0});
        b.SetSize({120, 50});
        b.rect.anchoredPosition = centre;
        // The handler keeps the name as a bare pointer, so callers have to pass a string that
        // outlives the button, such as a literal. The connection is stored to last as long as the
        // test.
        if (noted) connections.push_back(b.onClick.Connect([noted, name] { noted->push_back(name); }));
        return b;
    }
    FadeGroup& Window(const char* name) {
        auto& group = ui.Root().Add<FadeGroup>(name);
        group.Stretch();
        // The scope flag is what makes this group act as a window: while it is interactable, only
        // widgets inside it take part in the focus order.
        group.focusScope = true;
        return group;
    }
    // Uses one frame for the press and another for the release, as a button clicks only when the
    // key is let go.
    void Press(Key key) {
        input.PressKey(key);
        Frame();
        input.ReleaseKey(key);
        Frame();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (engine::Widget* w : ui.FocusOrder()) names.push_back(w->Name());
        return names;
    }
    std::vector<std::string> clicks;
    std::vector<engine::Connection> connections;
};

// Order goes by rows from the top, then left to right. With y pointing up, 404 and 400 count as
// one row, so Left at x = 480 comes before Right at 800 although it was added later, and Below at
// 250 comes last.
TEST_F(FocusTest, WindowTakesFocusToItsFirstButtonAndTabWalksReadingOrder) {
    AddButton(ui.Root(), "Behind", {640, 100}, &clicks);
    auto& window = Window("Window");
    AddButton(window, "Right", {800, 400}, &clicks);
    AddButton(window, "Left", {480, 404}, &clicks);  // same row, a few units off
    AddButton(window, "Below", {640, 250}, &clicks);
    Frame();

    EXPECT_EQ(Names(), (std::vector<std::string>{"Left", "Right", "Below"})) << "the button behind is not in turn";
    ASSERT_NE(ui.Focused(), nullptr);
    EXPECT_EQ(ui.Focused()->Name(), "Left");
    Press(Key::Tab);
    EXPECT_EQ(ui.Focused()->Name(), "Right");
    // From Right, the first Tab reaches Below and the second wraps round to Left.
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(ui.Focused()->Name(), "Left") << "Tab wraps";
    // Shift stays down throughout, since Press releases only the key it was given.
    input.PressKey(Key::LeftShift);
    Press(Key::Tab);
    input.ReleaseKey(Key::LeftShift);
    EXPECT_EQ(ui.Focused()->Name(), "Below") << "Shift+Tab goes back";
    // Down from the last button wraps to the first, just as Tab does.
    input.PressPad(PadButton::DpadDown);
    Frame();
    input.ReleasePad(PadButton::DpadDown);
    Frame();
    EXPECT_EQ(ui.Focused()->Name(), "Left") << "the direction pad moves it too";
}

TEST_F(FocusTest, ConfirmPressesTheFocusedButtonAndClicksOnRelease) {
    auto& window = Window("Window");
    auto& ok = AddButton(window, "Ok", {640, 360}, &clicks);
    Frame();

    input.PressKey(Key::Enter);
    Frame();
    EXPECT_TRUE(clicks.empty()) << "held, not yet let go";
    EXPECT_TRUE(ok.IsPressed());
    input.ReleaseKey(Key::Enter);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    input.PressPad(PadButton::South);
    // Routes the input by hand instead of running a frame, so that the claim can be read before
    // EndFrame closes it.
    ui.Route(input, time);
    EXPECT_TRUE(input.ConfirmClaimed()) << "one press does one thing";
    input.EndFrame();
    input.ReleasePad(PadButton::South);
    Frame();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusTest, FocusGoesWithTheWindowAndConfirmIsFreeWithoutOne) {
    AddButton(ui.Root(), "Hud", {640, 60}, &clicks);
    auto& window = Window("Window");
    AddButton(window, "Ok", {640, 360}, &clicks);
    Frame();
    ASSERT_EQ(ui.Focused()->Name(), "Ok");

    // A window closing (no longer interactable) lets go; the bar below does not grab the focus.
    window.interactable = false;
    Frame();
    // With its scope gone the focus becomes empty. It does not fall back to Hud, or the next Enter
    // would press a button nobody had chosen.
    EXPECT_EQ(ui.Focused(), nullptr);
    input.PressKey(Key::Enter);
    ui.Route(input, time);
    EXPECT_FALSE(input.ConfirmClaimed()) << "left for the world (dialogue, talking)";
    input.EndFrame();
    input.ReleaseKey(Key::Enter);
    Frame();
    EXPECT_TRUE(clicks.empty());

    // With nothing focused, Tab starts at the first widget in the order, and Hud is now eligible
    // because no window covers it.
    Press(Key::Tab);
    ASSERT_NE(ui.Focused(), nullptr);
    EXPECT_EQ(ui.Focused()->Name(), "Hud") << "Tab reaches the bar's buttons";
}

// Each button but the first has a single reason to be left out, so a failure names the rule that
// broke. The one at y = -300 lies below the canvas, and the last one is hidden only through the
// zero alpha of its parent group.
TEST_F(FocusTest, HiddenDisabledAndOffScreenButtonsAreSkipped) {
    auto& window = Window("Window");
    AddButton(window, "Shown", {640, 500}, nullptr);
    AddButton(window, "Disabled", {640, 400}, nullptr).interactable = false;
    AddButton(window, "Inactive", {640, 300}, nullptr).SetActive(false);
    AddButton(window, "Gone", {640, 200}, nullptr).Destroy();
    AddButton(window, "OffScreen", {640, -300}, nullptr);
    auto& faded = window.Add<FadeGroup>("Faded");
    faded.Stretch();
    faded.alpha = 0;
    AddButton(faded, "Invisible", {640, 100}, nullptr);
    Frame();
    EXPECT_EQ(Names(), std::vector<std::string>{"Shown"});
}

TEST_F(FocusTest, ShortcutsPressTheirButtonOnlyWhileItCanBeFocused) {
    auto& super = AddButton(ui.Root(), "Super", {1200, 60}, &clicks);
    super.shortcutKey = Key::Space;
    super.shortcutPad = PadButton::RightShoulder;
    Frame();
    input.PressPad(PadButton::RightShoulder);
    Frame();
    // The release is picked up by the first frame of the next Press. The two entries are therefore
    // one click from the pad and one from the keyboard.
    input.ReleasePad(PadButton::RightShoulder);
    Press(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Super", "Super"}));

    auto& window = Window("Window");
    AddButton(window, "Ok", {640, 360}, nullptr);
    Frame();
    Press(Key::Space);
    // Ok has no shortcut and Super is outside the scope, so Space finds nothing to press and the
    // count stays at 2.
    EXPECT_EQ(clicks.size(), 2u) << "a window over the bar keeps its shortcuts from firing";
}

TEST_F(FocusTest, TypingKeepsEnterAndTab) {
    auto& window = Window("Window");
    auto& field = window.Add<engine::InputField>("Name");
    field.SetAnchor({0, 0});
    field.SetSize({300, 50});
    field.rect.anchoredPosition = {640, 500};
    AddButton(window, "Ok", {640, 360}, &clicks);
    AddButton(window, "Other", {640, 200}, &clicks);
    Frame();
    // A tap in the middle of the field starts the edit; the test means nothing unless the field
    // really takes text, hence the ASSERT.
    Tap(At(640, 500));
    ASSERT_TRUE(ui.TextInputFocused());
    engine::Widget* before = ui.Focused();
    Press(Key::Tab);
    EXPECT_EQ(ui.Focused(), before);
    // The same key would confirm a focused button, so the edit has to use it up in both the press
    // and the release frame.
    input.PressKey(Key::Enter);
    Frame();
    input.ReleaseKey(Key::Enter);
    Frame();
    EXPECT_TRUE(clicks.empty()) << "Enter ends the edit and presses nothing";
}

}  // namespace

namespace {

// The slider sits below the button, at y = 400 against 500, so one Tab reaches it. Whole numbers
// make each arrow press worth exactly 1: 5 goes to 6 and back.
TEST_F(FocusTest, ASliderTakesTheFocusAndTheArrowsMoveItsValue) {
    auto& window = Window("Window");
    AddButton(window, "Above", {640, 500}, nullptr);
    auto& volume = window.Add<engine::Slider>("Volume");
    volume.SetAnchor({0, 0});
    volume.SetSize({200, 26});
    volume.rect.anchoredPosition = {640, 400};
    volume.SetWholeNumbers(true);
    // The range is set before the value, so that 5 lies inside it.
    volume.SetMaxValue(10);
    volume.SetValue(5);
    Frame();
    Press(Key::Tab);
    ASSERT_EQ(ui.Focused(), &volume);
    Press(Key::Right);
    EXPECT_EQ(volume.Value(), 6);
    input.PressPad(PadButton::DpadLeft);
    Frame();
    input.ReleasePad(PadButton::DpadLeft);
    Frame();
    EXPECT_EQ(volume.Value(), 5);
    EXPECT_EQ(ui.Focused(), &volume) << "left and right belong to the slider";
}

}  // namespace
