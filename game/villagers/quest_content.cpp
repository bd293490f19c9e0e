/*
 * Reads villagers, dialogues, missions and tutorials from data nodes into shared assets, checking
 * values on the way; Register then hands the lot to Assets. A bad value ends in Fail on the node
 * that holds it, and the code that follows relies on Fail not returning: a resource that was not
 * found would otherwise be stored as null. Names are resolved while reading, except a villager's
 * dialogue, which stays an id until CheckVillagerDialogues runs; that needs both villagers and
 * dialogues filled first.
 */
#include "game/villagers/quest_content.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/core/assets.h"

namespace quorrin {

namespace {
// Most of one resource a mission may ask.
constexpr int kMostAsked = 999;
// A fresh job asks for up to three kinds.
constexpr int kJobKinds = 3;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An empty iconExists switches the check off, so content can be read where no icon set is at hand.
void CheckIcon(const engine::DataNode& node, const std::string& icon, const QuestContent::IconCheck& iconExists) {
    if (iconExists && !iconExists(icon)) node.Fail("no icon is named " + Quoted(icon));
}

VillagerLook ReadLook(const engine::DataNode& node) {
    VillagerLook look;
    look.skin = node["skin"].Colour();
    look.robe = node["robe"].Colour();
    look.accent = node["accent"].Colour();
    look.hair = node["hair"].Colour();
    // Headwear and prop fall back to none, which must itself be a known name, as the default goes
    // through the same check.
    look.headwear = node.String("headwear", "none");
    if (!VillagerLook::KnownHeadwear(look.headwear))
        node["headwear"].Fail("must be scarf, turban, straw, fez or none, not " + Quoted(look.headwear));
    look.prop = node.String("prop", "none");
    if (!VillagerLook::KnownProp(look.prop)) node["prop"].Fail("must be staff, apron, basket, jar or none, not " + Quoted(look.prop));
    look.beard = node.Bool("beard", false);
    // Height and width run from 0.4 to 2, and are 1 when left out. The upper limit is tested
    // afterwards; the default passes it, so that Fail is reached only with a value that was
    // written.
    look.height = node.Has("height") ? node["height"].FloatAtLeast(0.4f) : 1.f;
    look.width = node.Has("width") ? node["width"].FloatAtLeast(0.4f) : 1.f;
    if (look.height > 2.f) node["height"].Fail("must be at most 2");
    if (look.width > 2.f) node["width"].Fail("must be at most 2");
    return look;
}

MissionData ReadMission(const engine::DataNode& node, const QuestContent::ResourceFind& findResource) {
    MissionData mission;
    const engine::DataNode resources = node["resources"];
    if (!resources.IsObject()) resources.Fail("must be an object of resource name and amount");
    // The order of the keys becomes the order of the resources, and MissionData's == compares
    // place by place: the same two resources the other way round make a different mission.
    for (const std::string& name : resources.Keys()) {
        const ResourceData* type = findResource(name);
        if (!type) resources[name].Fail("no resource type is named " + Quoted(name));
        mission.requiredResources.push_back({type, resources[name].IntBetween(1, kMostAsked)});
    }
    if (mission.requiredResources.empty()) resources.Fail("must ask for at least one resource");
    mission.reward = node["reward"].Unsigned();
    return mission;
}

std::shared_ptr<MissionChainData> ReadChain(const engine::DataNode& node, const QuestContent::ResourceFind& find) {
    auto chain = std::make_shared<MissionChainData>();
    chain->chainName = node["chainName"].NonEmptyString();
    // An empty list of missions passes and gives a chain that offers nothing.
    for (const auto& mission : node["requiredMissions"].Items()) chain->requiredMissions.push_back(ReadMission(mission, find));
    return chain;
}

std::shared_ptr<HelpBoxData> ReadHelpBox(const engine::DataNode& node, const QuestContent::IconCheck& iconExists) {
    auto box = std::make_shared<HelpBoxData>();
    box->id = node["id"].NonEmptyString();
    box->topText = node["topText"].NonEmptyString();
    box->infoText = node["infoText"].NonEmptyString();
    box->bottomText = node["bottomText"].NonEmptyString();
    box->sprite = node["sprite"].NonEmptyString();
    CheckIcon(node["sprite"], box->sprite, iconExists);
    box->shiny = node.Bool("shiny", true);
    box->pause = node["pause"].Bool();
    return box;
}
}  // namespace

std::vector<std::shared_ptr<VillagerData>> QuestContent::ReadVillagers(const engine::DataNode& node) {
    std::vector<std::shared_ptr<VillagerData>> villagers;
    std::set<std::string> ids;
    int instructors = 0;
    for (const auto& entry : node["villagers"].Items()) {
        auto villager = std::make_shared<VillagerData>();
        villager->id = entry["id"].NonEmptyString();
        if (villager->id.find_first_of(" \t") != std::string::npos) entry["id"].Fail("must be one word (it names the villager in the world)");
        // The second part of insert's result tells whether the id was new, so one lookup both
        // tests and records it.
        if (!ids.insert(villager->id).second) entry["id"].Fail(Quoted(villager->id) + " is used twice");
        villager->villagerName = entry["name"].NonEmptyString();
        villager->instructor = entry.Bool("instructor", false);
        instructors += villager->instructor ? 1 : 0;
        villager->position = entry["position"].Vec3();
        villager->preventSpinning = entry.Bool("preventSpinning", false);
        // Kept as text: whether such a dialogue exists is tested by CheckVillagerDialogues.
        villager->dialogueId = entry["dialogue"].NonEmptyString();
        villager->idle = entry.String("idle", "breathe");
        if (!VillagerData::KnownIdle(villager->idle))
            entry["idle"].Fail("must be breathe, nod, sway, knead or hop, not " + Quoted(villager->idle));
        villager->look = ReadLook(entry["look"]);
        villagers.push_back(std::move(villager));
    }
    if (instructors != 1) node["villagers"].Fail("must hold exactly one instructor (the keeper of the job board)");
    return villagers;
}

void QuestContent::ReadDialogues(const engine::DataNode& node, const IconCheck& iconExists) {
    // Speakers come first because the lines below look them up. Both lists are added to, not
    // cleared, so reading the same node twice fails on the first repeated id.
    for (const auto& entry : node["speakers"].Items()) {
        auto speaker = std::make_shared<DialogueSpeaker>();
        speaker->id = entry["id"].NonEmptyString();
        for (const auto& known : speakers)
            if (known->id == speaker->id) entry["id"].Fail(Quoted(speaker->id) + " is used twice");
        speaker->speakerName = entry["speakerName"].NonEmptyString();
        speaker->voiceEvent = entry.String("voiceEvent", "");
        speaker->speakerSprite = entry["speakerSprite"].NonEmptyString();
        CheckIcon(entry["speakerSprite"], speaker->speakerSprite, iconExists);
        speakers.push_back(std::move(speaker));
    }
    for (const auto& entry : node["dialogues"].Items()) {
        auto scene = std::make_shared<DialogueScene>();
        scene->dialogueId = entry["dialogueId"].NonEmptyString();
        if (FindDialogue(scene->dialogueId)) entry["dialogueId"].Fail(Quoted(scene->dialogueId) + " is used twice");
        scene->onlyShowOnce = entry.Bool("onlyShowOnce", false);
        for (const auto& line : entry["segments"].Items()) {
            DialogueSegment segment;
            const std::string who = line["speaker"].NonEmptyString();
            // The segment gets a plain pointer while speakers keeps the owner. Growth of the list
            // does not move the speaker itself, but it must stay owned for as long as the dialogue
            // is used.
            for (const auto& speaker : speakers)
                if (speaker->id == who) segment.dialogueSpeaker = speaker.get();
            if (!segment.dialogueSpeaker) line["speaker"].Fail("no speaker is named " + Quoted(who));
            segment.dialogueString = line["text"].NonEmptyString();
            segment.richText = line.Bool("richText", false);
            scene->dialogueSegments.push_back(std::move(segment));
        }
        if (scene->dialogueSegments.empty()) entry["segments"].Fail("must hold at least one line");
        dialogues.push_back(std::move(scene));
    }
}

void QuestContent::ReadMissions(const engine::DataNode& node, const ResourceFind& findResource) {
    const engine::DataNode chains = node["chains"];
    instructorMissions = ReadChain(chains["instructorMissions"], findResource);
    thursdayMissions = ReadChain(chains["thursdayMissions"], findResource);
    sundayMissions = ReadChain(chains["sundayMissions"], findResource);
    const engine::DataNode nearby = node["nearbyItems"];
    // Unlike the speakers and dialogues, this list starts over, so a second reading replaces the
    // first.
    nearbyItems.clear();
    for (const auto& entry : nearby.Items()) {
        const std::string name = entry.NonEmptyString();
        const ResourceData* type = findResource(name);
        if (!type) entry.Fail("no resource type is named " + Quoted(name));
        // Compared by resource type, so two names that lead to the same one count as a repeat too.
        if (std::find(nearbyItems.begin(), nearbyItems.end(), type) != nearbyItems.end()) entry.Fail("is named twice");
        nearbyItems.push_back(type);
    }
    // A random job can ask for as many different kinds as
    // MissionGenerator::MaxMissionResourceCount, which is also 3; kJobKinds has to follow if that
    // changes.
    if (nearbyItems.size() < static_cast<std::size_t>(kJobKinds))
        nearby.Fail("must name at least " + std::to_string(kJobKinds) + " resource types for the jobs");
}

void QuestContent::ReadTutorials(const engine::DataNode& node, const IconCheck& iconExists) {
    const engine::DataNode boxes = node["helpBoxes"];
    carefulMummies = ReadHelpBox(boxes["carefulMummies"], iconExists);
    timeShrines = ReadHelpBox(boxes["timeShrines"], iconExists);
    friendCombat = ReadHelpBox(boxes["friendCombat"], iconExists);
    jobTutorial = std::make_shared<JobTutorialData>();
    for (const auto& step : node["jobTutorial"].Items()) {
        JobTutorialData::Step authored{step["target"].NonEmptyString(), step["text"].NonEmptyString()};
        if (!JobTutorialData::KnownTarget(authored.target))
            step["target"].Fail("must be mission, deliver, redraw or close, not " + Quoted(authored.target));
        jobTutorial->steps.push_back(std::move(authored));
    }
    if (jobTutorial->steps.empty()) node["jobTutorial"].Fail("must hold at least one step");
}

void QuestContent::CheckVillagerDialogues(const engine::DataNode& villagersNode) const {
    // Entries and villagers are paired by index, which works because ReadVillagers adds one
    // villager per entry in the same order; the node must therefore be the one the villagers were
    // read from. The entry is needed just to place the error on its own dialogue field.
    const auto entries = villagersNode["villagers"].Items();
    // The shorter of the two lists ends the loop, so neither is read past its end.
    for (std::size_t i = 0; i < villagers.size() && i < entries.size(); ++i)
        if (!FindDialogue(villagers[i]->dialogueId))
            entries[i]["dialogue"].Fail("no dialogue is named " + Quoted(villagers[i]->dialogueId));
}

// A linear search that gives null for an unknown id: ReadDialogues uses it to spot repeats,
// CheckVillagerDialogues to spot dead links. The pointer is only lent; dialogues keeps ownership.
const DialogueScene* QuestContent::FindDialogue(const std::string& id) const {
    for (const auto& scene : dialogues)
        if (scene->dialogueId == id) return scene.get();
    return nullptr;
}

void QuestContent::Register() const {
    for (const auto& v : villagers) Assets::Add(v);
    for (const auto& s : speakers) Assets::Add(s);
    for (const auto& d : dialogues) Assets::Add(d);
    // The list puts different asset types under their common base so that one loop serves them. A
    // part that has not been read is still null and is skipped.
    for (const auto& asset : std::vector<std::shared_ptr<Asset>>{instructorMissions, thursdayMissions, sundayMissions,
                                                                 carefulMummies, timeShrines, friendCombat, jobTutorial})
        if (asset) Assets::Add(asset);
}

}  // namespace quorrin
