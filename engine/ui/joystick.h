#pragma once
#include <glm/vec4.hpp>

#include "engine/ui/widget.h"

namespace engine {

// An on-screen stick: dragging from inside its rectangle deflects the knob; the deflection
// (x right, y up, length at most 1) is written to Input::SetStick every frame while dragged and
// once more, as zero, when let go; at rest the stick is left to the keys or automation.
class Joystick : public Widget {
public:
    explicit Joystick(std::string name = "Joystick");

    float deadZone = 0.08f;       // fraction of the travel ignored around the centre
    float travel = 0.5f;          // knob travel radius, as a fraction of the smaller side
    glm::vec4 baseColor{1, 1, 1, 0.22f};
    glm::vec4 ringColor{1, 1, 1, 0.45f};
    glm::vec4 knobColor{1, 1, 1, 0.85f};

    glm::vec2 Deflection() const { return deflection_; }
    bool Dragging() const { return dragging_; }

    bool HandlesPointer() const override { return true; }
    void PointerDown(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e) override;
    void Tick(Input& input, const UiContext& context) override;
    void Draw(UiPainter& painter) const override;

private:
    void Follow(glm::vec2 local);
    float Radius() const;
    glm::vec2 deflection_{0, 0};
    bool dragging_ = false;
    bool wroteLast_ = false;
};

}  // namespace engine
