#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/quests/quest_data.h"

namespace quorrin {

class BuildingData;
class CharacterStats;
class ResourceData;

// Slay a number of one kind of enemy; the kills are taken off the kind's counter on collection.
class KillQuest : public QuestData {
public:
    std::uint32_t requiredCount = 0;
    const CharacterStats* type = nullptr;
    // How many of them come to the village's edge while the quest is on (0: they stay in the desert).
    std::uint32_t comesNear = 0;

    void OnActivated() override {}
    void Refresh() override {}
    void Submit() override;
    bool IsFulfilled() const override;
    std::string ProgressText() const override;

private:
    static std::uint32_t CountEnemiesKilled(const std::string& id);
};

// Hold a number of one item; they are handed over on collection.
class ItemQuest : public QuestData {
public:
    std::int32_t requiredCount = 0;
    const ResourceData* required = nullptr;

    void OnActivated() override {}
    void Refresh() override {}
    void Submit() override;
    bool IsFulfilled() const override;
    std::string ProgressText() const override;
};

// Own buildings at given levels; nothing is consumed.
class BuildingQuest : public QuestData {
public:
    struct BuildingQuestData {
        const BuildingData* data = nullptr;
        std::uint32_t level = 1;  // 1: owned at all
    };
    std::vector<BuildingQuestData> requirements;

    void OnActivated() override {}
    void Refresh() override {}
    void Submit() override;
    bool IsFulfilled() const override;
    std::string ProgressText() const override;

private:
    // Asks the building manager, which reads the village's saved buildings.
    static bool RequirementIsMet(const BuildingQuestData& requirement);
};

// Reach a boss level at the arena.
class BossQuest : public QuestData {
public:
    std::uint32_t requiredLevel = 0;

    void OnActivated() override {}
    void Refresh() override {}
    void Submit() override;
    bool IsFulfilled() const override;
    std::string ProgressText() const override;
};

}  // namespace quorrin
