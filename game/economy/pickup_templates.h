#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "game/economy/pickup_catalog.h"

namespace quorrin {

// The templates of every pickup: "Pickup/<resource name>" for each resource type, the farm's
// "Pickup/Cactus", the gold kinds and "Pickup/Health Potion". The catalog must outlive them.
class PickupTemplates {
public:
    static constexpr float TriggerRadius = 0.8f;

    static void Register(engine::Scene& scene, const PickupCatalog& catalog,
                         const std::vector<const ResourceData*>& types);
};

}  // namespace quorrin
