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
    // They shuffle up a little after play begins, while the player looks round the village.
    static constexpr float ArriveAfterSeconds = 8;
    static constexpr float FenceMargin = 12;   // beyond the safe area's edge: out of a spell's reach from inside
    static constexpr float NearMargin = 16;    // counted as near the village within this beyond the edge

    void Update() override;

private:
    void Gather(const KillQuest& quest);
    double nextCheck_ = 0;
    float played_ = 0;  // game seconds of play (the player free to move) in this run
    std::map<std::string, int> called_;  // by quest id: how many this run brought, at most twice the number asked
};

}  // namespace quorrin
