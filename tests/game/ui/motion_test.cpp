/*
 * Exercises the small moving parts of the interface: the button that shrinks when pressed, the
 * jiggle, the fade to black, the frame rate label and the spinners. Each test builds what it needs
 * and then steps the clock by hand. Which clock matters: fades to black are stepped in game
 * seconds, while the jiggle and the always-turning spinner are stepped in real ones.
 */
#include "game/ui/motion.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

class MotionTest : public testing_support::InterfaceTest {};

TEST_F(MotionTest, ReactiveButtonShrinksAboutItsCentreAndReturnsToTheSameSpot) {
    auto& button = ui->Root().Add<engine::Button>("Shrinker");
    button.SetAnchor({0, 0});
    // A corner pivot makes the test strict. The centre is 100 units right of it, so shrinking to
    // 0.9 about the corner would move the centre by 10 units in x.
    button.rect.pivot = {0, 0};
    button.SetSize({200, 80});
    button.rect.anchoredPosition = {300, 300};
    h.scene.CreateObject("Reactive").AddComponent<quorrin::GameUi::ReactiveButton>(button);
    h.Frame();
    ui->UpdateLayout();
    glm::vec2 min0, max0;
    button.CanvasBounds(min0, max0);
    const glm::vec2 at = ui->ScreenCenter(button);

    h.scene.GetInput().PointerPress(at);
    h.Frame();
    // The pivot moves to the middle only while the button is held. Release must restore both pivot
    // and position, or the button would creep with each press.
    EXPECT_EQ(button.rect.pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(button.rect.scale.x, 0.9f);
    glm::vec2 min1, max1;
    button.CanvasBounds(min1, max1);
    EXPECT_NEAR((min1.x + max1.x) / 2, (min0.x + max0.x) / 2, 0.01f) << "shrinks towards its centre";

    h.scene.GetInput().PointerRelease(at);
    h.Frame();
    EXPECT_EQ(button.rect.pivot, glm::vec2(0, 0));
    EXPECT_EQ(button.rect.anchoredPosition, glm::vec2(300, 300));
    EXPECT_FLOAT_EQ(button.rect.scale.x, 1);
    EXPECT_EQ(ui->Selected(), nullptr);
}

TEST_F(MotionTest, JiggleIgnoresPressesWhileItRuns) {
    auto& badge = ui->Root().Add<engine::Image>("Badge");
    auto& jiggle = h.scene.CreateObject("Jiggle").AddComponent<quorrin::JiggleOnClick>(badge, false);
    h.Frame();
    jiggle.Spin();
    h.RealSeconds(0.1);
    // Comes 0.1 seconds into the first jiggle, when the badge may be tilted. Starting anew from
    // there could leave it off upright at the end.
    jiggle.Spin();
    h.Frame();
    EXPECT_TRUE(jiggle.IsSpinning());
    h.RealSeconds(0.6);
    EXPECT_FALSE(jiggle.IsSpinning());
    EXPECT_NEAR(badge.rect.rotation, 0, 0.01f) << "one jiggle, back upright";
}

TEST_F(MotionTest, BlackScreenIsFullyBlackHalfWayAndGoneAtFourFifths) {
    quorrin::UiFactory::BlackScreen(2);
    h.Frame();
    auto* black = h.scene.FindComponent<quorrin::BlackScreen>();
    ASSERT_NE(black, nullptr);
    h.GameSeconds(1.0);
    EXPECT_GT(black->canvasGroup->alpha, 0.97f);
    h.GameSeconds(0.55);
    EXPECT_TRUE(Live("BlackScreen"));
    // At about 1.55 seconds 0.45 fits an even fade from 1 at 1.0 seconds to 0 at 2.0. The screen
    // is removed at 1.6, four fifths of 2, so before such a fade is through.
    EXPECT_NEAR(black->canvasGroup->alpha, 0.45f, 0.05f);
    h.GameSeconds(0.1);
    EXPECT_FALSE(Live("BlackScreen"));
}

TEST_F(MotionTest, FrameRateReadOut) {
    auto& label = ui->Root().Add<engine::Label>("Fps");
    h.scene.CreateObject("Fps").AddComponent<quorrin::FpsCounterUi>(label);
    // The label follows the length of the last frame: 1 / 0.02 is 50, and the next frame of 1 / 60
    // changes it at once.
    h.Frame(0.02f);
    EXPECT_EQ(label.Text(), "50 FPS");
    h.Frame(1.f / 60);
    EXPECT_EQ(label.Text(), "60 FPS");
}

TEST_F(MotionTest, SpinnersFollowTheirClocks) {
    auto& a = ui->Root().Add<engine::Image>("A");
    auto& b = ui->Root().Add<engine::Image>("B");
    auto& object = h.scene.CreateObject("Spinners");
    object.AddComponent<quorrin::RectSpinner>(a);
    object.AddComponent<quorrin::RectSpinnerAlways>(b, 30);
    h.scene.Time().game.timeScale = 0;
    h.RealSeconds(1);
    EXPECT_FLOAT_EQ(a.rect.rotation, 0) << "stops with game time";
    // 30 degrees in one real second, and negative because it turns clockwise. The tolerance of 1
    // degree leaves room for the size of the frames.
    EXPECT_NEAR(b.rect.rotation, -30, 1);
}
