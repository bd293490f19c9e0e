/*
 * Hands out references into the one save record, filling in most absent sections on first use, and
 * marks the run as started.
 */
#include "game/core/game_manager.h"

#include "engine/core/log.h"

namespace quorrin {

namespace {
// Sections a loaded file may hold as null; the game works on them, so they become empty.
template <class T>
T& Ensure(std::optional<T>& field) {
    // Even a plain read through an accessor therefore changes a null section in the record to an
    // empty one.
    if (!field) field.emplace();
    return *field;
}
}  // namespace

void GameManager::SetUp() {
#ifdef QUORRIN_DEV
    engine::Log::SetDevEnabled(true);
#endif
}

CombatStats& GameManager::PlayerStats() { return Ensure(SaveData().combatStats); }
SaveList<std::string>& GameManager::SeenTutorials() { return Ensure(SaveData().seenTutorials); }
SaveList<CamelSaveData>& GameManager::CamelData() { return Ensure(SaveData().camels); }
SaveList<QuestSaveData>& GameManager::FinishedQuests() { return Ensure(SaveData().finishedQuests); }
QuestStatsSaveData& GameManager::QuestStats() { return Ensure(SaveData().questStats); }
SaveList<BuildingSaveData>& GameManager::OwnedBuildings() { return Ensure(SaveData().ownedBuildings); }
// Returned as it stands, without Ensure, so callers meet the field unfilled.
SaveListField<QuestSaveData>& GameManager::ActiveQuests() { return SaveData().activeQuests; }

void GameManager::Begin() {
    // Set before the event, so onStart listeners already see IsInit() as true.
    Instance().isInit_ = true;
    Instance().onStart.Raise();
}

}  // namespace quorrin
