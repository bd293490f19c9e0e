/*
 * Pins down how a widget tree becomes rectangles, draw quads and text blocks, with expected values
 * worked out by hand. Most tests hang widgets under the fixture's root, run layout or build the
 * draw list, and then read bounds or quads back. Two coordinate systems meet here: widget
 * rectangles use canvas units with y up, while quads, clips and pointer input use window pixels
 * with y down, so an expected y often has to be turned over against the height of 720. Slider
 * value rules and the icon atlas need no tree and are tested on bare objects.
 */
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_list.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

using namespace engine;

namespace {
// Compares each axis by itself, so a failure shows which one is off; the tolerance absorbs float
// rounding.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
}  // namespace

TEST_F(UiFixture, RectanglesFollowAnchorsPivotAndParent) {
    Widget& panel = ui.Root().Add<Widget>("Panel");
    panel.SetAnchors({0.25f, 0}, {0.75f, 1});  // the middle half of the screen, full height
    panel.rect.sizeDelta = {-40, -100};          // 20 in from each side, 50 from top and bottom
    Widget& corner = panel.Add<Widget>("Corner");
    corner.SetAnchor({1, 1});
    corner.rect.pivot = {1, 1};
    corner.SetSize({100, 50});
    corner.rect.anchoredPosition = {-10, -10};

    // The panel's anchors span x 320 to 960 and y 0 to 720; taking 20 and 50 off each side gives
    // (340, 50) to (940, 670). The corner's top-right pivot sits 10 in from the panel's top-right,
    // at (930, 660), and its 100 x 50 size puts the minimum at (830, 610).
    glm::vec2 min, max;
    panel.CanvasBounds(min, max);
    ExpectNear(min, {340, 50});
    ExpectNear(max, {940, 670});
    corner.CanvasBounds(min, max);
    ExpectNear(max, {930, 660});
    ExpectNear(min, {830, 610});

    // Moving the pivot to the centre leaves the rectangle where it was.
    corner.SetPivotKeepingPlace({0.5f, 0.5f});
    corner.CanvasBounds(min, max);
    ExpectNear(min, {830, 610});
    // CanvasPosition reports the pivot point, so it does move to the middle: 830 + 50 and 610 +
    // 25.
    ExpectNear(corner.CanvasPosition(), {880, 635});
}

TEST_F(UiFixture, DrawListAppliesRotationScaleAndMultipliedAlpha) {
    FadeGroup& outer = ui.Root().Add<FadeGroup>("Outer");
    outer.Stretch();
    outer.alpha = 0.5f;
    FadeGroup& inner = outer.Add<FadeGroup>("Inner");
    inner.Stretch();
    inner.alpha = 0.5f;
    Image& image = inner.Add<Image>("Box");
    image.SetAnchor({0, 0});
    image.SetSize({100, 50});
    image.rect.anchoredPosition = {200, 200};
    image.rect.rotation = 90;
    image.rect.scale = {2, 2};
    image.color = {1, 0, 0, 0.8f};

    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& q = list.quads[0];
    // Group alphas multiply down the chain and with the image's own: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(q.color.a, 0.2f, 1e-5f);
    // Turned a quarter counter-clockwise and doubled: 100 tall, 200 wide on screen.
    ExpectNear(q.size, {200, 100});
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the box's centre, which is also
    // the point it turns about.
    glm::vec2 window = ui.CanvasToScreen({200, 200});
    ExpectNear((q.corners[0] + q.corners[2]) * 0.5f, window);
    // Before the turn the scaled top-left lies at (-100, 50) from the centre with y up. A quarter
    // turn counter-clockwise maps (x, y) to (-y, x), giving (-50, -100), and the flip to window
    // pixels makes it (-50, 100).
    ExpectNear(q.corners[0], window + glm::vec2(-50, 100));  // the rectangle's top-left turned to the bottom-left

    // A fully transparent group drops its whole subtree from the list instead of emitting quads
    // with zero alpha.
    outer.alpha = 0;
    EXPECT_TRUE(ui.BuildDrawList().quads.empty());
}

