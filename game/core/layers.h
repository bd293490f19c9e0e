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
    // Tobbins: solid to everyone but the player, so a few of them following closely never pen the
    // player in against a wall, a stone or the well.
    CompanionLayer = 8,
};

}  // namespace quorrin
