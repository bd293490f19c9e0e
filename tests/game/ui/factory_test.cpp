#include "game/ui/canvas_menu_ui.h"
#include "game/ui/notifications.h"
#include "game/ui/tooltip_ui.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

using quorrin::UiFactory;

namespace {

// A boss banner of a later subsystem, as far as the factory sees it.
class BannerStandIn : public engine::Component, public quorrin::UiArgument<const std::string> {
public:
    // Keeps the argument so that a test can tell that the factory handed it to the new screen.
    void Receive(const std::string& name) override { shown = name; }
    std::string shown;
};

}  // namespace

class FactoryTest : public testing_support::InterfaceTest {
protected:
    // The set of names registered here matters: ScreensWithoutATemplateAreNotOpened relies on the
    // wizard shop, architect, cactus god and progress board having no template.
    void SetUp() override {
        InterfaceTest::SetUp();
        for (const char* screen : {"JobBoardUi", "InventoryUi", "QuestScreenUi", "ShopUi", "TimeShrineUi"})
            RegisterStandIn(screen);
        // Built by hand because this screen takes an argument, so its object needs a component
        // that can receive one.
        h.scene.Templates().Register("MiniBossUi", [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
            auto& object = scene.CreateObject("MiniBossUi", parent);
            auto& root = quorrin::UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("MiniBossUi");
            object.AddComponent<quorrin::UiElement>(root, "MiniBossUi");
            object.AddComponent<BannerStandIn>();
            return object;
        });
    }
    void OpenSettings() {
        UiFactory::SettingsMenu();
        h.Frame();
        ASSERT_TRUE(quorrin::CanvasMenuUi::AnyOpen());
    }
};

TEST_F(FactoryTest, MenuGuardRefusesScreensWhileAMenuIsOpen) {
    OpenSettings();
    struct Case {
        const char* screen;
        void (*open)();
    };
    const Case guarded[] = {{"JobBoardUi", &UiFactory::JobBoard},
                            {"InventoryUi", &UiFactory::Inventory},
                            {"QuestScreenUi", &UiFactory::Quests},
                            {"ShopUi", &UiFactory::CreateShop}};
    for (const auto& c : guarded) {
        c.open();
        h.Frame();
        EXPECT_FALSE(Live(c.screen)) << c.screen;
    }

    // The settings menu is still open here, so these five calls show which screens ignore the
    // guard.
    UiFactory::TimeShrine();
    UiFactory::MiniBoss("Cactus King");
    UiFactory::BlackScreen(1);
    UiFactory::CreateTemporaryText("Still here", 2);
    UiFactory::CreateTooltip("A hint", {400, 300, 0});
    h.Frame();
    for (const char* screen : {"TimeShrineUi", "MiniBossUi", "BlackScreen", "TemporaryTextUi", "TooltipUi"})
        EXPECT_TRUE(Live(screen)) << screen << " has no menu guard";
    EXPECT_EQ(h.scene.FindComponent<BannerStandIn>()->shown, "Cactus King");
}

TEST_F(FactoryTest, ScreensOpenOnceAndAgainAfterTheyAreGone) {
    UiFactory::JobBoard();
    UiFactory::TimeShrine();
    UiFactory::TimeShrine();
    h.Frame();
    EXPECT_EQ(Count(quorrin::LiveScreenNames(), "TimeShrineUi"), 1);
    EXPECT_TRUE(Live("JobBoardUi"));

    // No frame runs between destroying the screen and asking for it again, so the old one must
    // stop counting at once or the new request would be dropped.
    quorrin::UiElement::DestroyScreen(*h.scene.FindObject("TimeShrineUi"));
    UiFactory::TimeShrine();
    h.Frame();
    EXPECT_EQ(Count(quorrin::LiveScreenNames(), "TimeShrineUi"), 1) << "a destroyed screen no longer counts";
}

TEST_F(FactoryTest, ScreensWithoutATemplateAreNotOpened) {
    UiFactory::CreateWizardShop();
    UiFactory::CreateArchitect();
    UiFactory::CreateCactusGod();
    UiFactory::ProgressBoard();
    h.Frame();
    for (const char* screen : {"WizardShopUi", "ArchitectUi", "CactusGodUi", "ProgressBoardUi"}) EXPECT_FALSE(Live(screen));
}

