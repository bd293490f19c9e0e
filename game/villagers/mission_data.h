#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/assets.h"
#include "game/economy/resource_data.h"

namespace quorrin {

// One delivery job of the job board: a few kinds of resources, each asked once, and the gold
// it pays. A value: two missions are the same when they ask the same and pay the same.
struct MissionData {
    MissionData() = default;
    MissionData(std::vector<ResourceAmount> resources, std::uint32_t reward)
        : requiredResources(std::move(resources)), reward(reward) {}

    std::vector<ResourceAmount> requiredResources;
    std::uint32_t reward = 0;

    friend bool operator==(const MissionData& a, const MissionData& b) {
        if (a.reward != b.reward || a.requiredResources.size() != b.requiredResources.size()) return false;
        for (std::size_t i = 0; i < a.requiredResources.size(); ++i)
            if (a.requiredResources[i].resource != b.requiredResources[i].resource ||
                a.requiredResources[i].amount != b.requiredResources[i].amount)
                return false;
        return true;
    }
};

// An authored chain of missions (the instructor's own, and the ones of special weekdays).
class MissionChainData : public Asset {
public:
    std::string chainName;
    std::vector<MissionData> requiredMissions;
};

}  // namespace quorrin
