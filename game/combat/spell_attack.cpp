#include "game/combat/spell_attack.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/combat/combat_effects.h"

namespace quorrin {

glm::vec3 SpellAttack::Intercept(const glm::vec3& from, const glm::vec3& at, const glm::vec3& velocity, float speed,
                                 float longest) {
    const glm::vec3 d = at - from;
    // |d + v t| = speed t, a quadratic in t: (v.v - s^2) t^2 + 2 (d.v) t + d.d = 0.
    const float a = glm::dot(velocity, velocity) - speed * speed;
    const float b = 2 * glm::dot(d, velocity);
    const float c = glm::dot(d, d);
    float t = -1;
    if (std::abs(a) < 1e-6f) {
        if (std::abs(b) > 1e-6f) t = -c / b;
    } else {
        const float disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const float root = std::sqrt(disc);
            const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
            const float lo = std::min(t1, t2), hi = std::max(t1, t2);
            t = lo >= 0 ? lo : hi;
        }
    }
    // Out of reach (faster than the spell, and going away): aim where it will be at the end.
    if (!(t >= 0) || t > longest) t = longest;
    return at + velocity * t;
}

void SpellAttack::Lead(const glm::vec3& velocity) {
    target = Intercept(GetTransform().Position(), target, velocity, projectileSpeed);
}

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
