#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Where each letter's pen stands, from the font's own advances and kerning.
std::vector<float> ExpectedPens(FontLibrary& fonts, std::string_view text, int px) {
    std::vector<float> pens;
    float pen = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = utf8::Next(text, pos);
        if (previous) pen += fonts.Kerning(previous, cp, px, false);
        pens.push_back(pen);
        pen += fonts.GetGlyph(cp, px, false).advance;
        previous = cp;
    }
    return pens;
}

}  // namespace

TEST_F(UiFixture, KerningMovesTheSecondLetterNotTheThird) {
    const int px = 48;
    TextSettings settings;
    settings.fontSize = px;  // one unit per pixel
    for (std::string word : {"To", "Yo", "AV", "Tobbin", "You"}) {
        SCOPED_TRACE(word);
        FontLibrary& fonts = ui.Fonts();
        std::vector<float> pens = ExpectedPens(fonts, word, px);
        TextBlock block = LayoutText({TextRun::Plain(word)}, settings, ui.Context());
        ASSERT_EQ(block.quads.size(), pens.size());
        std::size_t pos = 0;
        for (std::size_t i = 0; i < pens.size(); ++i) {
            char32_t cp = utf8::Next(word, pos);
            const Glyph& glyph = fonts.GetGlyph(cp, px, false);
            EXPECT_NEAR(block.quads[i].min.x, pens[i] + glyph.offset.x, 0.01f) << "letter " << i;
        }
    }
    // The pairs the complaint named really are kerned in our font, so the check above bites.
    EXPECT_LT(ui.Fonts().Kerning('T', 'o', px, false), -0.5f);
    EXPECT_LT(ui.Fonts().Kerning('A', 'V', px, false), -0.5f);
}

namespace {

// The ink of a glyph in the atlas, column by column: whether any pixel of the column is inked.
std::vector<bool> InkColumns(const FontLibrary& fonts, const Glyph& glyph) {
    const UiImage& atlas = fonts.Atlas();
    const int x0 = static_cast<int>(std::lround(glyph.uvMin.x * atlas.width));
    const int y0 = static_cast<int>(std::lround(glyph.uvMin.y * atlas.height));
    std::vector<bool> columns(static_cast<std::size_t>(glyph.size.x), false);
    for (int x = 0; x < static_cast<int>(glyph.size.x); ++x)
        for (int y = 0; y < static_cast<int>(glyph.size.y); ++y)
            if (atlas.pixels[(static_cast<std::size_t>(y0 + y) * atlas.width + x0 + x) * 4 + 3] > 40) columns[x] = true;
    return columns;
}

// The widest stretch of empty columns strictly inside the ink: [first, last) of the gap.
std::pair<int, int> WidestGap(const std::vector<bool>& columns) {
    std::pair<int, int> best{0, 0};
    for (int x = 0; x < static_cast<int>(columns.size());) {
        if (columns[x]) {
            ++x;
            continue;
        }
        int end = x;
        while (end < static_cast<int>(columns.size()) && !columns[end]) ++end;
        if (x > 0 && end < static_cast<int>(columns.size()) && end - x > best.second - best.first) best = {x, end};
        x = end;
    }
    return best;
}

const std::string kBeh = "\u0628";  // an Arabic letter whose joined forms are far narrower than its own

}  // namespace

