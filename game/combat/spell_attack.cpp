#include "game/combat/spell_attack.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/combat/combat_effects.h"

namespace quorrin {

void SpellAttack::Start() {
    glm::vec3 toTarget = target - GetTransform().Position();
    float length = glm::length(toTarget);
    // Aimed at its own spot it has nowhere to go; it waits out its life where it is.
    moveDir = length > 1e-6f ? toTarget / length : glm::vec3(0.f);
    GetScene().Destroy(GetObject(), LifeTime);
}

void SpellAttack::Update() {
    engine::Transform& t = GetTransform();
    glm::vec3 move = moveDir * (projectileSpeed * GetScene().Time().game.deltaTime);
    t.SetPosition(t.Position() + t.Rotation() * move);
}

// The spell bursts where it lands.
void SpellAttack::Struck() { CombatEffects::Request(CombatEffects::Kind::SpellHit, GetTransform().Position()); }

void SpellLook::Start() {
    auto* spell = GetObject().GetComponent<SpellAttack>();
    if (!look || !spell || glm::length(spell->moveDir) < 1e-6f) return;
    engine::Transform& t = look->GetTransform();
    t.LookAt(t.Position() + GetTransform().Rotation() * spell->moveDir);
}

}  // namespace quorrin
