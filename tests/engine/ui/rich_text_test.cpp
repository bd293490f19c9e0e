/*
 * Feeds markup strings to the rich-text parser and checks the list of runs that comes back.
 * ParseRichText cuts a string into text, sprite and line-break runs, with colour, boldness and
 * size stored on the run; ParseColor and PlainText are checked on their own. No interface or
 * window is needed, so these are plain TEST cases without a fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

using namespace engine;
using Kind = TextRun::Kind;

TEST(RichText, ReadsSpritesColoursSizesAndBreaks) {
    auto runs = ParseRichText("You have 5 <sprite name=\"gold\"> gold<br><color=#ff8000>hot</color>\n<size=150%><b>big</b></size>");
    // Seven runs in source order: text, sprite, text, break, coloured text, break, bold text. The
    // <br> tag and the newline both become a LineBreak run.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "You have 5 ");
    EXPECT_EQ(runs[1].kind, Kind::Sprite);
    EXPECT_EQ(runs[1].text, "gold");
    EXPECT_EQ(runs[2].text, " gold");
    EXPECT_EQ(runs[3].kind, Kind::LineBreak);
    EXPECT_EQ(runs[4].text, "hot");
    ASSERT_TRUE(runs[4].color);
    // Hex 80 is 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(runs[4].color->g, 128 / 255.f, 1e-6f);
    EXPECT_EQ(runs[5].kind, Kind::LineBreak);
    EXPECT_EQ(runs[6].kind, Kind::Text);
    EXPECT_TRUE(runs[6].bold);
    EXPECT_FLOAT_EQ(runs[6].sizeScale, 1.5f);
    EXPECT_EQ(runs[6].text, "big");
}

TEST(RichText, SpriteAndColourSpellings) {
    struct Case {
        const char* text;
        const char* sprite;
    };
    for (Case c : {Case{"<sprite name=\"gold\">", "gold"}, Case{"<sprite name=gem>", "gem"}, Case{"<sprite=\"star\">", "star"},
                   Case{"<SPRITE NAME='heart'>", "heart"}}) {
        auto runs = ParseRichText(c.text);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].kind, Kind::Sprite) << c.text;
        EXPECT_EQ(runs[0].text, c.sprite) << c.text;
    }
    EXPECT_EQ(ParseColor("red"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ParseColor("#00FF0080")->a, 128 / 255.f);
    EXPECT_FALSE(ParseColor("#12"));
    EXPECT_FALSE(ParseColor("reddish"));
}

TEST(RichText, UnknownOrBrokenTagsStayAsText) {
    // Unknown tag, unknown colour, a close without an open, a negative size and a nameless sprite
    // must all come through unchanged.
    for (const char* text : {"a < b", "<blink>x", "<color=nope>x", "x</color>", "<size=-3>x", "<sprite>"}) {
        EXPECT_EQ(PlainText(text), text) << text;
    }
}

TEST(RichText, LiteralModeTreatsEverythingAsCharacters) {
    auto runs = ParseRichText("<color=red>Zoë</color> <sprite name=\"x\">", true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, Kind::Text);
    EXPECT_EQ(runs[0].text, "<color=red>Zoë</color> <sprite name=\"x\">");
    EXPECT_FALSE(runs[0].color);
    // A newline still breaks the line in literal mode, while <br> stays as four characters.
    auto lines = ParseRichText("a\nb<br>", true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].kind, Kind::LineBreak);
    EXPECT_EQ(lines[2].text, "b<br>");
}
