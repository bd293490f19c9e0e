/*
 * Sums the levels of the two stats records and compares whole saves.
 */
#include "game/save/save_records.h"

#include <bit>
#include <tuple>

namespace quorrin {

uint32_t CombatStats::TotalLevel() const { return healthLevel + damageLevel + castRateLevel + critChanceLevel; }

uint32_t FriendStats::TotalLevel(const FriendStats& stats) {
    return stats.damageLevel + stats.critChanceLevel + stats.attackSpeedLevel;
}

bool GlobalSaveData::operator==(const GlobalSaveData& o) const {
    // The tie holds references, so nothing is copied. A field added to GlobalSaveData must be
    // listed here too, or equality ignores it; protectiveRadius is compared separately, by its
    // bits.
    auto fields = [](const GlobalSaveData& d) {
        return std::tie(d.dataName, d.gold, d.inventory, d.timeShrines, d.seenTutorials, d.ownedBuildings,
                        d.combatStats, d.camels, d.muteMusic, d.friends, d.questStats, d.activeQuests,
                        d.finishedQuests, d.bossLevel);
    };
    return fields(*this) == fields(o) &&
           std::bit_cast<uint32_t>(protectiveRadius) == std::bit_cast<uint32_t>(o.protectiveRadius);
}

}  // namespace quorrin
