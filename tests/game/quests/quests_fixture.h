#pragma once
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/quests/quest_manager.h"
#include "game/quests/quest_stats_manager.h"
#include "game/combat/character_stats.h"
#include "game/core/assets.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/buildings/building_manager.h"
#include "support/world_fixture.h"

namespace testing_support {

// The real world with the authored campaign, and the few moves a player makes with quests.
class CampaignTest : public WorldTest {
protected:
    // A launch followed by Play, so the in-game interface is up.
    void Play() {
        Launch();
        Click("Play");
        Seconds(2);
    }

    static std::vector<std::string> Ids(const std::vector<quorrin::QuestData*>& quests) {
        std::vector<std::string> ids;
        for (const auto* quest : quests) ids.push_back(quest->id);
        return ids;
    }
    static std::vector<std::string> SavedIds(const quorrin::SaveList<quorrin::QuestSaveData>& list) {
        std::vector<std::string> ids;
        for (const auto& record : list.elements) ids.push_back(record && record->dataName ? *record->dataName : "(null)");
        return ids;
    }
    static std::vector<std::string> ActiveIds() { return Ids(quorrin::QuestManager::ActiveQuests()); }
    static std::vector<std::string> SavedActiveIds() { return SavedIds(*quorrin::GameManager::ActiveQuests()); }
    static std::vector<std::string> FinishedIds() { return SavedIds(quorrin::GameManager::FinishedQuests()); }
    static std::vector<std::string> Campaign() { return Ids(quorrin::QuestManager::Settings().quests); }
    static quorrin::QuestData& Quest(const std::string& id) {
        auto* quest = quorrin::QuestManager::Lookup(id);
        if (!quest) throw std::runtime_error("no quest " + id);
        return *quest;
    }

    // What the enemies report when one of a kind dies.
    static void Kill(const std::string& kind, std::uint32_t count = 1) {
        for (auto* stats : quorrin::Assets::OfType<quorrin::CharacterStats>())
            if (stats->id == kind) {
                for (std::uint32_t i = 0; i < count; ++i) quorrin::QuestStatsManager::AddEnemyKilled(*stats);
                return;
            }
        throw std::runtime_error("no enemy kind " + kind);
    }
    static quorrin::ResourceStruct Item(const char* name) { return quorrin::ResourceStruct(std::string(name)); }
    // The village raises a building to a level, as the architect's sale does.
    static void Own(const std::string& building, std::uint32_t level) {
        quorrin::BuildingManager::UpgradeOrAddBuilding(quorrin::BuildingSaveData(building, level), true);
    }
};

}  // namespace testing_support
