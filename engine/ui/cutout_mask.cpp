/*
 * Covers its rectangle with a colour except for a hole around a target widget. Drawing and hit
 * testing both take the hole from the same calculation, so what looks open also lets the pointer
 * through.
 */
#include "engine/ui/cutout_mask.h"

#include <algorithm>

#include "engine/ui/painter.h"

namespace engine {

CutoutMask::CutoutMask(std::string name) : Widget(std::move(name)) {
    raycastTarget = true;
    Stretch();
}

bool CutoutMask::Hole(const Placement& placement, glm::vec2& min, glm::vec2& max) const {
    Widget* target = target_.Get();
    if (!target || target->IsDestroying()) return false;
    glm::vec2 cmin, cmax;
    target->CanvasBounds(cmin, cmax);
    auto a = placement.ToLocal(cmin - glm::vec2(holePadding));
    auto b = placement.ToLocal(cmax + glm::vec2(holePadding));
    if (!a || !b) return false;
    // Conversion can swap the corners, so they are sorted first, then clipped to this widget. With
    // a rect of 0..100, a target at 90..120 leaves a hole of 90..100; one wholly outside leaves
    // none.
    min = glm::max(glm::min(*a, *b), placement.rectMin);
    max = glm::min(glm::max(*a, *b), placement.rectMax);
    return max.x > min.x && max.y > min.y;
}

bool CutoutMask::Hit(glm::vec2 local, const Placement& placement) const {
    if (!blocksOutside || !Widget::Hit(local, placement)) return false;
    glm::vec2 min, max;
    // Without a hole the whole area blocks.
    if (!Hole(placement, min, max)) return true;
    bool inHole = local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
    return !inHole;
}

void CutoutMask::Draw(UiPainter& painter) const {
    const Placement& p = painter.Current();
    glm::vec2 min, max;
    if (!Hole(p, min, max)) {
        painter.Rect(p.rectMin, p.rectMax, color);
        return;
    }
    // Four bands around the hole: below, above, left, right.
    painter.Rect(p.rectMin, {p.rectMax.x, min.y}, color);
    painter.Rect({p.rectMin.x, max.y}, p.rectMax, color);
    // The side bands span only the hole's height, so a translucent colour isn't laid twice at the
    // corners.
    painter.Rect({p.rectMin.x, min.y}, {min.x, max.y}, color);
    painter.Rect({max.x, min.y}, {p.rectMax.x, max.y}, color);
}

}  // namespace engine
