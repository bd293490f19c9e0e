#include "game/combat/motion_smoother.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

namespace {
engine::Transform& Body(const engine::Component& c) { return c.GetObject().Parent()->GetTransform(); }
}  // namespace

void MotionSmoother::Start() {
    const auto& clock = GetScene().Time().game;
    // The scene steps from time zero in whole steps: the last one simulated up to here.
    steppedTo_ = std::floor(clock.time / clock.fixedDeltaTime + 1e-6) * clock.fixedDeltaTime;
    Record();
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
}

void MotionSmoother::Record() {
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
    currentPosition_ = Body(*this).Position();
    currentRotation_ = Body(*this).Rotation();
}

// The body is created before this child, so its own step has run by now.
void MotionSmoother::FixedUpdate() {
    steppedTo_ += GetScene().Time().game.fixedDeltaTime;
    Record();
}

void MotionSmoother::Update() {
    if (!GetObject().Parent()) return;
    engine::Transform& body = Body(*this);
    // Moved outside the steps (placed by code): show it there at once.
    if (body.Position() != currentPosition_ || body.Rotation() != currentRotation_) {
        Record();
        previousPosition_ = currentPosition_;
        previousRotation_ = currentRotation_;
    }
    if (glm::distance(previousPosition_, currentPosition_) > kTeleportDistance) previousPosition_ = currentPosition_;
    const auto& clock = GetScene().Time().game;
    float t = 1.f;
    if (clock.fixedDeltaTime > 0)
        t = static_cast<float>(std::clamp((clock.time - steppedTo_) / clock.fixedDeltaTime, 0.0, 1.0));
    glm::vec3 shown = glm::mix(previousPosition_, currentPosition_, t);
    glm::quat turn = glm::slerp(previousRotation_, currentRotation_, t);
    engine::Transform& self = GetTransform();
    glm::quat toLocal = glm::inverse(body.Rotation());
    self.localRotation = toLocal * turn;
    self.localPosition = toLocal * (shown - body.Position()) / body.LossyScale();
}

}  // namespace quorrin
