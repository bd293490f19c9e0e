#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/state_value.h"

namespace quorrin {

// The player as automation sees and drives it.
class CombatAutomation {
public:
    static constexpr float kArrivalDistance = 2.f;
    static constexpr double kGotoPatience = 60;  // game seconds

    // {x, y, z, state, moving, allowMovement}
    static engine::StateValue PlayerState();
    // The active object of that name, else the nearest character (or other tappable thing) of
    // that class, such as "ScoreBoard"; null when there is neither.
    static engine::Object* FindCharacter(engine::Scene& scene, const std::string& name);
    // The class name of a tappable thing, without its namespace.
    static std::string ClassName(const engine::Object& object);

    // Walks the player to the object the way a player would: the stick held along a navigation
    // path and let go within kArrivalDistance. Runs the frames it takes (60 a second); throws
    // std::runtime_error when there is nothing of that name or the player is not there in time.
    static void Goto(engine::Scene& scene, const std::string& name);
    // "X Z": puts the player on the ground there.
    static void Teleport(engine::Scene& scene, const std::string& arguments);
};

}  // namespace quorrin
