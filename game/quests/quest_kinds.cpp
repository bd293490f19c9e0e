/*
 * Implements the four quest kinds, which work out their progress from the game's counters,
 * inventory, buildings and boss level whenever they are asked. Submit checks IsFulfilled again
 * before it pays the gold; kill and item quests also use up what they counted.
 */
#include "game/quests/quest_kinds.h"

#include <algorithm>

#include "game/quests/quest_stats_manager.h"
#include "game/combat/character_stats.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/buildings/building_data.h"
#include "game/buildings/building_manager.h"

namespace quorrin {

// ---- kill ----

std::uint32_t KillQuest::CountEnemiesKilled(const std::string& id) { return QuestStatsManager::Count(id); }

// The counter has to reach the count the progress line asks for: "Slayed 5 out of 5" can be
// collected.
bool KillQuest::IsFulfilled() const { return CountEnemiesKilled(type->id) >= requiredCount; }

// The count is not capped, so seven kills for a quest of five read "Slayed 7 out of 5".
std::string KillQuest::ProgressText() const {
    return "Slayed " + std::to_string(CountEnemiesKilled(type->id)) + " out of " + std::to_string(requiredCount) + " " +
           type->displayName;
}

void KillQuest::Submit() {
    if (!IsFulfilled()) return;
    auto& counters = GameManager::QuestStats().stats.enemiesKilled;
    // Asks for the required number to be taken off, not the whole count. The counters may not
    // exist yet, and then there is nothing to take.
    if (counters) QuestStatsManager::RemoveData(*counters, type->id, requiredCount);
    EconomySystem::AddGold(reward);
}

// ---- item ----

bool ItemQuest::IsFulfilled() const {
    return ResourceInventory::HasEnoughOfResource(ItemInfo(*required, requiredCount));
}

std::string ItemQuest::ProgressText() const {
    return "Found " + std::to_string(ResourceInventory::CountResources(ResourceStruct(*required))) + " out of " +
           required->CountText(requiredCount);
}

void ItemQuest::Submit() {
    if (!IsFulfilled()) return;
    ResourceInventory::Remove(ResourceStruct(*required), requiredCount);
    EconomySystem::AddGold(reward);
}

// ---- building ----

bool BuildingQuest::RequirementIsMet(const BuildingQuestData& requirement) {
    const std::int32_t level = BuildingManager::BuildingLevel(requirement.data->buildingId);
    // The sign is tested before the cast: a level of -1 would turn into 4294967295 and meet any
    // requirement.
    return level > 0 && static_cast<std::uint32_t>(level) >= requirement.level;
}

// An empty list counts as fulfilled, and ProgressText is then empty too.
bool BuildingQuest::IsFulfilled() const { return std::all_of(requirements.begin(), requirements.end(), RequirementIsMet); }

std::string BuildingQuest::ProgressText() const {
    if (requirements.empty()) return "";
    const BuildingQuestData& first = requirements.front();
    const std::string& name = first.data->displayName;
    // With several requirements the first building's name stands for them all and no level is
    // shown.
    if (requirements.size() > 1) return "Rebuild " + name;
    if (first.level == 1) return "Rebuild the " + name;
    return "Upgrade the " + name + " to level " + std::to_string(first.level);
}

// Nothing is consumed, so a second call would pay again; QuestManager::Submit prevents that by
// dropping the quest from the active list right after paying.
void BuildingQuest::Submit() {
    if (!IsFulfilled()) return;
    EconomySystem::AddGold(reward);
}

// ---- boss ----

bool BossQuest::IsFulfilled() const { return GameManager::BossLevel() >= requiredLevel; }

std::string BossQuest::ProgressText() const {
    return "Reached level " + std::to_string(GameManager::BossLevel()) + " out of " + std::to_string(requiredLevel);
}

void BossQuest::Submit() {
    if (!IsFulfilled()) return;
    EconomySystem::AddGold(reward);
}

}  // namespace quorrin
