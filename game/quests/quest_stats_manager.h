#pragma once
#include <cstdint>
#include <string>

#include "game/save/save_records.h"

namespace quorrin {

class CharacterStats;

// The kill counters of the saved record, one per enemy kind in order of its first kill.
class QuestStatsManager {
public:
    // Every kill counts from the start of the game, whether or not a kill quest wants it.
    static void AddEnemyKilled(const CharacterStats& stats, std::uint32_t amount = 1);
    static void RemoveData(SaveList<StringInt>& list, const std::string& id, std::uint32_t amount);
    // The kills counted for a kind, 0 when it was never killed.
    static std::uint32_t Count(const std::string& id);
    // A saved count at or above this was written as a negative number: it is no count at all.
    static constexpr std::uint32_t kDamagedCount = 0x80000000u;
};

}  // namespace quorrin
