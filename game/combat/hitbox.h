#pragma once
#include "engine/core/component.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/combat_team.h"

namespace quorrin {

// A trigger sphere that turns an attack into damage: the first character of the other team
// with a damage interface that it overlaps takes `attackPower`, and the hitbox is gone.
class Hitbox : public engine::Component {
public:
    float attackPower = 0;
    CombatTeam combatTeam = CombatTeam::Player;
    bool isCrit = false;

    // A new object "Hitbox" at the record's position, removing itself after its duration.
    static Hitbox& Create(const AttackData<float>& data);

    void OnTriggerStay(engine::Object& other) override;

    // It has damaged its one character (it disappears at the end of the frame).
    bool Spent() const { return spent_; }

protected:
    // After the damage is dealt: how the attack shows it landed.
    virtual void Struck() {}

private:
    bool spent_ = false;
};

}  // namespace quorrin
