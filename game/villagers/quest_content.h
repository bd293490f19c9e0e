#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"
#include "game/villagers/dialogue.h"
#include "game/villagers/job_tutorial.h"
#include "game/villagers/mission_data.h"
#include "game/villagers/tutorial_system.h"
#include "game/villagers/villager.h"

namespace quorrin {

class ResourceLookup;

// The village's authored life: villagers (data/villagers.json), what they say
// (data/dialogues.json), the mission chains (data/missions.json) and the help boxes and job
// tutorial (data/tutorials.json). Every fault is told as "file: field: what is wrong".
struct QuestContent {
    std::vector<std::shared_ptr<VillagerData>> villagers;
    std::vector<std::shared_ptr<DialogueSpeaker>> speakers;
    std::vector<std::shared_ptr<DialogueScene>> dialogues;
    std::shared_ptr<MissionChainData> instructorMissions, thursdayMissions, sundayMissions;
    // What the desert near the village gives: the kinds a fresh job asks for.
    std::vector<const ResourceData*> nearbyItems;
    std::shared_ptr<HelpBoxData> carefulMummies, timeShrines, friendCombat;
    std::shared_ptr<JobTutorialData> jobTutorial;

    using IconCheck = std::function<bool(const std::string&)>;
    using ResourceFind = std::function<const ResourceData*(const std::string&)>;

    static std::vector<std::shared_ptr<VillagerData>> ReadVillagers(const engine::DataNode& node);
    // Speakers' pictures must exist (villagers' portraits included, so read those first).
    void ReadDialogues(const engine::DataNode& node, const IconCheck& iconExists);
    void ReadMissions(const engine::DataNode& node, const ResourceFind& findResource);
    void ReadTutorials(const engine::DataNode& node, const IconCheck& iconExists);
    // Every villager's dialogue must exist.
    void CheckVillagerDialogues(const engine::DataNode& villagersNode) const;

    const DialogueScene* FindDialogue(const std::string& id) const;
    // Makes everything the loaded assets of its kinds.
    void Register() const;
};

}  // namespace quorrin
