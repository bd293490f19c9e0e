/*
 * Measures laid-out widgets against the canvas and captions against their buttons. The first test
 * resizes the window while the bottom menu and the settings panel exist and checks that both stay
 * whole; the second compares text widths with button widths. Sizes are in canvas units, not
 * pixels, so a smaller scale gives a larger canvas.
 */
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

// The interface fits the window: nothing is cut at the edges and no caption spills.
class FittingTest : public testing_support::InterfaceTest {
protected:
    // Whether a widget lies wholly on the canvas.
    bool OnCanvas(const engine::Widget& widget) {
        // The window size may have changed with no frame since, so the layout is brought up to
        // date before bounds are read.
        ui->UpdateLayout();
        glm::vec2 min, max;
        widget.CanvasBounds(min, max);
        const glm::vec2 canvas = ui->CanvasSize();
        return min.x >= -0.5f && min.y >= -0.5f && max.x <= canvas.x + 0.5f && max.y <= canvas.y + 0.5f;
    }
};

TEST_F(FittingTest, ANarrowWindowScalesByItsWidthSoTheMenusStayWhole) {
    quorrin::BottomMenuUi::Show();
    h.RealSeconds(1);
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.5);
    auto* settings = ui->Find("MenuViewerUi")->FindDescendant("Panel");
    ASSERT_TRUE(settings);
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(420, 720), glm::vec2(2560, 720), glm::vec2(1920, 1080)}) {
        ui->SetScreenSize(window);
        EXPECT_TRUE(OnCanvas(*quorrin::BottomMenuUi::Instance().rect)) << window.x << " x " << window.y;
        EXPECT_TRUE(OnCanvas(*settings)) << window.x << " x " << window.y;
    }
    ui->SetScreenSize({420, 720});
    // A height of 720 gives one pixel per unit at 1280 x 720, so a value below 0.5 here can come
    // only from the width of 420.
    EXPECT_LT(ui->PixelsPerUnit(), 0.5f) << "the narrow window scales by its width, not its height";
}

TEST_F(FittingTest, TheBottomMenuCaptionsStayInsideTheirButtons) {
    quorrin::BottomMenuUi::Show();
    h.RealSeconds(1);
    ui->UpdateLayout();
    const auto& menu = quorrin::BottomMenuUi::Instance();
    for (const auto* button : {menu.items.Get(), menu.jobs.Get(), menu.build.Get(), menu.settings.Get()}) {
        auto* caption = button->FindDescendant<engine::Label>("Caption");
        ASSERT_TRUE(caption);
        const float text = caption->TextSize(ui->Context()).x;
        // Takes 4 units off both sides. A button 120 wide leaves 112, so its caption may be at
        // most 112 wide and must be wider than 44.8.
        const float inside = button->Size().x - 2 * 4;  // within the rim
        EXPECT_LE(text, inside) << caption->Text();
        EXPECT_GT(text, inside * 0.4f) << caption->Text() << " stays readable";
    }
}
