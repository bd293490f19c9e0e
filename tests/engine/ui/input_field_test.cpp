/*
 * Types into a text field through the same input and frame path a player uses, then checks its
 * text and events. Tapping the field gives it focus, typed text and key presses are queued on the
 * input, and a frame hands them to the focused field. Lengths, cursor steps and deletions count
 * characters rather than bytes, which is why most texts here mix in letters of several bytes.
 */
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using namespace engine;

class InputFieldTest : public UiFixture {
protected:
    // Initialised before changes, because members are built in declaration order. MakeField may
    // therefore only register its listener; a change raised inside it would push into a vector
    // that does not exist yet.
    InputField& field = MakeField();
    std::vector<std::string> changes;

    InputField& MakeField() {
        InputField& f = ui.Root().Add<InputField>("Name");
        f.onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        // The field needs its place on screen before Focus can tap its centre.
        ui.UpdateLayout();
        return f;
    }
    void Focus() { Tap(ui.ScreenCenter(field)); }
    void Type(std::string_view text) {
        input.TypeText(text);
        Frame();
    }
    // Press and release each get a frame of their own, so repeated calls count as separate
    // presses.
    void Press(Key key) {
        input.PressKey(key);
        Frame();
        input.ReleaseKey(key);
        Frame();
    }
};

TEST_F(InputFieldTest, TypingNonAsciiAndBackspaceRemovesWholeCharacters) {
    Type("ignored");
    EXPECT_EQ(field.Text(), "") << "not focused yet";
    Focus();
    EXPECT_TRUE(ui.TextInputFocused());
    Type("Zoë 山");
    EXPECT_EQ(field.Text(), "Zoë 山");
    Press(Key::Backspace);
    EXPECT_EQ(field.Text(), "Zoë ");
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field.Text(), "Zo");
    // One entry for each edit, not for each letter: the five characters typed in one frame raise a
    // single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë 山", "Zoë ", "Zoë", "Zo"}));
}

TEST_F(InputFieldTest, CursorMovesByCharacterAndEditsInPlace) {
    Focus();
    Type("añb");
    Press(Key::Left);
    // The cursor now stands between a and ñ, so Delete takes the ñ after it and é goes in at the
    // same spot.
    Press(Key::Left);
    Press(Key::Delete);  // removes ñ
    EXPECT_EQ(field.Text(), "ab");
    Type("é");
    EXPECT_EQ(field.Text(), "aéb");
    Press(Key::Home);
    Press(Key::Backspace);  // nothing before the start
    Type(">");
    Press(Key::End);
    Type("<");
    EXPECT_EQ(field.Text(), ">aéb<");
}

TEST_F(InputFieldTest, LimitControlCharactersAndPaste) {
    // Counts characters: "abc" plus two 山 makes 5, although that is 9 bytes. The paste drops the
    // line break and is cut off where the limit is reached.
    field.characterLimit = 5;
    std::string clipboard = "山山\n山山山山";
    ui.SetClipboard([&] { return clipboard; });
    Focus();
    Type("ab\tc\x01");
    EXPECT_EQ(field.Text(), "abc");
    input.PressKey(Key::LeftCtrl);
    input.PressKey(Key::V);
    input.TypeText("v");  // the platform also reports the letter; a paste must not type it
    Frame();
    EXPECT_EQ(field.Text(), "abc山山");
    EXPECT_EQ(utf8::Length(field.Text()), 5u);
}

TEST_F(InputFieldTest, MalformedBytesNeverSplitACharacter) {
    Focus();
    // Sent together these two bytes would form é. Arriving in separate frames they must count as
    // two characters, so three backspaces remove z and both of them and leave the a.
    Type("a\xC3");  // a lone lead byte
    Type("\xA9z");  // a lone continuation byte
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field.Text(), "a");
}

TEST_F(InputFieldTest, EnterOrPressingElsewhereEndsTheEdit) {
    std::vector<std::string> ended;
    field.onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    Focus();
    Type("Kim");
    Press(Key::Enter);
    EXPECT_FALSE(field.IsFocused());
    Type("x");
    EXPECT_EQ(field.Text(), "Kim");
    Focus();
    // The second edit changed nothing, yet its end is still reported, hence "Kim" twice.
    Tap(At(5, 5));
    EXPECT_FALSE(ui.TextInputFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kim", "Kim"}));
}

TEST_F(InputFieldTest, TextShowsLiterallyAndPlaceholderWhenEmpty) {
    field.placeholder = "Name";
    const auto placeholderQuads = ui.BuildDrawList().quads.size();
    EXPECT_GT(placeholderQuads, 1u);
    field.SetText("<sprite name=\"star\">");
    // With markup read, the star would be drawn from the icon image; no quad may use it.
    for (const auto& q : ui.BuildDrawList().quads) EXPECT_NE(q.image, &ui.Icons().Image());
}

TEST_F(InputFieldTest, EveryLetterDrawsFromTheFirstInsideTheField) {
    const glm::vec2 centre = ui.ScreenCenter(field);
    for (std::string text : {"Tara", "Jolly", "fig", "Wren", "Type a name..."}) {
        SCOPED_TRACE(text);
        field.SetText(text);
        std::size_t letters = 0;
        float leftmost = 1e9f;
        for (const auto& q : ui.BuildDrawList().quads) {
            // Only quads drawn from the font atlas are letters; the field's other quads are
            // skipped.
            if (q.image != &ui.Fonts().Atlas()) continue;
            ++letters;
            leftmost = std::min(leftmost, q.corners[0].x);
        }
        std::size_t inked = 0;
        // Spaces draw no quad: "Type a name..." has 14 characters and must give 12.
        for (char c : text) inked += c != ' ';
        EXPECT_EQ(letters, inked);
        EXPECT_LT(leftmost, centre.x) << "the first letter sits at the field's left";
    }
}
