#pragma once
#include <map>
#include <string>

#include "game/core/scene_singleton.h"

namespace quorrin {

class KillQuest;

// Brings a kill quest's monsters where its text puts them: while a quest that says its enemies
// come near the village (`comesNear`) is active and not yet done, that many of them (no more
// than the kills still asked) stand just outside the safe area on the player's side, so a new
// player meets them instead of searching the empty sand.
class QuestVisitors : public SceneSingleton<QuestVisitors> {
public:
    static constexpr float CheckSeconds = 2;
    static constexpr float FenceMargin = 4;    // beyond the safe area's edge
    static constexpr float NearMargin = 16;    // counted as near the village within this beyond the edge

    void Update() override;

private:
    void Gather(const KillQuest& quest);
    double nextCheck_ = 0;
    std::map<std::string, int> called_;  // by quest id: how many this run brought, at most twice the number asked
};

}  // namespace quorrin
