#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/quests/quest_data.h"
#include "game/core/assets.h"
#include "game/save/save_records.h"

namespace quorrin {

// The authored campaign and how much of it is offered at once.
class QuestManagerSettings : public Asset {
public:
    std::vector<QuestData*> quests;  // in the order they are offered
    std::uint32_t activeQuests = 3;
    std::uint32_t autoRefreshInterval = 10;
    // The end of the campaign: the villagers' words of thanks under their heading.
    std::string endingTitle, endingThanks;
};

// Keeps a few quests of the campaign active; collecting one chains in the next unfinished one,
// so the active set slides along the authored order. The active and finished quests and the
// "seen" marks live in the saved record.
class QuestManager : public engine::Component {
public:
    const QuestManagerSettings* settings = nullptr;
    std::vector<QuestData*> activeQuests;

    // Raised after every collected quest.
    static inline engine::Event<> OnComplete;

    static const QuestManagerSettings& Settings();
    static const std::vector<QuestData*>& ActiveQuests();
    // The launch load: the saved quests made sound, then activated; a game without active
    // quests starts the first unfinished ones.
    static void LoadActive();
    static QuestData* Lookup(const std::string& id);
    static void MarkQuestAsRead(const QuestSaveData& data);
    static void Submit(QuestData& quest);
    static bool IsCompleted(const QuestData& quest);
    // The active quests that can be collected now, in the order they are listed.
    static std::vector<QuestData*> Collectable();

    // Every enemy that dies counts on its kind's kill counter.
    void Awake() override;
    void OnDestroy() override;

private:
    static QuestManager& Instance();
    static SaveList<QuestSaveData>& SavedActive();
    void Repair();
    void AddStarterQuests();
    void Activate(QuestData& quest);
    static void SaveQuestIfNew(const QuestData& data);
    void AddNext();
    // The first quest of the campaign neither finished nor active.
    static QuestData* NextWaiting();
    static QuestSaveData* LookupActiveSaveData(const std::string& id);
    static QuestSaveData* LookupFinishedSaveData(const std::string& id);
    engine::Connection killListener_;
};

}  // namespace quorrin
