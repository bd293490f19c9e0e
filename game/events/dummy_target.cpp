#include "game/events/dummy_target.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/combat/cameras.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/player_combat.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_references.h"

namespace quorrin {

void DummyTarget::Clicked() { PlayerCombat::SpellAttack(this); }

void DummyTarget::Damage(float damageTaken, bool isCrit) {
    ++hitsTaken;
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::CreateHit(at + glm::vec3(0, 1.4f, 0));
    if (isCrit) ParticleCreator::CreateCrit(at + glm::vec3(0, 1.8f, 0));
    AudioCreator::CreateTemporarySound(
        isCrit ? AudioCreator::References().criticalHit : AudioCreator::References().enemyHit, 0.6f);
    // The number tells the player what the spell would have done; the dummy itself keeps no health.
    DamageNumberCreator::Create(*this, {0, kNumberHeight, 0}, isCrit ? damageTaken * 2 : damageTaken, isCrit);
    // A shove in a random direction, harder for a critical hit.
    engine::Random& random = GetScene().GetRandom();
    const float angle = random.Range(0.f, 6.2832f);
    const float push = joltStrength * (isCrit ? 260.f : 160.f);
    tiltSpeed_ += glm::vec2(std::cos(angle), std::sin(angle)) * push;
}

void DummyTarget::Update() {
    const float dt = std::min(GetScene().Time().game.deltaTime, 0.05f);
    // A stiff spring on the post, well damped: a few wobbles and it stands still again.
    const float stiffness = 90, damping = 5;
    tiltSpeed_ += (-stiffness * tilt_ - damping * tiltSpeed_) * dt;
    tilt_ += tiltSpeed_ * dt;
    tilt_ = glm::clamp(tilt_, glm::vec2(-kMaxTilt), glm::vec2(kMaxTilt));
    if (figure) figure->GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(tilt_.x, 0, tilt_.y)));
}

}  // namespace quorrin
