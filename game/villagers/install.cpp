/*
 * Brings villagers, dialogues, missions and tutorials into a scene: it reads and checks the data,
 * registers templates, creates the service objects and publishes state readers. ReadContent
 * gathers the data into one QuestContent, which Install then hands to the mission, tutorial and
 * village code. ResourceLookup must be filled beforehand, because missions resolve their resources
 * through it while they are read. The state functions build a fresh StateValue from live game data
 * on each call.
 */
#include "game/villagers/install.h"

#include "engine/ui/ui_system.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/villagers/dialogue_manager.h"
#include "game/villagers/invoker.h"
#include "game/villagers/job_board_ui.h"
#include "game/villagers/job_tutorial.h"
#include "game/villagers/mission_generator.h"
#include "game/villagers/mission_tracker.h"
#include "game/villagers/npc.h"
#include "game/villagers/quest_content.h"
#include "game/villagers/tutorial_system.h"
#include "game/villagers/village.h"

namespace quorrin::villagers {

namespace {

QuestContent::IconCheck Icons(engine::Scene& scene) {
    // The check keeps a plain pointer to the UI system and must not outlive it; without a UI
    // system an empty check is returned.
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return {};
    return [ui](const std::string& name) { return ui->Icons().Has(name); };
}

// The generator draws two kinds from the starter pool and up to three from all kinds.
void CheckPools(const engine::DataNode& resources) {
    const auto& lookup = ResourceLookup::Instance();
    if (lookup.starterItems.size() < 2) resources["starterItems"].Fail("must name at least 2 resource types for the jobs");
    // The message spells out its number, so it has to change along with MaxMissionResourceCount.
    if (lookup.items.size() < static_cast<std::size_t>(MissionGenerator::MaxMissionResourceCount))
        resources["items"].Fail("must hold at least 3 resource types for the jobs");
}

QuestContent ReadContent(Installer& installer) {
    auto& scene = installer.Scene();
    QuestContent content;
    // Kept in a variable because the dialogue check needs the same node again once the dialogues
    // are read.
    const engine::DataNode villagers = installer.Data("villagers.json");
    content.villagers = QuestContent::ReadVillagers(villagers);
    Village::RegisterPortraits(scene, content.villagers);
    content.ReadDialogues(installer.Data("dialogues.json"), Icons(scene));
    content.CheckVillagerDialogues(villagers);
    content.ReadMissions(installer.Data("missions.json"), [](const std::string& name) { return ResourceLookup::GetResourceData(name); });
    content.ReadTutorials(installer.Data("tutorials.json"), Icons(scene));
    CheckPools(installer.Data("resources.json"));
    return content;
}

void RegisterTemplates(engine::Scene& scene) {
    auto& templates = scene.Templates();
    templates.Register("JobBoardUi", &JobBoardUi::Build);
    templates.Register("MissionUi", &MissionUi::Build);
    templates.Register("MissionResourceUi", &MissionResourceUi::Build);
    templates.Register("TutorialUi", &TutorialUi::Build);
}

engine::StateValue Dialogue() {
    // HideTextBox leaves the last segment and its text in place, so this test is what keeps a
    // finished line from being reported. It also copes with a missing manager, hence Instance
    // comes after it.
    if (!DialogueManager::InDialogue()) return nullptr;
    const auto& manager = DialogueManager::Instance();
    engine::StateValue line = engine::StateValue::Object();
    const auto* segment = manager.currentDialogueSegment;
    line["speaker"] = segment && segment->dialogueSpeaker ? segment->dialogueSpeaker->speakerName : "";
    line["line"] = manager.currentTranslatedDialogueText;
    return line;
}

engine::StateValue Missions() {
    // With no missions the result is an empty list, not the null that Dialogue and JobBoard use
    // for "closed".
    engine::StateValue list = engine::StateValue::Array();
    for (const MissionData& mission : MissionGenerator::Missions()) {
        engine::StateValue entry = engine::StateValue::Object();
        engine::StateValue resources = engine::StateValue::Object();
        for (const auto& pair : mission.requiredResources) resources[pair.resource->resourceName] = pair.amount;
        entry["resources"] = std::move(resources);
        entry["reward"] = mission.reward;
        entry["deliverable"] = ResourceInventory::HasResources(mission.requiredResources);
        list.Push(std::move(entry));
    }
    return list;
}

// The open board's cards, top to bottom, where a player would press them; null while closed.
engine::StateValue JobBoard(engine::Scene& scene) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    JobBoardUi* board = JobBoardUi::Find();
    // A closing window can still be found, since WindowUi destroys its object half a second after
    // Close; its cards no longer count.
    if (!ui || !board || board->IsClosing()) return nullptr;
    engine::StateValue cards = engine::StateValue::Array();
    for (MissionUi* item : board->MissionItems()) {
        engine::StateValue card = engine::StateValue::Object();
        card["reward"] = item->data.reward;
        card["deliverable"] = item->IsCompletable();
        // A card without a button or a hold point is still listed, just without x and y, so the
        // list keeps the board's order and length.
        if (auto* button = item->button.Get())
            if (auto at = ui->HoldPoint(*button)) {
                card["x"] = at->x;
                card["y"] = at->y;
            }
        cards.Push(std::move(card));
    }
    return cards;
}

// Everyone a player may walk up to and tap: the object name `tap` takes and where they stand.
engine::StateValue Villagers(engine::Scene& scene) {
    engine::StateValue list = engine::StateValue::Array();
    for (Npc* npc : scene.FindComponents<Npc>()) {
        engine::StateValue entry = engine::StateValue::Object();
        const glm::vec3 at = npc->GetTransform().Position();
        entry["name"] = npc->GetObject().Name();
        entry["x"] = at.x;
        entry["z"] = at.z;
        // Both branches are wrapped in StateValue because a conditional needs a common type; a
        // villager without a dialogue gives null.
        entry["dialogue"] = npc->dialogue ? engine::StateValue(npc->dialogue->dialogueId) : engine::StateValue(nullptr);
        list.Push(std::move(entry));
    }
    return list;
}

engine::StateValue TutorialsSeen() {
    std::vector<std::string> seen;
    // Elements may be empty; these are skipped, so "a", empty, "b" is reported as "a", "b".
    for (const auto& id : GameManager::SeenTutorials().elements)
        if (id) seen.push_back(*id);
    return engine::StateValue::Texts(seen);
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    QuestContent content = ReadContent(installer);
    content.Register();
    RegisterTemplates(scene);

    auto& services = scene.CreateObject("Quests");
    services.AddComponent<MissionGenerator>().nearbyItems = content.nearbyItems;
    auto& tracker = services.AddComponent<MissionTracker>();
    // get() passes plain pointers that own nothing, and content ends with this function, so the
    // mission sets need an owner that outlives the tracker. The same holds for the tutorials
    // below.
    tracker.instructorMissions = content.instructorMissions.get();
    tracker.thursdayMissions = content.thursdayMissions.get();
    tracker.sundayMissions = content.sundayMissions.get();
    auto& tutorials = services.AddComponent<TutorialSystem>();
    tutorials.carefulMummies = content.carefulMummies.get();
    tutorials.timeShrines = content.timeShrines.get();
    tutorials.friendCombat = content.friendCombat.get();
    scene.CreateObject("Invoker").AddComponent<Invoker>();

    DialogueManager::Build(scene);
    // The player controller asks about dialogue through this function, which captures nothing and
    // gives false when there is no manager.
    PlayerController::SetDialogueCheck([] { return DialogueManager::InDialogue(); });
    JobNotificationUi::Build(scene);
    Village::Build(scene, content);

    installer.AddState("dialogue", Dialogue);
    installer.AddState("missions", Missions);
    installer.AddState("tutorialsSeen", TutorialsSeen);
    // The last two readers capture the scene by reference, so they are valid only while it lives;
    // the three above need no scene passed in.
    installer.AddState("jobBoard", [&scene] { return JobBoard(scene); });
    installer.AddState("villagers", [&scene] { return Villagers(scene); });
}

}  // namespace quorrin::villagers
