/*
 * Drives a tornado through gathering, chase and fading, and spins its column. Start sets off the
 * growth and the life routine, FixedUpdate moves it, OnTriggerStay hurts what is inside, and Hide
 * ends the event.
 */
#include "game/events/tornado.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweens.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/player_controller.h"
#include "game/events/events.h"

namespace quorrin {

void Tornado::Start() {
    startTime_ = GetScene().Time().game.time;
    // With a gatherTime of 3 the growth takes 3 seconds; with 0 it still takes RiseTime, 0.8.
    engine::Tweens::Scale(GetObject(), 1.f, std::max(RiseTime, gatherTime)).SetEase(engine::Ease::OutBack);
    StartRoutine(LifeRoutine());
}

bool Tornado::Gathering() const { return GetScene().Time().game.time < startTime_ + gatherTime; }

engine::Routine Tornado::LifeRoutine() {
    // The wind rises while the tornado gathers: heard before it can reach anyone.
    if (auto* wind = GetObject().GetComponent<engine::AudioSource>(); wind && gatherTime > 0) {
        wind->SetVolume(0.05f);
        engine::Tweens::To<float>(
            GetScene(), *wind, [wind] { return wind->Volume(); }, [wind](float v) { wind->SetVolume(v); }, windVolume,
            gatherTime)
            .SetEase(engine::Ease::InQuad);
    }
    co_await engine::WaitForSeconds(LifeTime);
    Hide();
}

void Tornado::Hide() {
    // A second call would end whichever event is current by then, so only the first one counts.
    if (hiding_) return;
    hiding_ = true;
    Events::EndCurrent();
    engine::Tweens::Scale(GetObject(), 0.f, HideDuration).SetEase(engine::Ease::OutCubic);
    GetScene().Destroy(GetObject(), HideDuration);
}

void Tornado::FixedUpdate() {
    // Emptied each physics step, so that a body can be hurt again in the next one.
    hurtThisStep_.clear();
    if (Gathering()) return;
    const glm::vec3 player = PlayerController::Position();
    glm::vec3& position = GetTransform().localPosition;
    const glm::vec3 toPlayer{player.x - position.x, 0.f, player.z - position.z};
    // Right on top of the player the line has no side: keep the last one.
    if (glm::length(toPlayer) > 1e-3f) side_ = glm::normalize(glm::cross(toPlayer, glm::vec3(0, 1, 0)));
    const glm::vec3 aim = player + side_ * targetOffset;
    const float step = GetScene().Time().game.fixedDeltaTime;
    // Covers a share of the remaining way, so it slows as it nears the aim point: 10 away, at
    // moveSpeed 1 and a step of 0.02, it moves 0.2.
    glm::vec3 move = (aim - position) * step * moveSpeed;
    move.y = 0;
    position += move;
}

void Tornado::OnTriggerStay(engine::Object& other) {
    auto* physics = GetScene().GetSystem<engine::PhysicsWorld>();
    // Another trigger (a pickup's, a hitbox) is not a body.
    if (physics && physics->OtherCollider() && physics->OtherCollider()->IsTrigger()) return;
    if (Gathering()) return;
    auto* damageable = other.GetComponent<IDamageable<float>>();
    // The insertion fails for a body already hurt in this step.
    if (!damageable || !hurtThisStep_.insert(&other).second) return;
    // Damage per second becomes damage per step: 5 at a step of 0.02 is 0.1.
    damageable->Damage(damagePower * GetScene().Time().game.fixedDeltaTime, false);
}

void TornadoSpin::Update() {
    const float dt = GetScene().Time().game.deltaTime;
    time_ += dt;
    // Wrapping at 360 keeps the angle small, so it loses no precision over time.
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.f);
    const float lean = wobble * std::sin(time_ * 1.7f);
    GetTransform().localRotation =
        glm::quat(glm::radians(glm::vec3(lean, angle_, lean * 0.6f * std::cos(time_ * 1.3f))));
}

}  // namespace quorrin
