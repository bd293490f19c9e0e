/*
 * Checks the small signs laid over the game: pickup cards, labels tied to objects in the world,
 * bouncing badges and the text of a distance. Cards and labels leave on game time, while the
 * bounces are watched on real time, so each test advances the clock its subject is checked on. The
 * position and fade helpers are called directly, one call standing for one frame's update.
 */
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/economy/resource_data.h"
#include "game/ui/notifications.h"
#include "game/ui/world_labels.h"
#include "interface_fixture.h"

using quorrin::ScreenSpaceHelper;

class NotificationsTest : public testing_support::InterfaceTest {};

TEST_F(NotificationsTest, PickupCardsReadAmountAndNameAndLeaveOnGameTime) {
    quorrin::ResourceData gold;
    gold.resourceName = "Gold";
    gold.sprite = "coin";
    gold.SetDisplayForms("Gold", "Gold", "some Gold");
    quorrin::ResourceData flower;
    flower.resourceName = "Cactus Flower";
    flower.SetDisplayForms("Cactus Flower", "Cactus Flowers", "a Cactus Flower");
    // The amount picks the form: 25 gives "25 Gold", no amount gives the bare singular, and 3
    // gives the plural with its number in front.
    quorrin::ItemNotificationHolderUi::Create(gold, 25);
    quorrin::ItemNotificationHolderUi::Create(flower);
    quorrin::ItemNotificationHolderUi::Create(flower, 3);
    h.GameSeconds(0.6);
    EXPECT_TRUE(Visible("25 Gold"));
    EXPECT_TRUE(Visible("Cactus Flower"));
    EXPECT_TRUE(Visible("3 Cactus Flowers"));
    h.GameSeconds(4.0);
    EXPECT_EQ(Count(quorrin::LiveScreenNames(), "ItemNotificationUi"), 0);
}

TEST_F(NotificationsTest, WorldLabelsFadeWithThePlayersDistance) {
    // SetAlpha is handed only the label and its target, so the player it measures from has to be
    // in the scene.
    h.scene.CreateObject("Player");  // at the origin
    auto& camel = h.scene.CreateObject("Camel");
    auto& group = ui->Root().Add<engine::FadeGroup>("Label");
    // The values fit a straight fade between 14 and 24 units: at 19 the label has (24 - 19) / 10 =
    // 0.5 left. The cases at 10 and 30 show that it stays within 1 and 0 outside that stretch.
    const std::pair<float, float> cases[] = {{10, 1}, {14, 1}, {19, 0.5f}, {24, 0}, {30, 0}};
    for (auto [distance, alpha] : cases) {
        camel.GetTransform().localPosition = {distance, 0, 0};
        ScreenSpaceHelper::SetAlpha(group, &camel);
        EXPECT_NEAR(group.alpha, alpha, 1e-4f) << distance;
    }
}

TEST_F(NotificationsTest, LabelsFollowTheirTargetOnScreen) {
    auto& eye = h.scene.CreateObject("MainCamera");
    eye.AddComponent<engine::Camera>().viewportSize = {1280, 720};
    auto& camel = h.scene.CreateObject("Camel");
    // Straight ahead, as an unturned camera looks along negative z, so the label belongs at the
    // centre of the canvas.
    camel.GetTransform().localPosition = {0, 0, -10};
    auto& group = ui->Root().Add<engine::Widget>("Label");
    group.SetAnchor({0, 0});

    ScreenSpaceHelper::SetPos(&camel, group, {0, 0, 0}, false);
    const glm::vec2 centre = ui->CanvasSize() / 2.f;
    EXPECT_NEAR(group.CanvasPosition().x, centre.x, 0.5f);
    EXPECT_NEAR(group.CanvasPosition().y, centre.y, 0.5f);

    // From the corner, a smoothed step covers half of what remains, so one call ends at half the
    // centre's position.
    group.SetCanvasPosition({0, 0});
    ScreenSpaceHelper::SetPos(&camel, group, {0, 0, 0}, true);
    EXPECT_NEAR(group.CanvasPosition().x, centre.x / 2, 0.5f) << "half way each frame";

    camel.GetTransform().localPosition = {0, 0, 10};  // behind the camera
    // A point behind the camera can still be projected to a place on screen, here the centre. The
    // label must stay where it was and not jump there.
    const glm::vec2 before = group.CanvasPosition();
    ScreenSpaceHelper::SetPos(&camel, group, {0, 0, 0}, false);
    EXPECT_EQ(group.CanvasPosition(), before);
}

