#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "game/core/scene_singleton.h"
#include "game/villagers/mission_data.h"

namespace quorrin {

// Keeps the three missions of the job board. A fresh set is drawn at every start (missions are
// never saved); a player who already holds several kinds of resources finds at least two jobs
// they can deliver at once. A delivered mission gives way to a new random one.
class MissionGenerator : public SceneSingleton<MissionGenerator> {
public:
    static constexpr int MissionCount = 3;
    static constexpr int MaxMissionResourceCount = 3;
    static constexpr int MaxRequiredItem = 3;

    engine::Event<> onComplete;
    std::vector<MissionData> missions;
    // The kinds a fresh job asks for: what the desert near the village gives (data/missions.json).
    std::vector<const ResourceData*> nearbyItems;

    static const std::vector<MissionData>& Missions() { return Instance().missions; }
    static bool HasMissions() { return !Instance().missions.empty(); }
    static void Create();
    static MissionData AddRandom();
    static MissionData GenerateRandomMission();
    static void Remove(const MissionData& data);
    static bool AnyCompletable();
    static void Complete();

    void Start() override;

private:
    static std::vector<MissionData> GenerateMissions(int count);
    static MissionData GenerateFallbackMission();
    static MissionData GenerateCompletableMission();
    static std::uint32_t GetReward(const std::vector<ResourceAmount>& resources);
};

}  // namespace quorrin