TEST_F(UiFixture, ClippingParentsClipTheirChildrenQuads) {
    Widget& view = ui.Root().Add<Widget>("View");
    view.SetAnchor({0, 0});
    view.rect.pivot = {0, 0};
    view.SetSize({100, 100});
    view.clipChildren = true;
    Image& child = view.Add<Image>("Child");
    child.SetSize({300, 20});
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_TRUE(list.quads[0].hasClip);
    // The clip is left, top, right, bottom in window pixels: canvas y 0 to 100 becomes 720 - 100 =
    // 620 to 720. The overflowing child keeps its quad and carries the clip along with it.
    EXPECT_EQ(list.quads[0].clip, glm::vec4(0, 620, 100, 720));
}

TEST_F(UiFixture, FillAmountsCutBarsAndSweepRadialTimers) {
    Image& bar = ui.Root().Add<Image>("Bar");
    bar.SetAnchor({0, 0});
    bar.rect.pivot = {0, 0};
    bar.SetSize({200, 20});
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Image& timer = ui.Root().Add<Image>("Timer");
    timer.SetSize({100, 100});
    timer.fillMethod = FillMethod::Radial;
    timer.fillAmount = 0.3f;

    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_GE(list.quads.size(), 3u);
    // Quads follow the order in which the widgets were added, so the bar is quad 0 and the timer
    // follows. A quarter of the 200 wide bar leaves a top edge of 50.
    EXPECT_NEAR(list.quads[0].corners[1].x - list.quads[0].corners[0].x, 50, 1e-3f);
    // 0.3 of a turn from the top crosses one corner: two triangles from the centre.
    ASSERT_EQ(list.quads.size(), 3u);
    // A triangle is stored as a quad whose last corner repeats the third, with corner 0 at the
    // timer's centre. 0.3 of a turn is 108 degrees, past the box corner at 45 but short of the
    // next one at 135, hence two pieces.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(list.quads[i].hasCornerUvs);
        EXPECT_EQ(list.quads[i].corners[2], list.quads[i].corners[3]);
        ExpectNear(list.quads[i].corners[0], {640, 360});
    }
    ExpectNear(list.quads[1].corners[1], {640, 310});  // starts straight up
}

// A corner radius of half the size turns the square into a disc, so the fill has to follow the arc
// and not the square's outline.
TEST_F(UiFixture, ARoundImageFillsRadiallyWithinItsDisc) {
    Image& ring = ui.Root().Add<Image>("Ring");
    ring.SetSize({100, 100});
    ring.cornerRadius = 50;
    ring.fillMethod = FillMethod::Radial;
    for (float amount : {0.125f, 0.5f, 0.8f}) {
        SCOPED_TRACE(amount);
        ring.fillAmount = amount;
        const UiDrawList& list = ui.BuildDrawList();
        // Even an eighth of a turn must be cut into several slices, or the straight edges would
        // show.
        ASSERT_GT(list.quads.size(), 4u);
        float swept = 0;
        for (const UiQuad& q : list.quads) {
            ExpectNear(q.corners[0], {640, 360});
            for (int i = 1; i < 4; ++i)
                EXPECT_NEAR(glm::distance(q.corners[i], glm::vec2(640, 360)), 50, 0.01f) << "on the disc's edge";
            const glm::vec2 a = q.corners[1] - q.corners[0], b = q.corners[2] - q.corners[0];
            // Adds the unsigned angle between corners 1 and 2 as seen from the centre. atan2 of
            // cross and dot stays accurate for thin slices, where an arc cosine of nearly 1 would
            // lose digits. For 0.125 the slices must add up to 45 degrees.
            swept += std::atan2(std::abs(a.x * b.y - a.y * b.x), glm::dot(a, b));
        }
        EXPECT_NEAR(swept / 6.2831853f, amount, 1e-3f);
    }
}

