#pragma once
#include <memory>
#include <vector>

#include "engine/core/data_reader.h"
#include "game/quests/quest_manager.h"
#include "game/combat/character_stats.h"

namespace quorrin {

// The authored campaign (data/quests.json), read and checked: every quest names an item,
// enemy kind or village building that exists, and no two share an id.
struct QuestCatalog {
    std::shared_ptr<QuestManagerSettings> settings;
    std::vector<std::shared_ptr<QuestData>> quests;
    std::vector<std::shared_ptr<CharacterStats>> enemyKinds;  // the kinds no other data describes

    static QuestCatalog Read(const engine::DataNode& node);
    // Makes the quests, the settings and the enemy kinds loaded assets.
    void Register() const;
};

}  // namespace quorrin
