#pragma once
#include <string>

#include "game/core/scene_singleton.h"

namespace quorrin {

// The templates of the world items that other parts of the game create: the cactus that grows
// on the farm, the rewards bosses and the cactus god scatter, the health drop.
class WorldItemReferences : public SceneSingleton<WorldItemReferences> {
public:
    std::string cactusPrefab = "Pickup/Cactus";
    std::string ankhPrefab = "Pickup/Ankh";
    std::string bigGoldPrefab = "Pickup/Large Gold";
    std::string mediumGoldPrefab = "Pickup/Medium Gold";
    std::string smallGoldPrefab = "Pickup/Small Gold";
    std::string healthPrefab = "HealthPotion";
};

}  // namespace quorrin