TEST_F(UiFixture, VerticalListStacksChildrenWithSpacingPaddingAndFitsItsHeight) {
    LayoutList& list = ui.Root().Add<LayoutList>("List");
    list.SetAnchor({0, 1});
    list.rect.pivot = {0, 1};
    list.SetSize({300, 10});
    list.spacing = 10;
    // The first two values pad the sides and the last two the top and bottom.
    list.padding = {5, 5, 20, 20};
    list.stretchChildren = true;
    list.fitHeight = true;
    for (float h : {50.f, 30.f, 40.f}) list.Add<Image>().SetSize({80, h});
    list.Add<Image>("Hidden").SetActive(false);

    ui.UpdateLayout();
    // The fitted height of 180 replaces the 10 set above. The inactive child adds neither its
    // height nor another gap of spacing.
    EXPECT_FLOAT_EQ(list.Size().y, 20 + 50 + 10 + 30 + 10 + 40 + 20);
    glm::vec2 min, max;
    // The list hangs from the top of the canvas, so the second child's top is 720 - 20 - 50 - 10 =
    // 640 and its bottom 610. Stretching widens it from 80 to 300 - 5 - 5 = 290.
    list.Children()[1]->CanvasBounds(min, max);
    ExpectNear(min, {5, 720 - 20 - 50 - 10 - 30});
    ExpectNear(max, {295, 720 - 20 - 50 - 10});
}

TEST_F(UiFixture, HorizontalListCentresItsChildren) {
    LayoutList& row = ui.Root().Add<LayoutList>("Row", LayoutDirection::Horizontal);
    row.SetAnchor({0, 0});
    row.rect.pivot = {0, 0};
    row.SetSize({400, 100});
    row.spacing = 20;
    row.childAlignment = ChildAlignment::MiddleCenter;
    for (int i = 0; i < 3; ++i) row.Add<Image>().SetSize({60, 40});
    ui.UpdateLayout();
    glm::vec2 min, max;
    // Three children of 60 and two gaps of 20 make 220, leaving 90 free on either side of the 400;
    // across the row, (100 - 40) / 2 = 30 stays free below and above.
    row.Children()[0]->CanvasBounds(min, max);
    ExpectNear(min, {(400 - 220) / 2.f, 30});
    row.Children()[2]->CanvasBounds(min, max);
    ExpectNear(max, {400 - 90, 70});
}

TEST_F(UiFixture, LabelsWrapAtWordsAndPlaceInlineIcons) {
    Label& label = ui.Root().Add<Label>("Text", "one two three four five six seven");
    label.SetSize({120, 300});
    label.fontSize = 20;
    const UiContext& context = ui.Context();
    ui.UpdateLayout();
    const TextBlock& wrapped = label.Layout(context, 120);
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 120.f);
    // A width of 0 turns wrapping off, so the same text fits on one line.
    EXPECT_EQ(label.Layout(context, 0).lineCount, 1);

    // At a width of 1000 nothing wraps, so the second line comes from the break tag alone. An icon
    // is recognised by its quad pointing at the atlas image.
    label.SetText("Convert <sprite name=\"star\"> 50<br>next");
    const TextBlock& block = label.Layout(context, 1000);
    EXPECT_EQ(block.lineCount, 2);
    int icons = 0;
    for (const auto& q : block.quads)
        if (q.image == &ui.Icons().Image()) ++icons;
    EXPECT_EQ(icons, 1);
}

TEST_F(UiFixture, LiteralLabelsShowTagsAsTyped) {
    Label& label = ui.Root().Add<Label>("Name", "<sprite name=\"star\">");
    label.literal = true;
    const TextBlock& block = label.Layout(ui.Context(), 0);
    for (const auto& q : block.quads) EXPECT_NE(q.image, &ui.Icons().Image());
    // The expected string leaves out the space on purpose: a space takes up room but produces no
    // quad, while each other character gives one.
    EXPECT_EQ(block.quads.size(), std::string("<spritename=\"star\">").size());
    EXPECT_EQ(label.PlainText(), "<sprite name=\"star\">");
}

