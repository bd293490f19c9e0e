/*
 * Turns a pointer drag into a stick deflection and hands it to the input. The pointer events
 * update deflection_ through Follow, Tick passes the stored value on, and Draw places the knob
 * from it. Follow and Draw share Radius, so the drag and the picture use the same scale.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/ui/painter.h"

namespace engine {

Joystick::Joystick(std::string name) : Widget(std::move(name)) {
    raycastTarget = true;
    rect.sizeDelta = {240, 240};
}

float Joystick::Radius() const {
    glm::vec2 size = LastPlacement().Size();
    // At least one unit, so Follow never divides by zero when the rectangle is empty.
    return std::max(1.f, std::min(size.x, size.y) * travel);
}

void Joystick::Follow(glm::vec2 local) {
    const Placement& p = LastPlacement();
    glm::vec2 centre = (p.rectMin + p.rectMax) * 0.5f;
    glm::vec2 v = (local - centre) / Radius();
    float length = glm::length(v);
    if (length > 1) v /= length, length = 1;
    // With the default dead zone of 0.08, a length of 0.54 becomes 0.46 / 0.92 = 0.5, and full
    // travel still gives 1.
    if (length < deadZone) {
        deflection_ = {0, 0};
        return;
    }
    // Past the dead zone the stick ramps from zero, so small moves stay small.
    deflection_ = v / length * ((length - deadZone) / (1 - deadZone));
}

void Joystick::PointerDown(const PointerEvent& e) {
    Widget::PointerDown(e);
    dragging_ = true;
    Follow(e.localPosition);
}

void Joystick::PointerDrag(const PointerEvent& e) {
    Widget::PointerDrag(e);
    if (dragging_) Follow(e.localPosition);
}

void Joystick::PointerUp(const PointerEvent& e) {
    Widget::PointerUp(e);
    dragging_ = false;
    deflection_ = {0, 0};
}

// Writes only while dragged (and the release), so the stick can be held by other means too.
void Joystick::Tick(Input& input, const UiContext&) {
    if (dragging_ || wroteLast_) input.SetStick(deflection_);
    // A press and release between two ticks leaves both flags false, so nothing is written for it.
    wroteLast_ = dragging_;
}

void Joystick::Draw(UiPainter& painter) const {
    const Placement& p = painter.Current();
    glm::vec2 centre = (p.rectMin + p.rectMax) * 0.5f;
    float r = Radius();
    painter.Rect(centre - glm::vec2(r), centre + glm::vec2(r), ringColor, r);
    painter.Rect(centre - glm::vec2(r - 4), centre + glm::vec2(r - 4), baseColor, r - 4);
    float knob = r * 0.42f;
    // At r = 120 the knob radius is 50.4 and its centre moves up to about 90, so at full
    // deflection it overhangs the ring by about 20.
    glm::vec2 k = centre + deflection_ * (r - knob * 0.6f);
    painter.Rect(k - glm::vec2(knob + 3), k + glm::vec2(knob + 3), {0, 0, 0, 0.25f}, knob + 3);
    painter.Rect(k - glm::vec2(knob), k + glm::vec2(knob), knobColor, knob);
}

}  // namespace engine
