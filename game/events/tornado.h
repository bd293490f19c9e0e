#pragma once
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace quorrin {

// A whirling column of sand that circles in on the player from the side, hurts every
// damageable thing inside it, and after its life winds down, ending the tornado event.
class Tornado : public engine::Component {
public:
    static constexpr float LifeTime = 20;
    static constexpr float HideDuration = 3;
    static constexpr float RiseTime = 0.8f;  // the shortest rise out of the sand

    float damagePower = 5;  // per second, to each damageable body inside
    float moveSpeed = 1;    // share of the remaining way to the aim point covered per second
    float targetOffset = 2; // how far beside the player it aims
    // Seconds it gathers where it rose before it sets off: it neither moves nor hurts, and its
    // wind swells, so a player has time to see it and walk.
    float gatherTime = 0;
    float windVolume = 0.45f;  // the wind's loudness once gathered

    void Hide();
    bool Hiding() const { return hiding_; }
    // Still gathering: not yet moving or hurting.
    bool Gathering() const;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Object& other) override;

private:
    engine::Routine LifeRoutine();

    bool hiding_ = false;
    double startTime_ = 0;
    glm::vec3 side_{1.f, 0.f, 0.f};
    // Bodies hurt in this physics step: a body with two volumes inside is hurt once.
    std::unordered_set<const engine::Object*> hurtThisStep_;
};

// Spins its object about the vertical axis at `degreesPerSecond`, wobbling a little.
class TornadoSpin : public engine::Component {
public:
    float degreesPerSecond = 360;
    float wobble = 0;  // degrees of lean, swaying

    void Update() override;

private:
    float angle_ = 0;
    float time_ = 0;
};

}  // namespace quorrin