TEST(Slider, WholeNumbersRoundAndEveryChangeIsReported) {
    Slider slider;
    std::vector<float> reported;
    slider.onValueChanged.Add([&](float v) { reported.push_back(v); });
    slider.SetMaxValue(10);
    // Raising the maximum left the value where it was, so this is the first change reported.
    slider.SetValue(5.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 5.5f);
    // Turning whole numbers on rounds the present value at once, and that counts as a change.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.Value(), 6) << "halves round to even";
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    slider.SetValue(2.4f);  // still 2: no report
    slider.SetValue(40);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // Lowering the maximum pulls the value down from 10 to 3 and reports it too.
    slider.SetMaxValue(3);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    // Reports are made after rounding and clamping: 2.4 rounds to the 2 already held and is
    // missing here, and 40 shows up as 10.
    EXPECT_EQ(reported, (std::vector<float>{5.5f, 6, 2, 10, 3}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
}

TEST_F(UiFixture, DraggingASliderSetsItsValue) {
    Slider& slider = ui.Root().Add<Slider>("Amount");
    slider.SetAnchor({0, 0});
    slider.rect.pivot = {0, 0};
    slider.SetSize({200, 20});
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    ui.UpdateLayout();
    // 62 of 200 along the bar is 0.31 of the range, or 3.1, which rounds to 3. The press must come
    // before Frame, which routes the input and then closes the input frame.
    input.PointerPress(At(62, 10));
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    // The pointer is now far past the bar's right end; the slider keeps following the drag and
    // stops at its maximum.
    input.PointerMove(At(500, 10));
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    input.PointerRelease(At(500, 10));
    Frame();

    // A press at the left end would set 0, so a value still at 10 shows that the press was
    // ignored.
    slider.interactable = false;
    input.PointerPress(At(0, 10));
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST(IconAtlas, BuiltInIconsAreDrawnAndMoreCanBeRegistered) {
    IconAtlas atlas;
    for (const char* name : {"heart", "star", "clock", "sword", "lock", "check", "cross", "arrow"}) {
        UiSprite s = atlas.Find(name);
        ASSERT_TRUE(s) << name;
        // The centre of every icon is inked.
        int x = static_cast<int>((s.uvMin.x + s.uvMax.x) * 0.5f * atlas.Image().width);
        int y = static_cast<int>((s.uvMin.y + s.uvMax.y) * 0.5f * atlas.Image().height);
        // Looks at a square around the middle instead of one pixel, so an icon with a small gap at
        // its exact centre still passes. A pixel has four bytes with alpha last, and counts as
        // inked above 128.
        int radius = IconAtlas::kCellSize / 6, inked = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                inked += atlas.Image().pixels[((y + dy) * atlas.Image().width + x + dx) * 4 + 3] > 128;
        EXPECT_GT(inked, 0) << name;
    }
    EXPECT_FALSE(atlas.Find("favourite"));
    // An alias shares the cell of the icon it names, so both lookups return the same coordinates.
    atlas.RegisterAlias("favourite", "star");
    EXPECT_EQ(atlas.Find("favourite").uvMin, atlas.Find("star").uvMin);
    // Copied before registering, because drawing a new icon changes the same image and raises its
    // version.
    auto version = atlas.Image().version;
    atlas.Register("dot", [](IconCanvas& c) { c.Fill(IconCanvas::Circle({0.5f, 0.5f}, 0.2f), {1, 0, 0, 1}); });
    EXPECT_TRUE(atlas.Find("dot"));
    EXPECT_GT(atlas.Image().version, version);
}
