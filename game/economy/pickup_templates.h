#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "game/economy/pickup_catalog.h"

namespace quorrin {

// The templates of every pickup: "Pickup/<resource name>" for each resource type, the farm's
// "Pickup/Cactus", the gold kinds, and the health drop. The catalog must outlive them.
class PickupTemplates {
public:
    static constexpr float TriggerRadius = 0.8f;
    // The name the fighters drop their potions by.
    static constexpr const char* HealthPotionTemplate = "HealthPotion";

    static void Register(engine::Scene& scene, const PickupCatalog& catalog,
                         const std::vector<const ResourceData*>& types);
};

}  // namespace quorrin
