/*
 * Gathers the authored missions on offer at the moment of the call: the instructor's chain first,
 * then the current weekday's, if it has one. The result is a new list each time, with a copy kept
 * in debug_availble.
 */
#include "game/villagers/mission_tracker.h"

#include "engine/core/scene.h"

namespace quorrin {

namespace {
// Days as tm_wday counts them, from Sunday as 0.
constexpr int kSunday = 0;
constexpr int kThursday = 4;

// A chain that is not set adds nothing.
void Append(std::vector<MissionData>& list, const MissionChainData* chain) {
    if (chain) list.insert(list.end(), chain->requiredMissions.begin(), chain->requiredMissions.end());
}
}  // namespace

std::vector<MissionData> MissionTracker::GetActiveMissions() {
    auto& self = Instance();
    std::vector<MissionData> active;
    Append(active, self.instructorMissions);
    auto timed = self.GetAvailableTimeMissions();
    active.insert(active.end(), timed.begin(), timed.end());
    self.debug_availble = active;
    return active;
}

std::vector<MissionData> MissionTracker::GetAvailableTimeMissions() const {
    std::vector<MissionData> timed;
    const int weekday = GetScene().Time().wall.LocalNow().tm_wday;
    if (weekday == kThursday) Append(timed, thursdayMissions);
    if (weekday == kSunday) Append(timed, sundayMissions);
    return timed;
}

}  // namespace quorrin
