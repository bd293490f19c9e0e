#pragma once
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace quorrin {

// Something in the world that a tap (a click) reaches: characters, boards, the arena stone.
class Tappable : public engine::Component {
public:
    virtual void Clicked() = 0;
};

// Turns a press that no interface widget took into a tap on the world: a ray from the main
// camera through the pointer, to the first solid volume it meets.
class TapRouter : public engine::Component {
public:
    static constexpr float MaxTapDistance = 250.f;
    // A press that wanders further than this (in pixels) before release is a drag, not a tap.
    static constexpr float MaxTapTravel = 24.f;

    void Update() override;

private:
    void TapAt(glm::vec2 screen);
    bool pressed_ = false;
    glm::vec2 pressAt_{0, 0};
};

}  // namespace quorrin
