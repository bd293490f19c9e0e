#include "game/quests/quest_manager.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/text_escape.h"
#include "game/quests/quest_stats_manager.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_combat.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

QuestManager& QuestManager::Instance() {
    auto* found = GameScene::HasCurrent() ? GameScene::Current().FindComponent<QuestManager>() : nullptr;
    if (!found) throw InvalidOperation("No QuestManager in current scene");
    return *found;
}

void QuestManager::Awake() {
    killListener_ =
        EnemyCombat::onEnemyKilled.Connect([](const CharacterStats& stats) { QuestStatsManager::AddEnemyKilled(stats); });
}

void QuestManager::OnDestroy() { killListener_.Disconnect(); }

const QuestManagerSettings& QuestManager::Settings() { return *Instance().settings; }
const std::vector<QuestData*>& QuestManager::ActiveQuests() { return Instance().activeQuests; }

SaveList<QuestSaveData>& QuestManager::SavedActive() {
    auto& field = GameManager::ActiveQuests();
    if (!field) field.emplace();
    return *field;
}

QuestData* QuestManager::Lookup(const std::string& id) {
    for (QuestData* quest : Settings().quests)
        if (quest->id == id) return quest;
    return nullptr;
}

QuestSaveData* QuestManager::LookupActiveSaveData(const std::string& id) {
    for (auto& record : SavedActive().elements)
        if (record && record->dataName == id) return &*record;
    return nullptr;
}

QuestSaveData* QuestManager::LookupFinishedSaveData(const std::string& id) {
    for (auto& record : GameManager::FinishedQuests().elements)
        if (record && record->dataName == id) return &*record;
    return nullptr;
}

bool QuestManager::IsCompleted(const QuestData& quest) { return LookupFinishedSaveData(quest.id) != nullptr; }

// A new game, a game whose active quests all went, and a campaign that grew since the save all
// come to the same thing: the active set is filled up from the first quests not yet finished.
void QuestManager::LoadActive() {
    auto& self = Instance();
    self.activeQuests.clear();
    self.Repair();
    self.AddStarterQuests();
    for (const auto& record : SavedActive().elements)
        if (QuestData* quest = Lookup(*record->dataName)) self.Activate(*quest);
}

namespace {
// Keeps the first record of each authored quest that `keep` accepts; tells what it dropped.
void KeepSound(SaveList<QuestSaveData>& list, const char* listName,
               const std::function<bool(const std::string& id)>& keep) {
    std::set<std::string> kept;
    SaveList<QuestSaveData> sound;
    engine::LogSummary dropped(true);
    for (const auto& record : list.elements) {
        const bool usable = record && record->dataName && QuestManager::Lookup(*record->dataName) &&
                            keep(*record->dataName) && !kept.count(*record->dataName);
        if (usable) {
            kept.insert(*record->dataName);
            sound.Add(record);
        } else {
            dropped.Add(std::string("quests: the saved ") + listName + " quest \"" +
                        engine::Excerpt(record && record->dataName ? *record->dataName : "(none)", 80) + "\" is left out");
        }
    }
    dropped.Flush();
    if (sound.Size() == list.Size()) return;
    list.elements = std::move(sound.elements);
    ++list.version;
}
}  // namespace

// A saved record is outside input. The campaign goes on from the nearest sound state: the
// finished list keeps each authored quest once (it was paid for), the active list keeps each
// authored quest that is not finished, each kind keeps its first kill counter, and kill counts
// that were written as negative numbers start again from nothing. The active set is topped up along the campaign afterwards.
void QuestManager::Repair() {
    auto& finished = GameManager::FinishedQuests();
    KeepSound(finished, "finished", [](const std::string&) { return true; });
    auto& active = SavedActive();
    KeepSound(active, "active", [](const std::string& id) { return !LookupFinishedSaveData(id); });
    if (auto& counters = GameManager::QuestStats().stats.enemiesKilled) {
        // Kills are counted on the first counter of a kind: a repeat was never read and goes.
        std::set<std::string> kinds;
        engine::LogSummary notes(true);
        const auto dropped = std::erase_if(counters->elements, [&kinds, &notes](const std::optional<StringInt>& c) {
            const bool usable = c && c->id && kinds.insert(*c->id).second;
            if (!usable) notes.Add("quests: a saved kill counter without a kind of its own is left out");
            return !usable;
        });
        notes.Flush();
        if (dropped > 0) ++counters->version;
        for (auto& counter : counters->elements)
            if (counter->count >= QuestStatsManager::kDamagedCount) {
                notes.Add("quests: the saved kill count of \"" + engine::Excerpt(*counter->id, 80) +
                          "\" is damaged; it starts at 0");
                counter->count = 0;
            }
        notes.Flush();
    }
}

void QuestManager::AddStarterQuests() {
    while (SavedActive().Size() < Settings().activeQuests) {
        QuestData* next = NextWaiting();
        if (!next) return;
        SaveQuestIfNew(*next);
    }
}

QuestData* QuestManager::NextWaiting() {
    for (QuestData* quest : Settings().quests)
        if (!IsCompleted(*quest) && !LookupActiveSaveData(quest->id)) return quest;
    return nullptr;
}

void QuestManager::SaveQuestIfNew(const QuestData& data) { SavedActive().Add(QuestSaveData(data)); }

void QuestManager::Activate(QuestData& quest) {
    activeQuests.push_back(&quest);
    quest.OnActivated();
}

void QuestManager::AddNext() {
    QuestData* next = NextWaiting();
    if (!next) return;
    SaveQuestIfNew(*next);
    Activate(*next);
}

void QuestManager::MarkQuestAsRead(const QuestSaveData& data) {
    for (auto& record : SavedActive().elements)
        if (record && record->dataName == data.dataName) record->seen = true;
}

void QuestManager::Submit(QuestData& quest) {
    auto& self = Instance();
    // Only what is on offer can be collected: a waiting or finished quest is never paid.
    if (std::find(self.activeQuests.begin(), self.activeQuests.end(), &quest) == self.activeQuests.end()) return;
    if (!quest.IsFulfilled()) return;
    quest.Submit();
    std::erase(self.activeQuests, &quest);
    // The payment and the move land in the same write: a quest is never paid and still active.
    SaveManager::Record([&self, &quest](GlobalSaveData&) {
        auto& active = SavedActive().elements;
        auto record = std::find_if(active.begin(), active.end(), [&quest](const std::optional<QuestSaveData>& r) {
            return r && r->dataName == quest.id;
        });
        if (record != active.end()) {
            active.erase(record);
            ++SavedActive().version;
        }
        GameManager::FinishedQuests().Add(QuestSaveData(quest));
        self.AddNext();
    });
    OnComplete.Raise();
}

std::vector<QuestData*> QuestManager::Collectable() {
    std::vector<QuestData*> ready;
    for (QuestData* quest : ActiveQuests())
        if (quest->IsFulfilled()) ready.push_back(quest);
    return ready;
}

}  // namespace quorrin
