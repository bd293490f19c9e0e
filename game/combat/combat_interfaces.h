#pragma once
#include <glm/vec3.hpp>

#include "game/combat/combat_team.h"

namespace quorrin {

// Takes damage. The receiver decides what a critical hit means: most enemies double it, the
// bosses only show it, the player ignores it.
template <class T>
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(T amount, bool isCrit) = 0;
};

// Shows its own health over the character.
class IHealthDisplay {
public:
    virtual ~IHealthDisplay() = default;
    virtual void CreateHealth() = 0;
    virtual void SetHealth(float newHealth) = 0;
};

class IKillable {
public:
    virtual ~IKillable() = default;
    virtual void Die() = 0;
};

// One area attack: a trigger sphere that damages the first character of the other team.
template <class T>
struct AttackData {
    T radius{};
    float power = 0;
    float duration = 0;  // seconds the sphere lives
    bool isCrit = false;
    glm::vec3 position{0.f};
    quorrin::CombatTeam CombatTeam = quorrin::CombatTeam::Player;
};

}  // namespace quorrin
