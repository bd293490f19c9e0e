#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace quorrin {

// The player as villagers and dialogues meet it: the player character (the scene object named
// "Player"), where it stands, whether it is the one entering a volume, and whether it may walk.
// A dialogue takes movement away while it runs and gives it back as far as the open menus
// allow.
class PlayerReach {
public:
    static engine::Object* Player();
    static bool IsPlayer(const engine::Object& object);
    // None while the world holds no player.
    static std::optional<glm::vec3> Position();

    static void SetAllowMovement(bool allow);
    // Movement as the interface allows it: free exactly when no menu panel is open.
    static void AllowMovementByUi();
    // True while nobody is there to hold.
    static bool MovementAllowed();
};

}  // namespace quorrin
