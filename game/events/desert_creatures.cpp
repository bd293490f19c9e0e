/*
 * Moves two small desert animals by code, frame by frame. The scarab goes one way through three
 * states, calm, alerted and exhausted, and its speed and leg pace follow from the two flags. The
 * turtle redraws a pose index on a timer, and its Update eases the head towards whichever pose is
 * current.
 */
#include "game/events/desert_creatures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/combat/game_character.h"
#include "game/combat/player_controller.h"
#include "game/effects/particle_creator.h"

namespace quorrin {

void ScarabBug::Start() {
    if (navAgent) navAgent->SetEnabled(true);
    if (sweat) sweat->SetActive(false);
}

void ScarabBug::Alert() {
    // Fright is never taken back, so the flag keeps the exclamation to a single showing however
    // often this is called.
    if (alerted) return;
    alerted = true;
    ParticleCreator::Exclamation(GetTransform().Position() + glm::vec3(0, 2, 0), GetObject());
}

void ScarabBug::Slow() {
    if (sweat) sweat->SetActive(true);
}

void ScarabBug::Update() {
    const float dt = GetScene().Time().game.deltaTime;
    if (!alerted) {
        glm::vec3 gap = PlayerController::Position() - GetTransform().Position();
        // Height is ignored, so a player on a dune above still counts as near. With a radius of 5,
        // a player 3 and 4 units off along x and z gives 25, which is not below 25: one step
        // closer sets it off.
        gap.y = 0;
        if (glm::dot(gap, gap) < alertRadius * alertRadius) Alert();
    }
    if (alerted) Flee(dt);
    Scuttle(dt);
}

void ScarabBug::Flee(float dt) {
    // The exhausted flag lets Slow run once, though the endurance goes on falling below zero. It
    // must be settled before CurrentSpeed is read below.
    if (enduranceSeconds <= 0 && !exhausted) {
        exhausted = true;
        Slow();
    }
    if (navAgent) navAgent->SetSpeed(CurrentSpeed());
    const glm::vec3 here = GetTransform().Position();
    // The player's position mirrored through the scarab: with the player at x 7 and the scarab at
    // x 10, it makes for x 13. It is worked out again each frame, so the goal keeps moving ahead.
    glm::vec3 away = here + (here - PlayerController::Position());
    away.y = here.y;
    if (navAgent && navAgent->IsOnNavMesh()) navAgent->SetDestination(away);
    GameCharacter::RotateTowardsTarget(GetObject(), away, 8);
    enduranceSeconds -= dt;
}

void ScarabBug::Scuttle(float dt) {
    if (!figure) return;
    // Tired legs patter at half the pace.
    const float pace = !alerted ? 0.f : exhausted ? 11.f : 22.f;
    // Adding up the stride, instead of multiplying time by pace, keeps the legs from jumping when
    // the pace halves.
    stride_ += pace * dt;
    const float bob = alerted ? 0.03f * std::abs(std::sin(stride_)) : 0.f;
    figure->GetTransform().localPosition = {0, bob, 0};
    figure->GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(0, 0, 6.f * std::sin(stride_))));
}

void Turtle::Start() {
    engine::Scene& scene = GetScene();
    const float first = scene.GetRandom().Range(0.f, 2.f);
    // The random first delay of up to 2 seconds keeps several turtles from changing pose in step.
    scene.GetTimers().StartRepeating("ChangeIdle", first, ChangeEvery, [this] { ChangeIdle(); }, this);
}

// The same pose may be drawn again. 0 has no case of its own in Update and falls to the shuffle.
void Turtle::ChangeIdle() { IdleIndex = GetScene().GetRandom().Range(0, IdleCount); }

void Turtle::Update() {
    const float dt = GetScene().Time().game.deltaTime;
    time_ += dt;
    glm::vec3 headAt{0, 0.32f, 0.62f};
    glm::vec3 headTurn{0.f};
    float breathe = 1 + 0.015f * std::sin(time_ * 1.6f);
    switch (IdleIndex) {
        case 1:  // a look about
            headTurn.y = 40.f * std::sin(time_ * 0.9f);
            break;
        case 2:  // a long stretch of the neck towards the sun
            headAt += glm::vec3(0, 0.1f, 0.12f) * (0.5f + 0.5f * std::sin(time_ * 0.8f));
            headTurn.x = -25;
            break;
        case 3:  // a nap, the head drawn in
            headAt = {0, 0.24f, 0.42f};
            breathe = 1 + 0.03f * std::sin(time_ * 0.9f);
            break;
        default:  // a slow shuffle round on the spot
            GetTransform().localRotation *= glm::quat(glm::radians(glm::vec3(0, 6.f * dt, 0)));
            break;
    }
    if (head) {
        // Eases into each new pose rather than snapping.
        auto& t = head->GetTransform();
        // The cap stops a frame longer than a third of a second from overshooting the pose. A
        // frame of 0.1 seconds closes 30% of the remaining gap.
        const float k = std::min(1.f, dt * 3);
        t.localPosition += (headAt - t.localPosition) * k;
        t.localRotation = glm::slerp(t.localRotation, glm::quat(glm::radians(headTurn)), k);
    }
    if (shell) shell->GetTransform().localScale = {1, breathe, 1};
}

}  // namespace quorrin
