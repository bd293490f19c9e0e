#pragma once
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/game_character.h"

namespace quorrin {

// The straw practice dummy of the village: tapped, it becomes the player's target; every hit
// shows its number and sparks and sets the dummy rocking on its post, but costs it nothing.
class DummyTarget : public Target, public IDamageable<float> {
public:
    static constexpr float kNumberHeight = 2.6f;
    static constexpr float kMaxTilt = 28;  // degrees

    engine::Handle<engine::Object> figure;  // the part that rocks
    float joltStrength = 1;
    int hitsTaken = 0;

    DummyTarget() { practice = true; }

    void Clicked() override;
    void Damage(float damageTaken, bool isCrit) override;
    void Update() override;

    glm::vec2 Tilt() const { return tilt_; }

private:
    glm::vec2 tilt_{0.f};  // degrees about x and z
    glm::vec2 tiltSpeed_{0.f};
};

}  // namespace quorrin
