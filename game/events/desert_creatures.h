#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"

namespace quorrin {

// A little scarab of the dunes: startled once by the player coming near, it scurries straight
// away from them for as long as its endurance lasts, then tires and plods on, sweating.
class ScarabBug : public engine::Component {
public:
    engine::Handle<engine::Object> sweat;   // drops of sweat, shown once it is exhausted
    engine::Handle<engine::Object> figure;  // the shell and legs, scuttling while it runs
    engine::Handle<engine::NavAgent> navAgent;
    float enduranceSeconds = 3;
    float moveSpeed = 5;
    float alertRadius = 5;  // how near the player may come before it takes fright
    bool alerted = false;
    bool exhausted = false;

    void Alert();
    void Slow();
    float CurrentSpeed() const { return exhausted ? moveSpeed * 0.6f : moveSpeed; }

    void Start() override;
    void Update() override;

private:
    void Flee(float dt);
    void Scuttle(float dt);
    float stride_ = 0;
};

// A turtle resting in the sand that changes its idle pose now and then: a look about, a
// stretch of the neck, a nap in its shell, a slow shuffle round.
class Turtle : public engine::Component {
public:
    static constexpr float ChangeEvery = 6;
    static constexpr int IdleCount = 4;

    engine::Handle<engine::Object> head;
    engine::Handle<engine::Object> shell;
    int IdleIndex = 0;

    void ChangeIdle();

    void Start() override;
    void Update() override;

private:
    float time_ = 0;
};

}  // namespace quorrin
