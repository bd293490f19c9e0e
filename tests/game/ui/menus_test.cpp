/*
 * Exercises the menus together with what they hold while open: the registry of open panels, the
 * game's time scale, the bottom menu and the flags kept on disk. A window or menu takes these when
 * it opens and gives them back when it closes, so the tests read them on both sides of a close.
 * Waits are in real seconds because an open menu stops game time, and 0.6 s is enough for a slide
 * or a fade to finish.
 */
#include <glm/geometric.hpp>

#include "engine/core/desktop.h"
#include "engine/core/settings_file.h"
#include "engine/render/graphics_quality.h"
#include "game/core/save_manager.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/menu_viewer_ui.h"
#include "game/ui/tooltip_ui.h"
#include "game/ui/ui_factory.h"
#include "game/ui/window_ui.h"
#include "interface_fixture.h"

using quorrin::BottomMenuUi;
using quorrin::CanvasMenuUi;

namespace {

// A window that does nothing but count its refreshes, so a test can tell that its opening frame
// refreshed it exactly once.
class CountingWindow : public quorrin::WindowUi {
public:
    int refreshes = 0;

protected:
    void Refresh() override { ++refreshes; }
};

}  // namespace

class MenusTest : public testing_support::InterfaceTest {
protected:
    // The height grows as the menu comes in: shown is the hidden height plus MoveDistance.
    float MenuY() { return BottomMenuUi::Instance().rect->rect.anchoredPosition.y; }
    engine::FadeGroup& Panel(const std::string& name) { return ui->Root().Add<engine::FadeGroup>(name); }
};

TEST_F(MenusTest, RegistryCountsEveryOpeningByName) {
    int changes = 0;
    auto listener = CanvasMenuUi::Instance().onChange.Connect([&] { ++changes; });
    auto& a = Panel("Shop");
    auto& b = Panel("Shop");
    auto& never = Panel("Never");
    // Hiding a panel that was not shown opens nothing, yet it is still told to listeners: this
    // hide, two shows and two hides make the five changes counted at the end.
    CanvasMenuUi::Hide(never, 0.2f);
    EXPECT_FALSE(CanvasMenuUi::AnyOpen());

    CanvasMenuUi::Show(a);
    CanvasMenuUi::Show(b);
    // Two panels that share a name are two entries, so hiding one of them leaves the other
    // registered.
    EXPECT_EQ(Count(quorrin::OpenMenuNames(), "Shop"), 2);
    EXPECT_TRUE(CanvasMenuUi::IsOpen(b));
    EXPECT_TRUE(a.blocksInput);
    CanvasMenuUi::Hide(a, 0.2f);
    EXPECT_TRUE(CanvasMenuUi::AnyOpen()) << "shown twice, hidden once";
    CanvasMenuUi::Hide(b, 0.2f);
    EXPECT_FALSE(CanvasMenuUi::IsInUi());
    EXPECT_FALSE(b.blocksInput);
    EXPECT_EQ(changes, 5);
}

// A closed or vanished panel must never stay registered: the player stands still while any is.
TEST_F(MenusTest, RegistryNeverKeepsAPanelThatIsClosedOrGone) {
    auto& board = Panel("Board");
    CanvasMenuUi::Show(board);
    CanvasMenuUi::Show(board);  // a second opening of the one panel that is already up
    EXPECT_EQ(quorrin::OpenMenuNames(), std::vector<std::string>{"Board"});
    CanvasMenuUi::Hide(board, 0);
    EXPECT_FALSE(CanvasMenuUi::AnyOpen()) << "one hide closes a panel, however often it was shown";
    EXPECT_FALSE(board.blocksInput);

    int changes = 0;
    auto listener = CanvasMenuUi::Instance().onChange.Connect([&] { ++changes; });
    auto& shop = Panel("Shop");
    CanvasMenuUi::Show(shop);
    shop.Destroy();  // goes away open, nobody hiding it
    // The panel is not hidden by anyone, so the registry has to notice the loss by itself, and it
    // has this one frame to do it.
    h.Frame();
    EXPECT_FALSE(CanvasMenuUi::AnyOpen());
    EXPECT_TRUE(quorrin::OpenMenuNames().empty());
    EXPECT_EQ(changes, 2) << "its leaving is told, so the player re-reads whether it may move";
}

