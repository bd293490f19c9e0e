/*
 * Fades the healing glow in and out by tweening its object's scale, switches the walking dust's
 * emission, and silences or restores the footsteps by volume alone. Starting or stopping the glow
 * kills the running tween first, so two tweens never fight over one scale.
 */
#include "game/combat/player_particles.h"

#include "engine/tween/tweens.h"

namespace quorrin {

void PlayerParticles::StartHealing() {
    engine::ParticleSystem* glow = Instance().healing.Get();
    if (!glow) return;
    engine::Object& object = glow->GetObject();
    engine::Tweens::Kill(object);
    // A glow still shrinking grows again from its present scale; an inactive one starts from zero.
    if (!object.ActiveSelf()) object.GetTransform().localScale = glm::vec3(0.f);
    object.SetActive(true);
    engine::Tweens::Scale(object, 1.f, 1.f);
}

void PlayerParticles::StopHealing() {
    engine::ParticleSystem* glow = Instance().healing.Get();
    if (!glow || !glow->GetObject().ActiveSelf()) return;
    engine::Object& object = glow->GetObject();
    engine::Tweens::Kill(object);
    engine::Tweens::Scale(object, 0.f, 1.f).OnComplete([] { Instance().SetHealingInactive(); });
}

void PlayerParticles::SetHealingInactive() {
    if (healing) healing->GetObject().SetActive(false);
}

void PlayerParticles::SetWalkEmission(bool emit) {
    if (auto* dust = Instance().walkParticles.Get()) dust->SetEmission(emit);
}

void PlayerSounds::Start() {
    // Read before Mute zeroes the volume, or Play would restore silence.
    if (footsteps) standardVolume = footsteps->Volume();
    Mute();
}

void PlayerSounds::Play() {
    if (footsteps) footsteps->SetVolume(standardVolume);
}

void PlayerSounds::Mute() {
    if (footsteps) footsteps->SetVolume(0.f);
}

}  // namespace quorrin
