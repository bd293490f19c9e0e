/*
 * Covers the interface scale from the bare rule up to whole screens. A table checks the rule that
 * turns window size, pixel density and the player's percentage into pixels per unit; the fixture
 * tests then read and write the percentage in the settings file, step it with the button in the
 * menu, and look for buttons outside the canvas. The percentage is remembered between reads, so a
 * test that rewrites the file by hand must make the class forget it first.
 */
#include <fstream>

#include "engine/core/settings_file.h"
#include "engine/ui/button.h"
#include "game/ui/interface_scale.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

using quorrin::InterfaceScale;

TEST(InterfaceScaleRule, GrowsWithLargeWindowsAndDenseScreensAndAlwaysFits) {
    struct Case {
        glm::vec2 window;
        float density;
        int percent;
        float pixelsPerUnit;
    } cases[] = {
        {{1280, 720}, 1, 100, 1.f},     // one unit one pixel
        {{1920, 1080}, 1, 100, 1.f},
        {{2560, 1440}, 1, 100, 1.3333f},
        {{3840, 2160}, 1, 100, 2.f},    // a 4K window reads like a 1080p one
        {{1080, 1920}, 1, 100, 1.f},    // tall: the narrow side decides
        {{3840, 2160}, 1, 75, 1.5f},
        {{3840, 2160}, 1, 150, 3.f},
        {{1280, 720}, 1, 150, 1.2f},    // 150 % would not fit: as large as fits
        {{1280, 720}, 1, 75, 0.75f},
        {{1280, 720}, 2, 100, 1.2f},    // a dense screen asks for more than fits
        {{2560, 1440}, 2, 100, 2.f},
        {{800, 600}, 1, 100, 0.78125f}, // smaller than the design: shrunk to fit
    };
    // The rows agree with this reading: take the larger of 1, the density and the narrow side over
    // 1080, multiply by the percentage, then cap it so that at least 1024 x 600 units fit. For
    // 1280 x 720 at 150 % that is 1.5, capped by 720 / 600 to 1.2. For 800 x 600 the cap is 800 /
    // 1024 = 0.78125.
    for (const Case& c : cases) {
        float ppu = InterfaceScale::PixelsPerUnit(c.window, c.density, c.percent);
        EXPECT_NEAR(ppu, c.pixelsPerUnit, 1e-3f) << c.window.x << "x" << c.window.y << " at " << c.percent << " %";
        glm::vec2 canvas = c.window / ppu;
        // The canvas is the window in units: 1280 x 720 at 1.2 is about 1066.7 x 600, which just
        // meets the least height. The 0.01 allows for float rounding.
        EXPECT_GE(canvas.x, InterfaceScale::kLeastCanvas.x - 0.01f);
        EXPECT_GE(canvas.y, InterfaceScale::kLeastCanvas.y - 0.01f);
    }
}

class InterfaceScaleTest : public testing_support::InterfaceTest {
protected:
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the next read.
        std::ofstream(folder / "settings.json") << text;
        // Without this, Percent would go on giving the remembered value and the new file would go
        // unread.
        InterfaceScale::Forget();
    }
    // Every button of the open screens lies inside the canvas.
    void ExpectButtonsOnScreen(const std::string& where) {
        // Callers run frames after changing the window or opening a screen, so the bounds belong
        // to the present layout.
        glm::vec2 canvas = ui->CanvasSize();
        for (engine::Widget* b : ui->FocusOrder()) {
            glm::vec2 lo, hi;
            b->CanvasBounds(lo, hi);
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= canvas.x && hi.y <= canvas.y)
                << where << ": " << b->Name() << " at " << lo.x << "," << lo.y << " .. " << hi.x << "," << hi.y;
        }
    }
};

TEST_F(InterfaceScaleTest, ChoiceComesFromTheSettingsFileAndDamagedValuesGiveTheDefault) {
    WriteSettings(R"({"interfaceScale": 125, "musicVolume": 3})");
    EXPECT_EQ(InterfaceScale::Percent(), 125);
    // In turn too large, the wrong type, broken JSON and a fraction. A number out of range is not
    // cut to the nearest limit: 400 gives 100, not 150.
    for (const char* text : {R"({"interfaceScale": 400})", R"({"interfaceScale": "big"})", "{not json", R"({"interfaceScale": 12.5})"}) {
        WriteSettings(text);
        EXPECT_EQ(InterfaceScale::Percent(), 100) << text;
    }
    WriteSettings(R"({"interfaceScale": 123})");
    // The steps are 5 apart, so 123 goes to the nearest one, 125.
    EXPECT_EQ(InterfaceScale::Percent(), 125) << "kept to the steps";

    WriteSettings(R"({"musicVolume": 3})");
    // A choice made in code is cut to the range, unlike one read from the file: 1000 becomes 150,
    // and that is what gets saved.
    InterfaceScale::Choose(1000);
    EXPECT_EQ(InterfaceScale::Percent(), InterfaceScale::Largest);
    auto file = engine::SettingsFile::InDataFolder("settings.json");
    EXPECT_EQ(file.Integer("interfaceScale", 0, 0, 1000), 150);
    EXPECT_EQ(file.Integer("musicVolume", 0, 0, 10), 3) << "the other settings stay";
}

TEST_F(InterfaceScaleTest, TheSizeRowChangesTheScaleAtOnce) {
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.6);
    ASSERT_FLOAT_EQ(ui->PixelsPerUnit(), 1.f);
    // The caption is the minus sign U+2212, which a plain hyphen would not match.
    Click("\u2212");
    h.Frame();
    EXPECT_EQ(InterfaceScale::Percent(), 95);
    EXPECT_FLOAT_EQ(ui->PixelsPerUnit(), 0.95f);
    EXPECT_TRUE(Visible("95 %"));
    EXPECT_EQ(engine::SettingsFile::InDataFolder("settings.json").Integer("interfaceScale", 0, 0, 1000), 95);
}

TEST_F(InterfaceScaleTest, EveryScreenFitsEveryWindowAtEveryScale) {
    for (int percent : {75, 100, 150}) {
        InterfaceScale::Choose(percent);
        for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(3840, 2160), glm::vec2(1080, 1920)}) {
            ui->SetScreenSize(window);
            h.Frame();
            // Names the failing combination, such as "1080x1920 at 150 %, title".
            std::string where = std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)) +
                                " at " + std::to_string(percent) + " %";
            ExpectButtonsOnScreen(where + ", title");
            quorrin::UiFactory::SettingsMenu();
            h.RealSeconds(0.6);
            ExpectButtonsOnScreen(where + ", settings");
            quorrin::UiFactory::Controls();
            h.RealSeconds(0.6);
            ExpectButtonsOnScreen(where + ", controls");
            // The first press closes the controls, the second the settings menu below. The assert
            // after the wait makes sure that the next window starts from the title again.
            h.PressKey(engine::Key::Escape);
            h.PressKey(engine::Key::Escape);
            h.RealSeconds(0.6);
            ASSERT_FALSE(Live("MenuViewerUi")) << where;
        }
    }
}