TEST_F(NotificationsTest, WorldStringCreatorPutsLabelsUnderTheHiddenRoot) {
    auto& camel = h.scene.CreateObject("Camel");
    auto* label = quorrin::WorldStringCreator::Create(camel, "Sandy", {0, 2, 0});
    ASSERT_NE(label, nullptr);
    h.RealSeconds(0.4);
    EXPECT_FALSE(Visible("Sandy")) << "the title screen hides the world labels";
    // Showing the root is enough: the label was made under it while it was hidden and needs
    // nothing more.
    quorrin::WorldUi::Show();
    EXPECT_TRUE(Visible("Sandy"));
    label->Hide();
    h.GameSeconds(0.35);
    EXPECT_FALSE(Live("WorldStringUi"));
}

TEST_F(NotificationsTest, BouncingTwiceLeavesOneBounce) {
    auto& badge = ui->Root().Add<engine::Image>("Badge");
    auto& tweens = engine::TweenSystem::Of(h.scene);
    // Other tweens may already be running, so the counts are compared with this one and not with
    // zero.
    const auto before = tweens.ActiveCount();
    quorrin::MiniNotificationUi::StartBouncing(badge);
    h.RealSeconds(0.2);
    const auto once = tweens.ActiveCount();
    quorrin::MiniNotificationUi::StartBouncing(badge);
    // The same wait as after the first start, so both counts are taken at the same point of a
    // bounce.
    h.RealSeconds(0.2);
    EXPECT_EQ(tweens.ActiveCount(), once);
    EXPECT_GT(once, before);
}

TEST_F(NotificationsTest, DistanceReadsWithAPointAndThreeDecimalsAtMost) {
    // Rounded, not cut: 12.3456 becomes 12.346. The other cases drop trailing zeros and the bare
    // point, and keep a large number out of exponent form.
    EXPECT_EQ(quorrin::LocationIndicator::FormatDistance(12.3456), "12.346");
    EXPECT_EQ(quorrin::LocationIndicator::FormatDistance(1.25), "1.25");
    EXPECT_EQ(quorrin::LocationIndicator::FormatDistance(7), "7");
    EXPECT_EQ(quorrin::LocationIndicator::FormatDistance(1234567.0), "1234567");
}

TEST_F(NotificationsTest, ABounceRestartedMidWiggleStartsUpright) {
    auto& badge = ui->Root().Add<engine::Image>("Badge");
    // Restarting in mid-turn several times would add up the tilt if a bounce took the angle it
    // found as its resting one.
    for (int restart = 0; restart < 3; ++restart) {
        quorrin::MiniNotificationUi::StartBouncing(badge);
        h.RealSeconds(0.55);
        ASSERT_GT(std::abs(badge.rect.rotation), 1.f) << "caught in the middle of a turn";
    }
    quorrin::MiniNotificationUi::StartBouncing(badge);
    h.RealSeconds(1.2);  // the wiggle is over; the pause before the next one runs
    EXPECT_NEAR(badge.rect.rotation, 0.f, 1e-3f);
}

TEST_F(NotificationsTest, ABurstOfPickupsKeepsItsCardsOnScreen) {
    quorrin::ResourceData stone;
    stone.resourceName = "Stone";
    stone.sprite = "stone";
    for (int i = 0; i < 12; ++i) {
        // A name for each card tells the newest from the oldest. No display forms are set here, so
        // the card shows the resource name itself.
        stone.resourceName = "Stone " + std::to_string(i + 1);
        quorrin::ItemNotificationHolderUi::Create(stone);
        h.Frame();
    }
    h.GameSeconds(0.6);
    ui->UpdateLayout();
    const glm::vec2 canvas = ui->CanvasSize();
    int shown = 0;
    for (auto* card : h.scene.FindComponents<quorrin::ItemNotificationUi>()) {
        // Cards on their way out are left aside, because only those that stay have to fit on the
        // screen.
        if (card->GetObject().IsDestroying() || card->IsLeaving()) continue;
        ++shown;
        glm::vec2 min, max;
        card->slot->CanvasBounds(min, max);
        EXPECT_GE(min.y, 0.f);
        EXPECT_LE(max.y, canvas.y);
        EXPECT_GE(min.x, 0.f);
        EXPECT_LE(max.x, canvas.x);
    }
    EXPECT_EQ(shown, quorrin::ItemNotificationHolderUi::MaxCards);
    EXPECT_TRUE(Visible("Stone 12")) << "the newest is among them";
    // Visible compares whole texts, so "Stone 12" does not count as "Stone 1".
    EXPECT_FALSE(Visible("Stone 1"));
}
