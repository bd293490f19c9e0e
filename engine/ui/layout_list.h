#pragma once
#include "engine/ui/widget.h"

namespace engine {

enum class LayoutDirection { Vertical, Horizontal };
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active children one after another, top to bottom or left to right, with spacing
// and padding; optionally stretches them across and resizes itself to fit them. Children are
// anchored to the list's top-left corner; their pivots and scales are left alone.
class LayoutList : public Widget {
public:
    explicit LayoutList(std::string name = "LayoutList", LayoutDirection direction = LayoutDirection::Vertical)
        : Widget(std::move(name)), direction(direction) {}

    LayoutDirection direction;
    float spacing = 0;
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool stretchChildren = false;   // across the list: children fill the inner width (height)
    bool usePreferredSize = false;  // along the list: children take their preferred size (text height)
    bool fitWidth = false;          // the list's own size follows its content
    bool fitHeight = false;

    // Size of the children with spacing and padding.
    glm::vec2 ContentSize(const UiContext& context) const;

    void PrepareLayout(const UiContext& context) override;
    void Arrange(const UiContext& context, const Placement& placement) override;
    glm::vec2 PreferredSize(const UiContext& context, glm::vec2 parentSize) const override;

private:
    std::vector<Widget*> Items() const;
    glm::vec2 ItemSize(const UiContext& context, const Widget& item, glm::vec2 inner) const;
};

}  // namespace engine
