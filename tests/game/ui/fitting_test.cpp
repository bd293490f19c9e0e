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
        ui->UpdateLayout();
        glm::vec2 min, max;
        widget.CanvasBounds(min, max);
        const glm::vec2 canvas = ui->CanvasSize();
        return min.x >= -0.5f && min.y >= -0.5f && max.x <= canvas.x + 0.5f && max.y <= canvas.y + 0.5f;
    }
};

TEST_F(FittingTest, ANarrowWindowScalesByItsWidthSoTheMenusStayWhole) {
    struct Case {
        glm::vec2 window;
        float pixelsPerUnit;
    };
    const Case cases[] = {{{1280, 720}, 1}, {{420, 720}, 420.f / 960.f}, {{2560, 720}, 1}, {{1920, 1080}, 1.5f}};
    quorrin::BottomMenuUi::Show();
    h.RealSeconds(1);
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.5);
    auto* settings = ui->Find("MenuViewerUi")->FindDescendant("Panel");
    ASSERT_TRUE(settings);
    for (const auto& c : cases) {
        ui->SetScreenSize(c.window);
        EXPECT_FLOAT_EQ(ui->PixelsPerUnit(), c.pixelsPerUnit) << c.window.x;
        EXPECT_TRUE(OnCanvas(*quorrin::BottomMenuUi::Instance().rect)) << c.window.x;
        EXPECT_TRUE(OnCanvas(*settings)) << c.window.x;
    }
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
        const float inside = button->Size().x - 2 * 4;  // within the rim
        EXPECT_LE(text, inside) << caption->Text();
        EXPECT_GT(text, inside * 0.4f) << caption->Text() << " stays readable";
    }
}