TEST_F(MenusTest, BottomMenuSlidesByItsRules) {
    // The title screen hid it at once.
    EXPECT_TRUE(BottomMenuUi::IsHidden());
    // The resting height of the hidden menu is measured and not assumed; the later heights are
    // compared with it.
    const float hidden = MenuY();
    BottomMenuUi::Hide(false);
    EXPECT_FLOAT_EQ(MenuY(), hidden) << "hiding a hidden menu does nothing";

    h.scene.Time().game.timeScale = 0;  // the slides play while game time stands still
    BottomMenuUi::Show();
    // Part of the way through the slide, so the next hide has an unfinished show to deal with.
    h.RealSeconds(0.25);
    EXPECT_GT(MenuY(), hidden);
    BottomMenuUi::Hide(true);  // finishes the show first, then hides at once
    EXPECT_FLOAT_EQ(MenuY(), hidden);
    BottomMenuUi::Show();
    h.RealSeconds(0.6);
    EXPECT_NEAR(MenuY(), hidden + BottomMenuUi::MoveDistance, 0.01f);
    // Were the distance added again, the menu would end at twice MoveDistance above its hidden
    // height.
    BottomMenuUi::Show();
    h.RealSeconds(0.6);
    EXPECT_NEAR(MenuY(), hidden + BottomMenuUi::MoveDistance, 0.01f) << "showing a shown menu does nothing";
}

TEST_F(MenusTest, WindowHoldsTimeAndTheBottomMenuWhileOpen) {
    BottomMenuUi::Show();
    // The menu is brought in first; otherwise its being hidden below would say nothing about the
    // window.
    h.RealSeconds(0.6);
    auto& object = h.scene.CreateObject("Window");
    auto& group = ui->Root().Add<engine::FadeGroup>("QuestWindow");
    auto& window = object.AddComponent<CountingWindow>();
    // The panel is set before the first frame, since that frame opens the window: it refreshes,
    // stops time and registers the panel.
    window.canvas = &group;
    h.Frame();
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(BottomMenuUi::IsHidden());
    EXPECT_TRUE(Has(quorrin::OpenMenuNames(), "QuestWindow"));

    window.Close();
    // A second close has to change nothing. Time and the bottom menu are given back once, and the
    // panel is already out of the registry.
    window.Close();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(BottomMenuUi::IsHidden());
    EXPECT_FALSE(CanvasMenuUi::AnyOpen());
    // Time and the menu come back at the close itself, while the object is given real time to go
    // away.
    h.RealSeconds(0.6);
    EXPECT_EQ(h.scene.FindObject("Window"), nullptr);

    // Closed in the frame it was made: its first frame must not stop time after all.
    auto& early = h.scene.CreateObject("Early").AddComponent<CountingWindow>();
    early.canvas = &ui->Root().Add<engine::FadeGroup>("EarlyWindow");
    early.Close();
    h.Frame();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(BottomMenuUi::IsHidden());
    EXPECT_FALSE(Has(quorrin::OpenMenuNames(), "EarlyWindow"));
}

TEST_F(MenusTest, SettingsMenuStopsTimeAndTheMusicToggleSavesItsFlag) {
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.6);
    EXPECT_EQ(TimeScale(), 0);
    ASSERT_TRUE(Visible("Mute Music"));

    // The caption names what a press will do, not the present state, so it turns over with each
    // press.
    Click("Mute Music");
    EXPECT_TRUE(Visible("Unmute Music"));
    EXPECT_FLOAT_EQ(audio->GroupVolume("music"), engine::AudioSystem::kSilentDb);
    EXPECT_TRUE(quorrin::GameManager::SaveData().muteMusic);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));

    Click("Unmute Music");
    EXPECT_TRUE(Visible("Mute Music"));
    EXPECT_FLOAT_EQ(audio->GroupVolume("music"), 0);
    // Changed in memory only. The file still holds false from the unmute, so reading false after
    // the load shows that the value came from the file.
    quorrin::GameManager::SaveData().muteMusic = true;
    quorrin::SaveManager::LoadGlobal();
    EXPECT_FALSE(quorrin::GameManager::SaveData().muteMusic) << "the file holds the last flag";

    Click("Close");
    EXPECT_EQ(TimeScale(), 1);
    h.RealSeconds(0.6);
    EXPECT_FALSE(Live("MenuViewerUi"));
}

TEST_F(MenusTest, SavedMuteFlagMutesTheMusicWhenTheMenuOpens) {
    // Set before the menu exists, so both the caption and the volume have to be taken from the
    // flag as the menu opens and not from a press.
    quorrin::GameManager::SaveData().muteMusic = true;
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.6);
    EXPECT_TRUE(Visible("Unmute Music"));
    EXPECT_FLOAT_EQ(audio->GroupVolume("music"), engine::AudioSystem::kSilentDb);
}

