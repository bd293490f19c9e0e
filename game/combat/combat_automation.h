#pragma once
#include <limits>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/state_value.h"

namespace quorrin {

class PlayerController;

// The player as automation sees and drives it.
class CombatAutomation {
public:
    static constexpr float kArrivalDistance = 2.f;
    static constexpr double kGotoPatience = 60;  // game seconds

    // The player a command drives; a world without one (the world coming down or being rebuilt
    // under a script) is refused with "there is no player in the world".
    static PlayerController& Player();
    // {x, y, z, state, moving, allowMovement, health, maxHealth, alive, inCombat, target}
    static engine::StateValue PlayerState();
    // A place `goto` knows by a word of its own ("enemy": the nearest living enemy), found by
    // the subsystem that knows it; it comes before object names and classes.
    using PlaceFinder = std::function<engine::Object*(engine::Scene&)>;
    static void AddPlace(const std::string& word, PlaceFinder finder);
    // Walks the player to the object of that name, or to the nearest character of that class
    // (Tappable::FindNamedOrNearest), the way a player would: the stick held along a navigation
    // path and let go within kArrivalDistance. Runs the frames it takes through the script's
    // frame runner; throws std::runtime_error when there is nothing of that name, the player is
    // not there in time, or the world is rebuilt on the way.
    static void Goto(engine::Scene& scene, const std::string& name);
    // "X Z": puts the player on the ground there. The script's command passes the world's
    // bounds, and a place beyond them is refused.
    static void Teleport(engine::Scene& scene, const std::string& arguments,
                         float bounds = std::numeric_limits<float>::infinity());
};

}  // namespace quorrin
