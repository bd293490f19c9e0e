#pragma once
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/villagers/mission_data.h"

namespace quorrin {

// The authored mission chains: the instructor's own, and two offered only on one day of the
// week (by the desktop's local date). The job board draws only on the generator.
class MissionTracker : public SceneSingleton<MissionTracker> {
public:
    std::vector<MissionData> debug_availble;
    const MissionChainData* instructorMissions = nullptr;
    const MissionChainData* sundayMissions = nullptr;
    const MissionChainData* thursdayMissions = nullptr;
    std::vector<MissionData> completed;

    static std::vector<MissionData> GetActiveMissions();
    std::vector<MissionData> GetAvailableTimeMissions() const;
};

}  // namespace quorrin
