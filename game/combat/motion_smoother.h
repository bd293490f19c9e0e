#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace quorrin {

// On a child of something the physics step moves: shows it between its last two steps, so it
// glides at any frame rate. It places itself in Update, after the frame's steps, so cameras
// and followers that read it later in the frame see where it is drawn. A jump further than a
// walk (a teleport, a respawn) is shown at once.
class MotionSmoother : public engine::Component {
public:
    static constexpr float kTeleportDistance = 2.f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Record();
    glm::vec3 previousPosition_{0.f}, currentPosition_{0.f};
    glm::quat previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
    double steppedTo_ = 0;  // game time the last step simulated up to
};

}  // namespace quorrin
