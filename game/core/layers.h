#pragma once

namespace quorrin {

// Object layers of the game's world.
enum Layer : int {
    DefaultLayer = 0,
    GroundLayer = 1,
    ObstacleLayer = 2,
    CharacterLayer = 3,
    PickupLayer = 4,
    InterfaceLayer = 5,
    PlayerLayer = 6,
    // Volumes that only the player's body meets (an enemy's aggro zone).
    AggroLayer = 7,
};

}  // namespace quorrin
