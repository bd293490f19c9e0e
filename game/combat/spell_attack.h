#pragma once
#include <glm/vec3.hpp>

#include "game/combat/hitbox.h"

namespace quorrin {

// A spell projectile: flies straight at the point it was aimed at, past it if it meets no one,
// hurts the first character of the other team it touches, and is gone after LifeTime. Aimed at a
// moving character, the point is where the character will be when the spell gets there.
class SpellAttack : public Hitbox {
public:
    static constexpr float LifeTime = 5.f;

    glm::vec3 target{0.f};
    glm::vec3 moveDir{0.f};
    float projectileSpeed = 10;

    // Where a spell from `from` at `speed` meets a character now at `at` moving at `velocity`:
    // the nearest meeting within `longest` seconds, else where the character is after them.
    static glm::vec3 Intercept(const glm::vec3& from, const glm::vec3& at, const glm::vec3& velocity, float speed,
                               float longest = LifeTime);
    // Moves the aim point (`target`, where the character is now) to the meeting; before Start.
    void Lead(const glm::vec3& velocity);

    void Start() override;
    void Update() override;

protected:
    void Struck() override;
};

// Turns a spell's look towards its flight (a thorn points where it flies, a bone tumbles along
// it); the projectile's own axes stay as authored.
class SpellLook : public engine::Component {
public:
    engine::Handle<engine::Object> look;
    void Start() override;
};

}  // namespace quorrin
