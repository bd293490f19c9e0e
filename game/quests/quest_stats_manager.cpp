/*
 * Keeps a tally of kills per enemy id in the saved quest statistics: additions go through
 * SaveManager::Record, and a missing list or id reads as 0.
 */
#include "game/quests/quest_stats_manager.h"

#include <limits>

#include "game/combat/character_stats.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"

namespace quorrin {

namespace {
// Entries can be null, so each is tested before its id is read. The pointer reaches the list's own
// entry, so callers change the saved count through it.
StringInt* Find(SaveList<StringInt>& list, const std::string& id) {
    for (auto& counter : list.elements)
        if (counter && counter->id == id) return &*counter;
    return nullptr;
}
}  // namespace

// Kills are progress: they reach the file with this frame's save rather than waiting for the
// next coin.
void QuestStatsManager::AddEnemyKilled(const CharacterStats& stats, std::uint32_t amount) {
    SaveManager::Record([&stats, amount](GlobalSaveData&) {
        auto& field = GameManager::QuestStats().stats.enemiesKilled;
        // The list does not exist before the first kill.
        if (!field) field.emplace();
        if (StringInt* counter = Find(*field, stats.id)) {
            // A counter never wraps round to nothing.
            const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - counter->count;
            // With room for 2 more below the maximum, an amount of 5 adds only 2.
            counter->count += amount < room ? amount : room;
        } else {
            field->Add(StringInt{stats.id, amount});
        }
    });
}

void QuestStatsManager::RemoveData(SaveList<StringInt>& list, const std::string& id, std::uint32_t amount) {
    StringInt* counter = Find(list, id);
    if (!counter) return;
    // Stops at 0: taking 5 from 3 unsigned would wrap to a huge count.
    counter->count = counter->count > amount ? counter->count - amount : 0;
}

std::uint32_t QuestStatsManager::Count(const std::string& id) {
    auto& field = GameManager::QuestStats().stats.enemiesKilled;
    if (!field) return 0;
    const StringInt* counter = Find(*field, id);
    return counter ? counter->count : 0;
}

}  // namespace quorrin