TEST_F(UiFixture, ArabicLettersJoinAndReadFromTheRight) {
    const int px = 48;
    FontLibrary& fonts = ui.Fonts();
    const float alone = fonts.GetGlyph(U'\u0628', px, false).advance;

    // Joined, three letters take far less room than three letters standing apart.
    const Glyph& joined = fonts.ShapedRun(kBeh + kBeh + kBeh, "Arab", px, false);
    EXPECT_LT(joined.advance, 3 * alone * 0.8f);
    EXPECT_GT(joined.size.x, alone * 0.5f);

    // "one three": the single letter is read first, so it stands at the right, and the
    // three-letter word on the left. Left to right it would be the other way round.
    const Glyph& phrase = fonts.ShapedRun(kBeh + " " + kBeh + kBeh + kBeh, "Arab", px, false);
    auto [gapBegin, gapEnd] = WidestGap(InkColumns(fonts, phrase));
    ASSERT_GT(gapEnd - gapBegin, 2) << "the space between the words shows";
    const float left = static_cast<float>(gapBegin), right = phrase.size.x - static_cast<float>(gapEnd);
    EXPECT_GT(left, right * 1.3f) << "left " << left << ", right " << right;
}

TEST_F(UiFixture, ARightToLeftRunIsLaidOutAsOneShapedPiece) {
    TextSettings settings;
    settings.fontSize = 32;
    FontLibrary& fonts = ui.Fonts();
    const std::string arabic = kBeh + kBeh + " " + kBeh;
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
    struct Case {
        std::string text;
        std::size_t quads;
    } cases[] = {
        {arabic, 1},
        {"Tara " + arabic + "!", 6},  // T a r a, the run, !
        {hebrew, 1},
        {arabic + " " + hebrew, 2},   // two scripts, two runs
        // A sun typed with its emoji selector, and a joiner: the marks draw nothing, not a box.
        {"\u2600\uFE0F Tara\u200D", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBlock block = LayoutText({TextRun::Plain(c.text)}, settings, ui.Context());
        EXPECT_EQ(block.quads.size(), c.quads);
        EXPECT_GT(block.size.x, 0);
    }
    // The run takes the room the shaper gave it.
    TextBlock alone = LayoutText({TextRun::Plain(arabic)}, settings, ui.Context());
    EXPECT_NEAR(alone.size.x, fonts.ShapedRun(arabic, "Arab", 32, false).advance, 0.01f);
}

TEST_F(UiFixture, LettersTheMainFontLacksComeFromTheFallback) {
    const int px = 40;
    FontLibrary& fonts = ui.Fonts();
    ASSERT_TRUE(fonts.HasFallback()) << "the fallback face is installed by scripts/install-deps.sh";
    const FontMetrics m = fonts.Metrics(px, false);
    for (char32_t cp : {U'\U0001F42A', U'\U0001F335', U'\U0001F31E'}) {  // a camel, a cactus, a smiling sun
        SCOPED_TRACE(static_cast<int>(cp));
        EXPECT_FALSE(fonts.InMainFace(cp));
        EXPECT_TRUE(fonts.InFallback(cp));
        const Glyph& glyph = fonts.GetGlyph(cp, px, false);
        EXPECT_GT(glyph.size.x, px * 0.4f);
        // Drawn on the text's baseline, within the main face's line.
        EXPECT_GT(glyph.offset.y, -m.ascent - 2);
        EXPECT_LT(glyph.offset.y + glyph.size.y, m.descent + 2);
    }
    // Letters of our own face are kept as they are.
    EXPECT_TRUE(fonts.InMainFace(U'T'));
}

TEST(FontLibraryTest, AMissingFallbackIsToldAndTheTextStillDraws) {
    FontLibrary fonts(FontLibrary::kRegularPath, FontLibrary::kBoldPath, "/nonexistent/fallback.ttf");
    EXPECT_FALSE(fonts.HasFallback());
    std::string said;
    Log::ForEachRecent([](const char* text, int length, void* out) { *static_cast<std::string*>(out) += std::string(text, length) + "\n"; },
                       &said);
    EXPECT_NE(said.find("/nonexistent/fallback.ttf"), std::string::npos) << said;
    // A camel in a name draws as the main face's box rather than nothing.
    EXPECT_GT(fonts.GetGlyph(U'\U0001F42A', 32, false).size.x, 0);
    EXPECT_GT(fonts.GetGlyph(U'T', 32, false).size.x, 0);
}
