/*
 * Moves a particle marker and switches its emission, while Update sets its opacity from the
 * player's distance; without a particle system these calls do nothing beyond moving it.
 */
#include "game/combat/walk_target_particles.h"

#include <glm/geometric.hpp>

#include "engine/render/particle_system.h"
#include "game/combat/player_controller.h"

namespace quorrin {

namespace {
engine::ParticleSystem* Particles() { return WalkTargetParticles::Instance().GetObject().GetComponent<engine::ParticleSystem>(); }
}  // namespace

void WalkTargetParticles::SetPosition(const glm::vec3& pos) { Instance().GetTransform().SetPosition(pos); }

void WalkTargetParticles::Show() {
    if (auto* ps = Particles()) ps->SetEmission(true);
}

void WalkTargetParticles::Hide() {
    if (auto* ps = Particles()) ps->SetEmission(false);
}

void WalkTargetParticles::Update() {
    auto* ps = Particles();
    if (!ps) return;
    glm::vec3 d = PlayerController::Position() - GetTransform().Position();
    // Opacity follows the squared distance: 0 on the spot, 0.15 at one unit, 0.6 at two, and past
    // 1 from about 2.6 units.
    ps->startColor = glm::vec4(1.f, 1.f, 1.f, 0.15f * glm::dot(d, d));
    ps->startColorAlt = ps->startColor;
}

}  // namespace quorrin
