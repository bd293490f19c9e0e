#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "game/villagers/quest_content.h"

namespace quorrin {

// Puts the authored villagers into the world, each at its place, with its figure, idle, voice
// and, for the mission instructor, her notice board and the marker over her head.
class Village {
public:
    static void Build(engine::Scene& scene, const QuestContent& content);
    // Draws each villager's picture for the dialogue box, once for the interface's lifetime.
    static void RegisterPortraits(engine::Scene& scene, const std::vector<std::shared_ptr<VillagerData>>& villagers);
};

}  // namespace quorrin
