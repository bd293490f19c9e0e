/*
 * Keeps a number within a range, turns pointer positions along the track into that number, and
 * paints track, fill and handle. Presses and drags both go through DragTo, which makes a 0 to 1
 * position of the pointer and hands it to SetNormalizedValue. Changes of value, range or rounding
 * all end in Set, which constrains, compares and only then notifies, so listeners hear of real
 * changes only.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"

namespace engine {

Slider::Slider(std::string name) : Widget(std::move(name)) {
    rect.sizeDelta = {300, 24};
    raycastTarget = true;
}

float Slider::Constrain(float value) const {
    // SetMinValue can put min_ above max_ until the other bound follows; std::clamp needs its
    // bounds in order, hence the inner min and max.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    float v = Constrain(value);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::SetMinValue(float min) {
    min_ = min;
    // Setting the present value again pulls it into the new range: a value of 0.2 under a new
    // minimum of 0.5 becomes 0.5 and listeners are told.
    SetValue(value_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    SetValue(value_);
}

void Slider::DragTo(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const Placement& p = LastPlacement();
    float width = p.Size().x;
    if (width <= 0) return;
    SetNormalizedValue((e.localPosition.x - p.rectMin.x) / width);
}

void Slider::PointerDown(const PointerEvent& e) {
    Widget::PointerDown(e);
    DragTo(e);
}

void Slider::PointerDrag(const PointerEvent& e) {
    Widget::PointerDrag(e);
    DragTo(e);
}

void Slider::Draw(UiPainter& painter) const {
    const Placement& p = painter.Current();
    glm::vec2 min = p.rectMin, max = p.rectMax;
    float h = max.y - min.y;
    float dim = IsInteractable() || !showHandle ? 1.f : 0.6f;
    painter.Rect(min, max, trackColor, h * 0.5f);
    float t = NormalizedValue();
    if (t > 0) {
        glm::vec2 fillMax{min.x + (max.x - min.x) * t, max.y};
        // Keep the rounded end whole while the fill is shorter than the track is high.
        fillMax.x = std::max(fillMax.x, min.x + std::min(h, max.x - min.x) * std::min(1.f, t * 8));
        // On a track 100 wide and 24 high at t = 0.05 the plain fill would be 5 wide; the floor of
        // 24 * 0.4 = 9.6 wins.
        painter.Rect(min, fillMax, fillColor * glm::vec4(dim, dim, dim, 1), h * 0.5f);
    }
    if (showHandle) {
        float x = min.x + (max.x - min.x) * t, r = h * 0.8f;
        glm::vec2 c{x, (min.y + max.y) * 0.5f};
        painter.Rect(c - glm::vec2(r + 2), c + glm::vec2(r + 2), {0, 0, 0, 0.35f}, r + 2);
        painter.Rect(c - glm::vec2(r), c + glm::vec2(r), handleColor * glm::vec4(dim, dim, dim, 1), r);
    }
}

}  // namespace engine
