/*
 * Sends pointer presses through the interface and checks which widget receives them and whether
 * the game world may still use them. Widgets are placed at known coordinates, laid out, then
 * tapped, and click counters together with the claimed flags show where the press went. Higher
 * canvases come before lower ones and later siblings before earlier ones; groups, masks and
 * disabled buttons alter that result. The last tests cover the joystick, delayed destruction and
 * labels that follow points in the world.
 */
#include <glm/geometric.hpp>

#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Anchored at the origin so that centre uses the same coordinates as the taps: a button at {400,
// 300} spans 300 to 500 across and 250 to 350 up. The counter is captured by reference and has to
// outlive the button's last click.
Button& MakeButton(Widget& parent, const std::string& name, glm::vec2 centre, int& clicks) {
    Button& b = parent.Add<Button>(name);
    b.SetAnchor({0, 0});
    b.SetSize({200, 100});
    b.rect.anchoredPosition = centre;
    b.onClick.Add([&clicks] { ++clicks; });
    return b;
}

}  // namespace

TEST_F(UiFixture, PressGoesToTheTopmostButtonAndIsClaimed) {
    int lowerClicks = 0, upperClicks = 0;
    // Lower covers x from 300 to 500 and Upper from 350 to 550, so a tap at 420 hits both and one
    // at 320 only Lower.
    MakeButton(ui.Root(), "Lower", {400, 300}, lowerClicks);
    MakeButton(ui.Root(), "Upper", {450, 300}, upperClicks);  // later sibling: drawn on top
    ui.UpdateLayout();

    EXPECT_EQ(ui.TopmostAt(At(420, 300))->Name(), "Upper");
    Tap(At(420, 300));
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_TRUE(claimedOnPress);
    EXPECT_TRUE(claimedOnRelease);

    Tap(At(320, 300));  // only the lower one is there
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(UiFixture, HigherCanvasTakesPressesFirstAndEmptySpaceGoesToTheWorld) {
    int menuClicks = 0, popupClicks = 0;
    // The order number 10 puts this canvas above the root, which outweighs the order in which the
    // buttons are made.
    Canvas& popups = ui.CreateCanvas("Popups", 10);
    MakeButton(popups, "Popup", {400, 300}, popupClicks);  // created first, but on a higher canvas
    MakeButton(ui.Root(), "Menu", {400, 300}, menuClicks);
    ui.UpdateLayout();

    Tap(At(400, 300));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(menuClicks, 0);

    Tap(At(1000, 600));
    EXPECT_FALSE(claimedOnPress);
    EXPECT_FALSE(claimedOnRelease);
    EXPECT_EQ(ui.TopmostAt(At(1000, 600)), nullptr);
}

TEST_F(UiFixture, FadeGroupsPassPressesThroughOrDisableTheirButtons) {
    int belowClicks = 0, groupClicks = 0;
    MakeButton(ui.Root(), "Below", {400, 300}, belowClicks);
    FadeGroup& group = ui.Root().Add<FadeGroup>("Panel");
    // The group fills the root, so a position inside it means the same place as one in the root
    // and the two buttons overlap exactly.
    group.Stretch();
    Button& inGroup = MakeButton(group, "InGroup", {400, 300}, groupClicks);

    group.blocksInput = false;
    ui.UpdateLayout();
    Tap(At(400, 300));
    EXPECT_EQ(belowClicks, 1) << "a group that does not block lets the press through";
    EXPECT_EQ(groupClicks, 0);

    group.blocksInput = true;
    group.interactable = false;
    Tap(At(400, 300));
    EXPECT_EQ(groupClicks, 0) << "buttons of a non-interactable group do not click";
    EXPECT_EQ(belowClicks, 1) << "but they still cover what is below";
    EXPECT_TRUE(claimedOnPress);
    // The button's own flag was not touched; the answer takes in the group above it. FindButton
    // leaves out such buttons too.
    EXPECT_FALSE(inGroup.IsInteractable());
    EXPECT_EQ(ui.FindButton("InGroup"), nullptr);

    group.interactable = true;
    group.alpha = 0;  // invisible but blocking, as a fading-out window still is
    Tap(At(400, 300));
    EXPECT_EQ(groupClicks, 1);
}

TEST_F(UiFixture, PressOnALabelInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button& b = MakeButton(ui.Root(), "Play", {400, 300}, clicks);
    Image& icon = b.Add<Image>("Icon");
    icon.SetSize({40, 40});
    b.SetCaption("Start <sprite name=\"star\">");
    ui.UpdateLayout();
    // The hit lands on the icon, which has no click of its own, so the press has to be passed up
    // to the button that holds it.
    EXPECT_EQ(ui.TopmostAt(At(400, 300))->Name(), "Icon");
    Tap(At(400, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ReleasingOutsideTheButtonDoesNotClick) {
    int clicks = 0;
    Button& b = MakeButton(ui.Root(), "B", {400, 300}, clicks);
    ui.UpdateLayout();
    // Done by hand instead of with Tap, because the press and the release must happen at different
    // places with a frame between them.
    input.PointerPress(At(400, 300));
    Frame();
    EXPECT_TRUE(b.IsPressed());
    input.PointerMove(At(900, 600));
    Frame();
    input.PointerRelease(At(900, 600));
    // Routes without finishing the frame, so that the claim can be read before EndFrame.
    ui.Route(input, time);
    EXPECT_TRUE(input.PointerClaimed()) << "a drag that began on the interface is not a world tap";
    input.EndFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.IsPressed());
}

TEST_F(UiFixture, SelectionIsRaisedOncePerPressUntilCleared) {
    int clicks = 0, selections = 0;
    Button& b = MakeButton(ui.Root(), "B", {400, 300}, clicks);
    b.onSelect.Add([&] { ++selections; });
    ui.UpdateLayout();
    Tap(At(400, 300));
    Tap(At(400, 300));
    // The second tap finds the button already selected, so only its click is raised again.
    EXPECT_EQ(selections, 1);
    ui.ClearSelection();
    Tap(At(400, 300));
    EXPECT_EQ(selections, 2);
    Tap(At(1000, 650));  // pressing empty space deselects
    EXPECT_EQ(ui.Selected(), nullptr);
}

TEST_F(UiFixture, AutomationClicksTheTopmostInteractableButtonByCaptionOrName) {
    int backClicks = 0, frontClicks = 0, disabledClicks = 0;
    MakeButton(ui.Root(), "Back", {300, 300}, backClicks).SetCaption("Collect");
    Canvas& popups = ui.CreateCanvas("Popups", 5);
    MakeButton(popups, "Front", {800, 300}, frontClicks).SetCaption("Collect");
    Button& off = MakeButton(popups, "Off", {800, 500}, disabledClicks);
    off.SetCaption("Nice");
    off.interactable = false;

    // Both buttons carry this caption, and the one on the higher canvas wins. The call only queues
    // the click, which arrives with the next frame.
    EXPECT_TRUE(ui.QueueClick("Collect", input));
    Frame();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Matches by name, since this button's caption is "Collect".
    EXPECT_TRUE(ui.QueueClick("Back", input));
    Frame();
    EXPECT_EQ(backClicks, 1);

    // A disabled button is refused just like a text that matches nothing, so the caller gets false
    // and no click is queued.
    EXPECT_FALSE(ui.QueueClick("Nice", input));
    EXPECT_FALSE(ui.QueueClick("Nothing", input));
}

TEST_F(UiFixture, HoldPointFindsAnUncoveredPartOfAWidget) {
    auto& back = ui.Root().Add<Image>("Back");
    back.SetSize({200, 100});
    back.rect.anchoredPosition = {0, 0};
    // Free: the centre.
    ASSERT_TRUE(ui.HoldPoint(back).has_value());
    EXPECT_EQ(*ui.HoldPoint(back), ui.ScreenCenter(back));

    // A cover over the middle and the right: a point on the uncovered left is picked.
    auto& cover = ui.Root().Add<Image>("Cover");
    // Measured from the centre of Back, which reaches from -100 to 100, the cover spans -40 to
    // 100. Only the strip from -100 to -40 is free, hence the 40 in the check below.
    cover.SetSize({140, 100});
    cover.rect.anchoredPosition = {30, 0};
    auto held = ui.HoldPoint(back);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(ui.TopmostAt(*held), &back);
    EXPECT_LT(held->x, ui.ScreenCenter(back).x - 40);

    // Covered everywhere, or pushed off the screen: nowhere to hold it.
    cover.SetSize({400, 300});
    EXPECT_FALSE(ui.HoldPoint(back).has_value());
    // The cover is taken away first, so that being off the screen is the only reason left for
    // finding no point.
    cover.SetActive(false);
    back.rect.anchoredPosition = {2000, 0};
    EXPECT_FALSE(ui.HoldPoint(back).has_value());
}

TEST_F(UiFixture, CutoutMaskLetsPressesThroughItsHoleOnly) {
    int targetClicks = 0, otherClicks = 0;
    Button& target = MakeButton(ui.Root(), "Target", {400, 300}, targetClicks);
    MakeButton(ui.Root(), "Other", {900, 300}, otherClicks);
    CutoutMask& mask = ui.Root().Add<CutoutMask>("Mask");
    // The mask is the last child and lies over both buttons; fitting it to the target leaves a
    // hole there, and everything else is covered.
    mask.FitTo(target);
    ui.UpdateLayout();

    Tap(At(400, 300));
    EXPECT_EQ(targetClicks, 1);
    Tap(At(900, 300));
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(claimedOnPress);

    // The dark layer is drawn as four bands around the target.
    const UiDrawList& list = ui.BuildDrawList();
    int dark = 0;
    for (const auto& q : list.quads)
        if (!q.image && q.color.r == 0 && q.color.a > 0.5f) ++dark;
    EXPECT_EQ(dark, 4);

    mask.blocksOutside = false;
    Tap(At(900, 300));
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(UiFixture, JoystickDragWritesDeflectionAndReleasesToZero) {
    Joystick& stick = ui.Root().Add<Joystick>("Stick");
    stick.SetAnchor({0, 0});
    stick.SetSize({200, 200});
    stick.rect.anchoredPosition = {200, 200};
    // Without a dead zone the deflection is simply the distance over the travel, so 50 of 100
    // units reads as 0.5.
    stick.deadZone = 0;
    ui.UpdateLayout();

    input.PointerPress(At(200, 200));
    Frame();
    input.PointerMove(At(250, 200));  // half the travel (100 units) to the right
    // Only routes, since the stick is to be read while the drag is held and before the frame ends.
    ui.Route(input, time);
    EXPECT_NEAR(input.Stick().x, 0.5f, 1e-4f);
    EXPECT_NEAR(input.Stick().y, 0.f, 1e-4f);
    EXPECT_TRUE(input.PointerClaimed());
    input.EndFrame();

    // The pointer is 300 units from the centre, three times the travel, and the result is cut to
    // length 1 without changing its direction.
    input.PointerMove(At(200, 500));  // far above: clamped to length 1, up is +y
    ui.Route(input, time);
    EXPECT_NEAR(input.Stick().y, 1.f, 1e-4f);
    EXPECT_NEAR(glm::length(input.Stick()), 1.f, 1e-4f);
    input.EndFrame();

    input.PointerRelease(At(200, 500));
    Frame();
    Frame();
    EXPECT_EQ(input.Stick(), glm::vec2(0));

    // At rest the widget leaves a stick held by other means (automation) alone.
    input.SetStick({0.3f, -0.2f});
    Frame();
    EXPECT_EQ(input.Stick(), glm::vec2(0.3f, -0.2f));
}

TEST_F(UiFixture, DestroyedWidgetsStopTakingPressesAtOnceAndHandlesEmptyAfterTheFrame) {
    int clicks = 0;
    Button& b = MakeButton(ui.Root(), "Gone", {400, 300}, clicks);
    Handle<Widget> handle(b);
    b.Destroy();
    ui.UpdateLayout();
    EXPECT_EQ(ui.TopmostAt(At(400, 300)), nullptr);
    // Destroy takes the widget out of hit testing right away, but the object lives until EndFrame,
    // so handles held during the frame still point to something.
    EXPECT_TRUE(handle);
    Scene scene;
    ui.EndFrame(scene);
    EXPECT_FALSE(handle);
}

TEST_F(UiFixture, WorldLabelsFollowTheProjectedPoint) {
    Label& label = ui.Root().Add<Label>("Name", "Tom");
    label.SetAnchor({0, 0});
    ui.SetProjector([](const glm::vec3& p) { return ScreenPoint{{p.x, p.y}, p.z < 0}; });

    EXPECT_TRUE(ui.PlaceAtWorldPoint(label, {640, 100, -5}));
    EXPECT_EQ(ui.ScreenCenter(label), glm::vec2(640, 100));
    EXPECT_TRUE(ui.PlaceAtWorldPoint(label, {840, 100, -5}, true));
    EXPECT_EQ(ui.ScreenCenter(label), glm::vec2(740, 100)) << "lerp closes half the gap";
    EXPECT_FALSE(ui.PlaceAtWorldPoint(label, {0, 0, 5})) << "behind the camera";
    // A point behind the camera must leave the label where it was, not move it to {0, 0}.
    EXPECT_EQ(ui.ScreenCenter(label), glm::vec2(740, 100));
}
