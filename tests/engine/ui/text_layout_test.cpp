#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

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
