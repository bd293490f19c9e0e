/*
 * Holds the widget tree together and works out where each widget sits. ComputePlacement climbs to
 * the root, then PlaceIn applies each rect to its parent's rectangle on the way down, chaining the
 * matrices. Activity, interaction and alpha are also found by walking up parent_, so parent_ and
 * the owning children_ list must change together. Destroy only marks a widget; PurgeDestroyed
 * frees it later.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

glm::vec2 Placement::ToCanvas(glm::vec2 local) const { return glm::vec2(toCanvas * glm::vec3(local, 1.f)); }

std::optional<glm::vec2> Placement::ToLocal(glm::vec2 canvasPoint) const {
    // A widget scaled to nothing covers no point.
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f) return std::nullopt;
    return glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.f));
}

Widget::Widget(std::string name) : name_(std::move(name)) {}
Widget::~Widget() = default;

// A marked ancestor counts as inactive too, so a whole subtree goes quiet as soon as its top is
// destroyed.
bool Widget::ActiveInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->active_ || w->destroying_) return false;
    return true;
}

// `child` must not be null. The returned reference survives later additions, since the list moves
// owning pointers and not the widgets.
Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Widget::SetParent(Widget& parent, bool keepScreenPlacement) {
    if (&parent == parent_ || &parent == this) return;
    for (const Widget* w = &parent; w; w = w->parent_)
        if (w == this) return;  // never under its own descendant
    // Read before the move, while the old parents still determine it. Only the pivot's position is
    // restored afterwards; size, rotation and scale follow the new parent.
    glm::vec2 canvasPosition = CanvasPosition();
    std::unique_ptr<Widget> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // Ownership is taken out before the slot is erased; erasing it first would free this
        // widget in the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        // A root cannot be reparented: its owner is not a widget.
        return;
    }
    parent.AddChild(std::move(self));
    if (keepScreenPlacement) SetCanvasPosition(canvasPosition);
}

std::size_t Widget::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(
        std::find_if(s.begin(), s.end(), [this](const auto& c) { return c.get() == this; }) - s.begin());
}

void Widget::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = s.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    // Shifts the later siblings down one and keeps their order: moving B in A B C D gives A C D B.
    std::rotate(it, it + 1, s.end());
}

void Widget::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = s.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    std::rotate(s.begin(), it, it + 1);
}

void Widget::Destroy() { destroying_ = true; }

// Frees marked children with their whole subtrees, then descends into the survivors. The widget it
// is called on stays, even if marked, and no loop over these child lists may be running.
void Widget::PurgeDestroyed() {
    std::erase_if(children_, [](const auto& c) { return c->destroying_; });
    for (auto& c : children_) c->PurgeDestroyed();
}

Widget* Widget::FindChild(const std::string& name) const {
    for (const auto& c : children_)
        if (!c->destroying_ && c->name_ == name) return c.get();
    return nullptr;
}

// Depth first, parent before children, so the first match in child order wins. Inactive widgets
// are found; marked subtrees are skipped.
Widget* Widget::FindDescendant(const std::string& name) const {
    if (name_ == name && !destroying_) return const_cast<Widget*>(this);
    for (const auto& c : children_)
        if (!c->destroying_)
            if (Widget* found = c->FindDescendant(name)) return found;
    return nullptr;
}

void Widget::SetSize(glm::vec2 size) { rect.sizeDelta = size; }

void Widget::SetAnchors(glm::vec2 min, glm::vec2 max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
}

void Widget::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // sizeDelta adds to the anchors' span, so an inset is negative: 20 in an 800-wide parent gives
    // 800 - 40 = 760, from 20 to 780 with a centred pivot.
    rect.sizeDelta = glm::vec2(-2 * inset);
    rect.anchoredPosition = {0, 0};
}

void Widget::SetPivotKeepingPlace(glm::vec2 pivot) {
    glm::vec2 size = Size();
    glm::vec2 shift = (pivot - rect.pivot) * size * rect.scale;
    float radians = glm::radians(rect.rotation);
    float c = std::cos(radians), s = std::sin(radians);
    rect.anchoredPosition += glm::vec2(shift.x * c - shift.y * s, shift.x * s + shift.y * c);
    rect.pivot = pivot;
}

Placement Widget::RootPlacement() const {
    Placement p;
    p.rectMin = -rect.pivot * rect.sizeDelta;
    p.rectMax = p.rectMin + rect.sizeDelta;
    return p;
}

// Anchors are resolved against the parent's rectangle first, since both the size and the pivot's
// position depend on their span.
Placement Widget::PlaceIn(const Placement& parent) const {
    glm::vec2 parentSize = parent.Size();
    glm::vec2 aMin = parent.rectMin + rect.anchorMin * parentSize;
    glm::vec2 aMax = parent.rectMin + rect.anchorMax * parentSize;
    glm::vec2 size = (aMax - aMin) + rect.sizeDelta;
    glm::vec2 position = aMin + (aMax - aMin) * rect.pivot + rect.anchoredPosition;
    float radians = glm::radians(rect.rotation);
    float c = std::cos(radians), s = std::sin(radians);
    glm::vec2 scale = rect.scale;
    if (fitInParent && size.x > 0 && size.y > 0) {
        // The floor of 1 keeps the factor positive when the margins exceed the parent. A 1000x500
        // window in an 800x600 parent with margin 12 has 776x576 of room, so it is scaled by
        // 0.776. Only the scale shrinks; Size() and the children's rectangles keep the full size.
        glm::vec2 room = glm::max(parentSize - 2.f * fitMargin, glm::vec2(1.f));
        scale *= std::min({1.f, room.x / size.x, room.y / size.y});
    }
    // Column-major: translate * rotate * scale.
    glm::mat3 local(c * scale.x, s * scale.x, 0.f,
                    -s * scale.y, c * scale.y, 0.f,
                    position.x, position.y, 1.f);
    Placement p;
    p.toCanvas = parent.toCanvas * local;
    p.rectMin = -rect.pivot * size;
    p.rectMax = p.rectMin + size;
    return p;
}

// Recomputed up to the root on each call without touching placement_, so it reflects rect changes
// made since the last layout pass.
Placement Widget::ComputePlacement() const {
    if (!parent_) return RootPlacement();
    return PlaceIn(parent_->ComputePlacement());
}

glm::vec2 Widget::CanvasPosition() const { return ComputePlacement().ToCanvas({0, 0}); }

void Widget::SetCanvasPosition(glm::vec2 canvasPoint) {
    if (!parent_) return;
    Placement current = ComputePlacement();
    Placement parent = parent_->ComputePlacement();
    // anchoredPosition is measured in the parent's space, so both points are converted before
    // subtracting: under a parent scaled by 2, a move of 10 canvas units adds 5. If the parent is
    // scaled to nothing, the widget stays put.
    auto target = parent.ToLocal(canvasPoint);
    auto now = parent.ToLocal(current.ToCanvas({0, 0}));
    if (!target || !now) return;
    rect.anchoredPosition += *target - *now;
}

void Widget::CanvasBounds(glm::vec2& min, glm::vec2& max) const {
    Placement p = ComputePlacement();
    // All four corners are needed because rotation can make any of them the extreme: a 100x100
    // square turned 45 degrees spans about 141 units each way.
    glm::vec2 corners[4] = {p.rectMin, {p.rectMax.x, p.rectMin.y}, p.rectMax, {p.rectMin.x, p.rectMax.y}};
    min = max = p.ToCanvas(corners[0]);
    for (auto& corner : corners) {
        glm::vec2 q = p.ToCanvas(corner);
        min = glm::min(min, q);
        max = glm::max(max, q);
    }
}

// The walk starts at this widget, so a fading group's own flag counts for itself as well as for
// its descendants.
bool Widget::InteractableInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (auto* group = dynamic_cast<const FadeGroup*>(w); group && !group->interactable) return false;
    return true;
}

bool Widget::BlocksInputInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (auto* group = dynamic_cast<const FadeGroup*>(w); group && !group->blocksInput) return false;
    return true;
}

float Widget::AlphaInHierarchy() const {
    float alpha = 1;
    for (const Widget* w = this; w; w = w->parent_) alpha *= w->AlphaFactor();
    return alpha;
}

bool Widget::HandlesPointer() const {
    return !onPointerDown.Empty() || !onPointerDrag.Empty() || !onPointerUp.Empty();
}

// Tested in the widget's own space, so rotation and scale need no handling here. Edges are
// inclusive.
bool Widget::Hit(glm::vec2 local, const Placement& placement) const {
    return local.x >= placement.rectMin.x && local.x <= placement.rectMax.x && local.y >= placement.rectMin.y &&
           local.y <= placement.rectMax.y;
}

// The same size PlaceIn computes, before any fitInParent shrinking.
glm::vec2 Widget::PreferredSize(const UiContext&, glm::vec2 parentSize) const {
    return (rect.anchorMax - rect.anchorMin) * parentSize + rect.sizeDelta;
}

// Clamped per group, before multiplying, so an alpha of 2 cannot cancel out an enclosing group's
// 0.5.
float FadeGroup::AlphaFactor() const { return std::clamp(alpha, 0.f, 1.f); }

// Ignores rect: the origin is the bottom-left corner and the matrix stays identity, so a canvas's
// local coordinates are canvas units.
Placement Canvas::RootPlacement() const {
    Placement p;
    p.rectMin = {0, 0};
    p.rectMax = size_;
    return p;
}

}  // namespace engine