// The first tooltip wins, the reverse of temporary texts, where the newest replaces the one
// before.
TEST_F(FactoryTest, SecondTooltipIsDroppedEvenWithAnotherText) {
    h.scene.GetInput().PointerPress({400, 300});
    UiFactory::CreateTooltip("First hint", {400, 300, 0});
    UiFactory::CreateTooltip("Second hint", {500, 300, 0});
    h.Frame();
    h.RealSeconds(0.3);
    EXPECT_TRUE(Visible("First hint"));
    EXPECT_FALSE(Visible("Second hint"));
    EXPECT_EQ(Count(quorrin::LiveScreenNames(), "TooltipUi"), 1);
}

TEST_F(FactoryTest, TemporaryTextReplacesTheLastAndFadesOnItsTimeline) {
    UiFactory::CreateTemporaryText("Old news", 4);
    h.Frame();
    UiFactory::CreateTemporaryText("Fresh news", 4);
    EXPECT_FALSE(Visible("Old news")) << "replaced at once";
    EXPECT_EQ(Count(quorrin::LiveScreenNames(), "TemporaryTextUi"), 1);

    h.Frame();
    auto* message = h.scene.FindObject("TemporaryTextUi")->GetComponent<quorrin::TemporaryTextUi>();
    auto alpha = [&] { return message->fadeGroup->alpha; };
    EXPECT_LT(alpha(), 0.05f);
    // For a text of length 4 the checks fall at about 1.05, 1.95, 3.05 and 4.05 seconds: fully
    // shown, still shown, faded out, gone. The message pointer must not be used after the last
    // wait, because its screen has been destroyed by then.
    h.GameSeconds(1.05);
    EXPECT_GT(alpha(), 0.98f);
    h.GameSeconds(0.9);
    EXPECT_GT(alpha(), 0.98f);
    h.GameSeconds(1.1);
    EXPECT_LT(alpha(), 0.02f);
    h.GameSeconds(1.0);
    EXPECT_FALSE(Live("TemporaryTextUi"));
}

TEST_F(FactoryTest, ATooltipShowsItsWholeTextInsideTheWindowWhereverItIsPressed) {
    const std::string hint = "A bright bloom from the desert cacti. The cactus god turns them into gold.";
    const glm::vec2 canvas = ui->CanvasSize();
    // One point in the middle and four near the edges or a corner, where a bubble placed without
    // regard to the window would stick out.
    const glm::vec2 points[] = {{640, 360}, {20, 300}, {canvas.x - 10, 300}, {640, canvas.y - 10}, {30, canvas.y - 5}};
    for (glm::vec2 at : points) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        // The pointer works in screen coordinates and the tooltip in canvas coordinates, so only
        // the pointer's position is converted.
        h.scene.GetInput().PointerPress(ui->CanvasToScreen(at));
        UiFactory::CreateTooltip(hint, {at.x, at.y, 0});
        h.Frame();
        h.RealSeconds(0.3);
        auto* tooltip = h.scene.FindComponent<quorrin::TooltipUi>();
        ASSERT_TRUE(tooltip);
        glm::vec2 boxMin, boxMax, textMin, textMax;
        tooltip->box->CanvasBounds(boxMin, boxMax);
        tooltip->info->CanvasBounds(textMin, textMax);
        // Measures the room the text needs independently of how it was drawn. Text shrunk to fit
        // would have bounds smaller than this size; the 0.5 below allows for rounding.
        const glm::vec2 text = tooltip->info->Layout(ui->Context(), 380).size;
        EXPECT_GE(boxMax.x - boxMin.x, text.x) << "the bubble is as wide as its text";
        EXPECT_GE(boxMax.y - boxMin.y, text.y);
        EXPECT_GE(textMax.x - textMin.x + 0.5f, text.x) << "and the text is drawn at full size";
        EXPECT_GE(boxMin.x, 0);
        EXPECT_GE(boxMin.y, 0);
        EXPECT_LE(boxMax.x, canvas.x);
        EXPECT_LE(boxMax.y, canvas.y);
        // Releasing the pointer makes the tooltip go away. It must be gone before the next point,
        // since a second tooltip is dropped while one is live and the loop would then measure the
        // old bubble.
        h.scene.GetInput().PointerRelease(ui->CanvasToScreen(at));
        h.RealSeconds(0.5);
        ASSERT_FALSE(Live("TooltipUi"));
    }
}
