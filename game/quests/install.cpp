/*
 * Wires the quest campaign into a scene. Install reads the quest data into a catalog, registers
 * it, creates the manager, compass, visitors and button objects, and then hands over window
 * builders, a load callback, script states and script commands. The state functions above it build
 * a fresh value on each call from GameManager's records and QuestManager's quests. The manager and
 * the button share one settings object by plain pointer, so the catalog has to be read before
 * either is made.
 */
#include "game/quests/install.h"

#include <stdexcept>

#include "engine/ui/ui_system.h"
#include "game/quests/progress_board_ui.h"
#include "game/quests/quest_automation.h"
#include "game/quests/quest_compass.h"
#include "game/quests/quest_visitors.h"
#include "game/quests/quest_button_ui.h"
#include "game/quests/quest_catalog.h"
#include "game/quests/quest_kinds.h"
#include "game/quests/quest_manager.h"
#include "game/quests/quest_screen_ui.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_automation.h"
#include "game/core/game_manager.h"
#include "game/economy/resource_data.h"
#include "game/ui/motion.h"
#include "game/buildings/building_data.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/core/controls.h"

namespace quorrin::quests {

namespace {

// The component keeps the address of settings, so the settings must outlive the button.
void BuildQuestButton(engine::Scene& scene, const QuestManagerSettings& settings) {
    auto& ui = UiOf(scene);
    auto& object = scene.CreateObject("QuestButtonUi");
    auto& group = ui.Root().Add<engine::Widget>("QuestButton");
    group.SetAnchor({1, 0.62f});
    // The pivot is on the right edge, so x -18 leaves a gap of 18 there. Hiding adds
    // QuestButtonUi::MoveDistance: -18 + 250 = 232, and with a width of 112 the left edge ends 120
    // past the anchor. A wider button or another offset must keep that last number positive, or
    // part of the button stays in view.
    group.rect.pivot = {1, 0.5f};
    group.SetSize({112, 132});
    group.rect.anchoredPosition = {-18, 0};
    auto& button = UiStyle::IconButton(group, "quests", "star", "Quests", 104);
    button.SetAnchor({0.5f, 0.5f});
    object.AddComponent<UiElement>(group);
    auto& quests = object.AddComponent<QuestButtonUi>();
    quests.uiGroup = &group;
    quests.button = &button;
    quests.settings = &settings;
    object.AddComponent<GameUi::ReactiveButton>(button);
    object.AddComponent<ShortcutBinding>(button, Controls::Action::Quests);
}

// Empty records and records without a name are skipped, so the array can be shorter than the list:
// three records, one of them empty, give two ids.
engine::StateValue Ids(const std::vector<std::optional<QuestSaveData>>& records) {
    engine::StateValue ids = engine::StateValue::Array();
    for (const auto& record : records)
        if (record && record->dataName) ids.Push(*record->dataName);
    return ids;
}

engine::StateValue Quests() {
    engine::StateValue state = engine::StateValue::Object();
    const auto& active = GameManager::ActiveQuests();
    // The active list may be absent; a script still finds an array under this key, just an empty
    // one.
    state["active"] = active ? Ids(active->elements) : engine::StateValue::Array();
    state["finished"] = Ids(GameManager::FinishedQuests().elements);
    engine::StateValue collectable = engine::StateValue::Array();
    for (const QuestData* quest : QuestManager::Collectable()) collectable.Push(quest->id);
    state["collectable"] = collectable;
    return state;
}

// The titles a player reads on the quest screen, in the order of `quests.collectable`.
engine::StateValue CollectableTitles() {
    engine::StateValue titles = engine::StateValue::Array();
    // Same source as quests.collectable and equally unfiltered, so title n belongs to id n as long
    // as both are read at the same moment.
    for (const QuestData* quest : QuestManager::Collectable()) titles.Push(quest->name);
    return titles;
}

// What each active quest asks, as its card on the quest screen tells it.
engine::StateValue QuestGoals() {
    engine::StateValue goals = engine::StateValue::Array();
    for (const QuestData* quest : QuestManager::ActiveQuests()) {
        engine::StateValue goal = engine::StateValue::Object();
        goal["id"] = quest->id;
        goal["progress"] = quest->ProgressText();
        // The kind is told by the object's class. A quest class without a branch here comes out as
        // "other", with its id and progress but no goal numbers.
        if (const auto* kill = dynamic_cast<const KillQuest*>(quest)) {
            goal["kind"] = "kill";
            // Without a type the key is left out rather than set empty, so a reader has to test
            // for it.
            if (kill->type) goal["enemy"] = kill->type->id;
            goal["count"] = kill->requiredCount;
        } else if (const auto* item = dynamic_cast<const ItemQuest*>(quest)) {
            goal["kind"] = "item";
            if (item->required) goal["item"] = item->required->resourceName;
            goal["count"] = item->requiredCount;
        } else if (const auto* building = dynamic_cast<const BuildingQuest*>(quest)) {
            goal["kind"] = "building";
            engine::StateValue levels = engine::StateValue::Object();
            // Keyed by building id: two needs for one building, level 2 and then level 3, leave
            // the later one, 3.
            for (const auto& need : building->requirements)
                if (need.data) levels[need.data->buildingId] = need.level;
            goal["buildings"] = std::move(levels);
        } else if (const auto* boss = dynamic_cast<const BossQuest*>(quest)) {
            goal["kind"] = "boss";
            goal["level"] = boss->requiredLevel;
        } else {
            goal["kind"] = "other";
        }
        goals.Push(std::move(goal));
    }
    return goals;
}

// A kind without a counter gets no key instead of a zero, and without a list the object is empty.
engine::StateValue KillCounters() {
    engine::StateValue counters = engine::StateValue::Object();
    if (const auto& list = GameManager::QuestStats().stats.enemiesKilled)
        for (const auto& counter : list->elements)
            if (counter && counter->id) counters[*counter->id] = counter->count;
    return counters;
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    const engine::DataNode data = installer.Data("quests.json");
    QuestCatalog catalog = QuestCatalog::Read(data);
    catalog.Register();

    auto& manager = scene.CreateObject("QuestManager");
    // The catalog is local to Install while this pointer stays in the manager, so it depends on
    // the shared pointers that Register passed to Assets.
    manager.AddComponent<QuestManager>().settings = catalog.settings.get();
    scene.CreateObject("QuestCompass").AddComponent<QuestCompass>();
    scene.CreateObject("QuestVisitors").AddComponent<QuestVisitors>();
    BuildQuestButton(scene, *catalog.settings);

    auto& templates = scene.Templates();
    templates.Register("QuestScreenUi", &QuestScreenUi::Build);
    templates.Register("QuestUi", &QuestUi::Build);
    templates.Register("ProgressBoardUi", &ProgressBoardUi::Build);

    installer.OnLaunchLoad(LaunchSection::ActiveQuests, [](const GlobalSaveData&) { QuestManager::LoadActive(); });
    installer.AddState("quests", Quests);
    installer.AddState("killCounters", KillCounters);
    installer.AddState("collectableTitles", CollectableTitles);
    installer.AddState("questGoals", QuestGoals);
    installer.AddState("quarry", &QuestAutomation::QuarryCount);
    installer.AddState("compass", &QuestCompass::State);
    // The command lambdas hold the scene by reference, so they must not run once it is gone.
    installer.AddCommand("dismiss", [&scene](const std::string& arguments) {
        if (!arguments.empty()) throw std::runtime_error("dismiss takes no words after it");
        QuestAutomation::Dismiss(scene);
    });
    installer.AddCommand("follow", [&scene](const std::string& arguments) { QuestCompass::Follow(scene, arguments); });
    // This name must match the one QuestAutomation::Hunt passes to CombatAutomation::Goto when it
    // walks to a wanted enemy.
    CombatAutomation::AddPlace("quarry", &QuestAutomation::NearestQuarry);
    installer.AddCommand("hunt", [&scene](const std::string& arguments) {
        // "hunt mummy" passes; "hunt mummy goblin" is refused before the hunt begins.
        if (arguments.find(' ') != std::string::npos) throw std::runtime_error("hunt takes at most one kind, as hunt mummy");
        if (arguments.empty()) return QuestAutomation::Hunt(scene);
        // If no active quest still wants this kind the hunt returns at once, but with no kill
        // quest active at all it throws.
        QuestAutomation::Hunt(scene, arguments);
    });
}

}  // namespace quorrin::quests
