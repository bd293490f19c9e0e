/*
 * Stacks child widgets along one axis by rewriting their rects. Items picks who takes part and
 * ItemSize measures each one; ContentSize and Arrange both build on these, so measuring and
 * placing follow the same rules. Vectors are indexed by main and cross, 1 for y and 0 for x, which
 * lets one code path serve both directions.
 */
#include "engine/ui/layout_list.h"

#include <algorithm>

namespace engine {

std::vector<Widget*> LayoutList::Items() const {
    std::vector<Widget*> items;
    for (const auto& c : Children())
        if (c->ActiveSelf() && !c->IsDestroying() && !c->ignoreLayout) items.push_back(c.get());
    return items;
}

glm::vec2 LayoutList::ItemSize(const UiContext& context, const Widget& item, glm::vec2 inner) const {
    // This virtual call lets a label or a nested list answer with its content size. The qualified
    // Widget call below bypasses such overrides for the main axis.
    glm::vec2 size = item.PreferredSize(context, inner);
    const int main = direction == LayoutDirection::Vertical ? 1 : 0, cross = 1 - main;
    // Without preferred sizes an item keeps its own size along the list.
    if (!usePreferredSize) size[main] = item.Widget::PreferredSize(context, inner)[main];
    // Applied last, so stretching wins over any preferred size across the list.
    if (stretchChildren) size[cross] = inner[cross];
    return size;
}

glm::vec2 LayoutList::ContentSize(const UiContext& context) const {
    const int main = direction == LayoutDirection::Vertical ? 1 : 0, cross = 1 - main;
    glm::vec2 inner = LastPlacement().Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 content{0, 0};
    auto items = Items();
    for (Widget* item : items) {
        glm::vec2 size = ItemSize(context, *item, inner);
        content[main] += size[main];
        content[cross] = std::max(content[cross], size[cross]);
    }
    // Spacing goes only between items: three of 40 with spacing 10 take 140. The check also keeps
    // the unsigned size() - 1 from wrapping round on an empty list.
    if (items.size() > 1) content[main] += spacing * static_cast<float>(items.size() - 1);
    return content + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutList::PrepareLayout(const UiContext& context) {
    if (!fitWidth && !fitHeight) return;
    glm::vec2 content = ContentSize(context);
    if (fitWidth) rect.sizeDelta.x = content.x;
    if (fitHeight) rect.sizeDelta.y = content.y;
}

glm::vec2 LayoutList::PreferredSize(const UiContext& context, glm::vec2 parentSize) const {
    glm::vec2 size = Widget::PreferredSize(context, parentSize);
    // A parent list measuring this one gets the fitted size here without the rect being changed.
    if (fitWidth || fitHeight) {
        glm::vec2 content = ContentSize(context);
        if (fitWidth) size.x = content.x;
        if (fitHeight) size.y = content.y;
    }
    return size;
}

void LayoutList::Arrange(const UiContext& context, const Placement& placement) {
    const bool vertical = direction == LayoutDirection::Vertical;
    const int main = vertical ? 1 : 0, cross = 1 - main;
    glm::vec2 inner = placement.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    auto items = Items();
    std::vector<glm::vec2> sizes;
    float total = 0;
    for (Widget* item : items) {
        // All items are measured first, because the start position depends on their total.
        sizes.push_back(ItemSize(context, *item, inner));
        total += sizes.back()[main];
    }
    if (items.size() > 1) total += spacing * static_cast<float>(items.size() - 1);

    // Relies on the declaration order of ChildAlignment: LowerCenter is 7, giving column 1 and row
    // 2. Reordering the enum would break this.
    const int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(childAlignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Offsets measured from the inner top-left corner: x to the right, y downwards.
    auto along = [&](int place, float free) { return place == 0 ? 0.f : place == 1 ? free * 0.5f : free; };
    // Free space is negative when the items overflow. With 100 available and 140 needed, a middle
    // alignment starts at -20 and spills equally at both ends.
    float cursor = along(vertical ? row : column, inner[main] - total);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Widget& item = *items[i];
        glm::vec2 size = sizes[i];
        float crossOffset = along(vertical ? column : row, inner[cross] - size[cross]);
        glm::vec2 topLeft = vertical ? glm::vec2(crossOffset, cursor) : glm::vec2(cursor, crossOffset);
        // With both anchors on one point, sizeDelta is the item's whole size.
        item.SetAnchors({0, 1}, {0, 1});
        item.rect.sizeDelta = size;
        // The position is that of the pivot, with y negated because it points up. Without padding,
        // a 100 by 40 item at offset (0, 50) with a centred pivot gets (50, -70).
        item.rect.anchoredPosition = {padding.left + topLeft.x + item.rect.pivot.x * size.x,
                                      -(padding.top + topLeft.y) - (1 - item.rect.pivot.y) * size.y};
        cursor += size[main] + spacing;
    }
}

}  // namespace engine
