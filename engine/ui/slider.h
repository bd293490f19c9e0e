#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace engine {

// A value between a minimum and a maximum, dragged along the track (left to right), or shown
// as a bar when not interactable. With whole numbers the value rounds to the nearest integer
// (halves to even).
class Slider : public Widget {
public:
    explicit Slider(std::string name = "Slider");

    bool interactable = true;
    bool showHandle = true;
    glm::vec4 trackColor{0.15f, 0.15f, 0.18f, 0.9f};
    glm::vec4 fillColor{0.35f, 0.75f, 0.35f, 1};
    glm::vec4 handleColor{1, 1, 1, 1};

    Event<float> onValueChanged;

    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return whole_; }
    float NormalizedValue() const;

    // Each clamps (and rounds) the value again and tells listeners if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float t);
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

    bool IsInteractable() const { return interactable && InteractableInHierarchy(); }
    bool HandlesPointer() const override { return true; }
    bool Selectable() const override { return true; }
    void PointerDown(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;
    void Draw(UiPainter& painter) const override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void DragTo(const PointerEvent& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
