/*
 * Builds the shared pieces of the interface's look. Each builder adds a widget under the one it is
 * given, sets its size, colours and corners, and returns a reference for the caller to adjust
 * further. The larger pieces rest on the small ones: icon buttons, heading bands and titles get
 * their labels from Text, and ModalGroup starts from Group. RegisterIcons stands apart and gives
 * the atlas functions that draw icons from shapes.
 */
#include "game/ui/ui_style.h"

#include "engine/ui/icon_atlas.h"

namespace quorrin::UiStyle {

engine::Image& Panel(engine::Widget& parent, const std::string& name, glm::vec2 size, glm::vec4 fill) {
    auto& edge = parent.Add<engine::Image>(name);
    edge.SetSize(size);
    edge.color = kEdge;
    edge.cornerRadius = 26;
    // The edge takes presses over the whole panel; a panel that should let them through must
    // switch this off, as the waiting bubble does.
    edge.raycastTarget = true;
    edge.fitInParent = true;  // a small or strongly scaled window draws it smaller, never cut off
    auto& inner = edge.Add<engine::Image>("Fill");
    // The inset leaves a rim 6 units wide: an 84 x 52 panel has a 72 x 40 fill. The fill's radius
    // of 21 is close to 26 - 6, so both curves run nearly parallel.
    inner.Stretch(6);
    inner.color = fill;
    inner.cornerRadius = 21;
    return edge;
}

engine::Button& Button(engine::Widget& parent, const std::string& name, const std::string& caption, glm::vec2 size,
                       glm::vec4 colour) {
    auto& button = parent.Add<engine::Button>(name);
    button.SetSize(size);
    button.color = colour;
    // Corners and type follow the height alone: a button 60 high gets a radius of 21 and a font
    // size of 25.2, whatever its width.
    button.cornerRadius = size.y * 0.35f;
    auto& label = button.Caption();
    label.SetText(caption);
    label.bold = true;
    label.fontSize = size.y * 0.42f;
    label.autoSize = true;
    label.color = kInk;
    return button;
}

engine::Button& IconButton(engine::Widget& parent, const std::string& name, const std::string& icon,
                           const std::string& caption, float size) {
    auto& button = parent.Add<engine::Button>(name);
    button.SetSize({size, size});
    button.color = kSand;
    button.cornerRadius = size * 0.3f;
    // Added before the picture and the caption so that it lies beneath them. Its inset leaves the
    // button's sand colour as a ring 4 units wide.
    auto& rim = button.Add<engine::Image>("Rim");
    rim.Stretch(4);
    rim.color = kSun;
    rim.cornerRadius = size * 0.27f;
    // At size 100 the picture is 56 units square and sits 10 above the centre, which leaves room
    // for the caption below.
    auto& picture = Icon(button, "Icon", icon, size * 0.56f);
    picture.rect.anchoredPosition = {0, size * 0.1f};
    auto& label = Text(button, "Caption", caption, size * 0.2f, kInk);
    label.bold = true;
    // Anchored to both bottom corners, the label's width is a difference from the button's: at
    // size 100, -16 makes it 84 wide. It is 30 high and starts 4 above the bottom edge.
    label.SetAnchors({0, 0}, {1, 0});
    label.rect.pivot = {0.5f, 0};
    // Inside the rim: a long caption shrinks rather than spilling over the edge.
    label.SetSize({-size * 0.16f, size * 0.3f});
    label.rect.anchoredPosition = {0, size * 0.04f};
    label.autoSize = true;
    label.wordWrap = false;
    return button;
}

engine::Label& Text(engine::Widget& parent, const std::string& name, const std::string& text, float fontSize,
                    glm::vec4 colour, engine::HorizontalAlign align) {
    auto& label = parent.Add<engine::Label>(name, text);
    label.fontSize = fontSize;
    label.color = colour;
    label.align = align;
    // Labels let presses through, so text laid over a button does not take its clicks.
    label.raycastTarget = false;
    return label;
}

engine::Image& Icon(engine::Widget& parent, const std::string& name, const std::string& icon, float size) {
    auto& image = parent.Add<engine::Image>(name);
    image.SetSprite(icon);
    image.SetSize({size, size});
    image.preserveAspect = true;
    return image;
}

Heading HeadingBand(engine::Widget& panel, const std::string& titleName, const std::string& title, float height,
                    float fontSize, glm::vec4 colour) {
    auto& band = panel.Add<engine::Image>("HeadingBand");
    band.SetAnchors({0, 1}, {1, 1});
    band.rect.pivot = {0.5f, 1};
    // The band is 12 narrower than the panel and starts 6 below its top, so it lies just inside
    // the edge that Panel draws, and its radius equals that of the fill. It widens with the panel.
    band.SetSize({-12, height});
    band.rect.anchoredPosition = {0, -6};
    band.color = colour;
    band.cornerRadius = 21;
    auto& label = Text(band, titleName, title, fontSize, kCream);
    label.Stretch(8);
    label.bold = true;
    return {band, label};
}

engine::Label& PanelTitle(engine::Widget& panel, const std::string& title, float fontSize, float height, float top) {
    auto& label = Text(panel, "Title", title, fontSize, kTerracotta);
    label.bold = true;
    label.SetAnchors({0, 1}, {1, 1});
    label.rect.pivot = {0.5f, 1};
    label.SetSize({0, height});
    // Positive y points up, so `top` is negated: 20 puts the title 20 units below the panel's top.
    label.rect.anchoredPosition = {0, -top};
    return label;
}

engine::FadeGroup& Group(engine::Widget& parent, const std::string& name) {
    auto& group = parent.Add<engine::FadeGroup>(name);
    group.Stretch();
    return group;
}

engine::FadeGroup& ModalGroup(engine::Widget& parent, const std::string& name) {
    auto& group = Group(parent, name);
    // Nothing here fades the group in; the caller must raise alpha. The shade is a child, so it
    // fades together with the content, and being added first it stays behind it.
    group.alpha = 0;
    group.focusScope = true;
    auto& shade = group.Add<engine::Image>("Shade");
    shade.Stretch();
    shade.color = kShade;
    shade.raycastTarget = true;
    return group;
}

void RegisterIcons(engine::IconAtlas& icons) {
    using C = engine::IconCanvas;
    // The drawing functions capture this colour by value, so they do not depend on the local once
    // the function has returned.
    const glm::vec4 outline{0.30f, 0.17f, 0.08f, 1};
    icons.Register("gear", [outline](C& c) {
        auto teeth = C::Star({0.5f, 0.5f}, 0.46f, 0.34f, 8);
        // The circle is slightly larger than the star's inner radius (0.36 against 0.34), so it
        // rounds the gaps between the teeth. The hole is cut last, from the joined shape.
        auto body = C::Union(teeth, C::Circle({0.5f, 0.5f}, 0.36f));
        c.FillOutlined(C::Subtract(body, C::Circle({0.5f, 0.5f}, 0.14f)), {0.72f, 0.70f, 0.66f, 1}, outline);
    });
    icons.Register("hammer", [outline](C& c) {
        // The handle is drawn first; its end at (0.62, 0.40) lies within the head, which covers
        // it.
        c.FillOutlined(C::Segment({0.32f, 0.86f}, {0.62f, 0.40f}, 0.07f), {0.72f, 0.47f, 0.25f, 1}, outline);
        c.FillOutlined(C::Polygon({{0.40f, 0.26f}, {0.62f, 0.10f}, {0.88f, 0.40f}, {0.66f, 0.56f}}),
                       {0.62f, 0.64f, 0.68f, 1}, outline);
    });
    icons.Register("backpack", [outline](C& c) {
        c.FillOutlined(C::Box({0.5f, 0.58f}, {0.30f, 0.30f}, 0.12f), {0.76f, 0.48f, 0.24f, 1}, outline);
        c.FillOutlined(C::Box({0.5f, 0.70f}, {0.18f, 0.10f}, 0.05f), {0.90f, 0.64f, 0.34f, 1}, outline);
        c.Stroke(C::Box({0.5f, 0.22f}, {0.12f, 0.08f}, 0.06f), 0.05f, outline);
    });
}

}  // namespace quorrin::UiStyle