TEST_F(MenusTest, GraphicsButtonStepsThroughTheQualitiesAndKeepsTheChoice) {
    using engine::GraphicsQuality;
    // The choice is static and outlives a test, so it is put back to none here and again at the
    // end.
    GraphicsQuality::Choose(std::nullopt);
    const auto settings = folder / "settings.json";
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.6);
    ASSERT_TRUE(Visible("Graphics"));
    ASSERT_TRUE(Visible("Automatic"));

    // One press leads to one row. The fourth comes round to Automatic, which is where the button
    // started.
    const struct {
        const char* caption;
        std::optional<GraphicsQuality::Level> level;
        const char* saved;  // empty: no choice in the file
    } steps[] = {{"Low", GraphicsQuality::Level::Low, "low"},
                 {"Medium", GraphicsQuality::Level::Medium, "medium"},
                 {"High", GraphicsQuality::Level::High, "high"},
                 {"Automatic", std::nullopt, ""}};
    std::string shown = "Automatic";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        // The button is found by its present caption, so each press uses the caption left by the
        // step before: "Automatic" is pressed to reach "Low", then "Low" to reach "Medium".
        Click(shown);
        shown = step.caption;
        EXPECT_TRUE(Visible(step.caption));
        EXPECT_EQ(GraphicsQuality::Chosen(), step.level) << "applied at once";
        EXPECT_EQ(engine::SettingsFile(settings).Text("quality", ""), step.saved);
    }
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a setting is not progress: the save is left alone";

    // At launch the file's word is the choice; a word the game does not know is none.
    for (const auto& [word, level] : std::vector<std::pair<std::string, std::optional<GraphicsQuality::Level>>>{
             {"low", GraphicsQuality::Level::Low}, {"ultra", std::nullopt}, {"", std::nullopt}}) {
        engine::SettingsFile file(settings);
        file.SetText("quality", word);
        file.Save();
        // Starting from High tells "no choice" apart from "nothing done": for "ultra" the result
        // must go from High to none, and a call that ignored the word would leave High.
        GraphicsQuality::Choose(GraphicsQuality::Level::High);
        quorrin::QualityChoiceUi::ApplySaved();
        EXPECT_EQ(GraphicsQuality::Chosen(), level) << word;
    }
    GraphicsQuality::Choose(std::nullopt);
}

TEST_F(MenusTest, WebButtonOpensTheAddressWithAnArgumentList) {
    std::vector<std::vector<std::string>> launched;
    // Records the arguments in place of starting a program, so the test opens no browser.
    engine::Desktop::SetLauncher([&](const std::vector<std::string>& argv) -> std::optional<std::string> {
        launched.push_back(argv);
        return std::string();
    });
    quorrin::UiFactory::SettingsMenu();
    h.RealSeconds(0.6);
    Click("Visit Our Website");
    // Put back before the assertions, because a failing ASSERT leaves the test at once and the
    // launcher would stay replaced for later tests.
    engine::Desktop::ResetLauncher();
    ASSERT_EQ(launched.size(), 1u);
    // The address stands whole as the last argument, not as a piece of a longer command text.
    EXPECT_EQ(launched[0].back(), "https://quorrin.games/");
}

TEST_F(MenusTest, TooltipStaysOnANarrowScreenAndClosesOnRelease) {
    ui->SetScreenSize({480, 720});
    // Ten pixels from the right edge of a 480 pixel screen: a box centred on the pointer would run
    // off it, so the box has to move aside while the arrow stays.
    const glm::vec2 press{470, 400};
    // The pointer stays down while the tooltip is read, since letting go is what closes it.
    h.scene.GetInput().PointerPress(press);
    h.Frame();
    const glm::vec2 at = ui->ScreenToCanvas(press);
    quorrin::UiFactory::CreateTooltip("A long hint about cactus flowers and where they grow", {at.x, at.y, 0});
    h.RealSeconds(0.3);
    auto* tooltip = h.scene.FindComponent<quorrin::TooltipUi>();
    ASSERT_NE(tooltip, nullptr);
    // Bounds come from the last layout, so it is brought up to date before they are read.
    ui->UpdateLayout();
    glm::vec2 min, max;
    tooltip->box->CanvasBounds(min, max);
    // Half a unit of slack for rounding at the edges.
    EXPECT_GE(min.x, -0.5f);
    EXPECT_LE(max.x, ui->CanvasSize().x + 0.5f);
    EXPECT_LT(std::abs(tooltip->tip->CanvasPosition().x - at.x), 20.f) << "the arrow sits under the pointer";

    h.scene.GetInput().PointerRelease(press);
    h.RealSeconds(0.25);
    EXPECT_FALSE(Live("TooltipUi"));
}
