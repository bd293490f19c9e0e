#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Holds the run together: the one in-memory save record and the game-started flag.
class GameManager : public SceneSingleton<GameManager> {
public:
    explicit GameManager(GlobalSaveData authoredRecord) : globalSaveData(std::move(authoredRecord)) {}

    GlobalSaveData globalSaveData;
    // The run's stages as the title screen moves through them; pieces of the in-game interface
    // and the populations listen instead of being driven by name. In order: the title is up (the
    // in-game interface hides at once), play brings the in-game interface in, play begins the
    // enemy population, and finally onStart.
    engine::Event<> onTitle;
    engine::Event<> onShowInterface;
    engine::Event<> onBeginPopulation;
    engine::Event<> onStart;

    static GlobalSaveData& SaveData() { return Instance().globalSaveData; }
    static CombatStats& PlayerStats();
    static SaveList<std::string>& SeenTutorials();
    static SaveList<CamelSaveData>& CamelData();
    static SaveList<QuestSaveData>& FinishedQuests();
    static QuestStatsSaveData& QuestStats();
    static SaveList<BuildingSaveData>& OwnedBuildings();
    static SaveListField<QuestSaveData>& ActiveQuests();
    static std::uint32_t BossLevel() { return SaveData().bossLevel; }
    static void SetBossLevel(std::uint32_t level) { SaveData().bossLevel = level; }
    static bool IsInit() { return Instance().isInit_; }
    static void Begin();

protected:
    void SetUp() override;

private:
    bool isInit_ = false;
};

}  // namespace quorrin
