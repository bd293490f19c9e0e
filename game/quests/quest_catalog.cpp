/*
 * Turns the campaign's data into quest objects and settings, and refuses data that does not fit
 * together. Read first gathers the known enemy and building kinds, then builds each quest through
 * Kind, which resolves names to pointers, and fills in the fields common to every quest. Register
 * then passes the results to Assets. The catalog holds the shared pointers, while the settings and
 * the quests refer to each other's data by plain pointer.
 */
#include "game/quests/quest_catalog.h"

#include <map>
#include <set>
#include <string>

#include "game/quests/quest_kinds.h"
#include "game/economy/resource_data.h"
#include "game/buildings/building_data.h"

namespace quorrin {

namespace {

// Lookup by id while Read runs. The maps own nothing; the objects belong to Assets or to the
// catalog's enemyKinds.
struct Names {
    std::map<std::string, const CharacterStats*> enemies;
    std::map<std::string, const BuildingData*> buildings;
};

bool ReportsKills(const std::string& id) {
    for (const KillReportingKind* kind : Assets::OfType<KillReportingKind>())
        if (kind->id == id) return true;
    return false;
}

// A kill quest names a kind whose enemies report their deaths: any other could never be finished.
const CharacterStats* Enemy(const engine::DataNode& quest, const Names& names) {
    const engine::DataNode node = quest["enemy"];
    const std::string id = node.NonEmptyString();
    auto found = names.enemies.find(id);
    // Fail is relied on not to return, since found is dereferenced further down.
    if (found == names.enemies.end()) node.Fail("no enemy kind has the id \"" + id + "\"");
    if (!ReportsKills(id))
        node.Fail("the quest \"" + quest.String("name", "") + "\" asks for " + found->second->displayName +
                  ", but no enemy of the kind \"" + id + "\" ever reports a kill, so it could never be finished");
    return found->second;
}

const ResourceData* Item(const engine::DataNode& node) {
    const std::string name = node.NonEmptyString();
    // The name must match exactly, and the first match is taken.
    for (const ResourceData* item : Assets::OfType<ResourceData>())
        if (item->resourceName == name) return item;
    node.Fail("no resource type is named \"" + name + "\"");
}

std::uint32_t AtLeastOne(const engine::DataNode& node) {
    const std::uint32_t value = node.Unsigned();
    if (value == 0) node.Fail("must be at least 1");
    return value;
}

// Builds just the part that depends on the kind; id, name, description, reward and character are
// filled in by Read.
std::shared_ptr<QuestData> Kind(const engine::DataNode& node, const Names& names) {
    const engine::DataNode kind = node["kind"];
    const std::string k = kind.NonEmptyString();
    if (k == "kill") {
        auto quest = std::make_shared<KillQuest>();
        quest->type = Enemy(node, names);
        quest->requiredCount = AtLeastOne(node["requiredCount"]);
        quest->comesNear = node.Has("comesNear") ? node["comesNear"].Unsigned() : 0;
        // comesNear may be left out and is 0 then. With a requiredCount of 10, a comesNear of 10
        // passes and 11 is refused.
        if (quest->comesNear > quest->requiredCount)
            node["comesNear"].Fail("must be at most the requiredCount, " + std::to_string(quest->requiredCount));
        return quest;
    }
    if (k == "item") {
        auto quest = std::make_shared<ItemQuest>();
        quest->required = Item(node["item"]);
        quest->requiredCount = node["requiredCount"].IntBetween(1, 1'000'000);
        return quest;
    }
    if (k == "building") {
        auto quest = std::make_shared<BuildingQuest>();
        const engine::DataNode list = node["requirements"];
        // With an empty list the quest would have nothing to ask for.
        if (list.Size() == 0) list.Fail("a building quest needs at least one building");
        for (const auto& entry : list.Items()) {
            const engine::DataNode building = entry["building"];
            auto found = names.buildings.find(building.NonEmptyString());
            if (found == names.buildings.end()) building.Fail("no building has the id \"" + building.String() + "\"");
            const std::uint32_t level = AtLeastOne(entry["level"]);
            // The top level itself is allowed: with a maxLevel of 5, level 5 passes and level 6
            // fails.
            if (level > found->second->maxLevel)
                entry["level"].Fail("the " + found->second->displayName + " has no level " + std::to_string(level));
            quest->requirements.push_back({found->second, level});
        }
        return quest;
    }
    if (k == "boss") {
        auto quest = std::make_shared<BossQuest>();
        quest->requiredLevel = AtLeastOne(node["requiredLevel"]);
        return quest;
    }
    // Reached when no branch matched. The comparison is exact, so "Kill" is refused too.
    kind.Fail("must be kill, item, building or boss, not \"" + k + "\"");
}

Names ReadNames(const engine::DataNode& node, std::vector<std::shared_ptr<CharacterStats>>& ownKinds) {
    Names names;
    // Kinds described by the enemies' own data come first; the campaign adds the rest.
    for (const CharacterStats* kind : Assets::OfType<CharacterStats>()) names.enemies.emplace(kind->id, kind);
    for (const auto& entry : node["enemyKinds"].Items()) {
        const std::string id = entry["id"].NonEmptyString();
        // A known id keeps its first description: the entry is skipped and its displayName is not
        // even read. This also covers an id repeated within this list.
        if (names.enemies.count(id)) continue;
        auto kind = std::make_shared<CharacterStats>();
        kind->id = id;
        kind->displayName = entry["displayName"].NonEmptyString();
        // Ownership goes to the caller's list here. The map gets a plain pointer, which would
        // dangle after this pass of the loop without it.
        ownKinds.push_back(kind);
        names.enemies.emplace(id, kind.get());
    }
    // The village's own building kinds, described by its data.
    for (const BuildingData* building : Assets::OfType<BuildingData>()) names.buildings.emplace(building->buildingId, building);
    return names;
}

}  // namespace

QuestCatalog QuestCatalog::Read(const engine::DataNode& node) {
    QuestCatalog catalog;
    // Has to come before the quests, which look up their enemies and buildings in it. Kinds the
    // campaign adds land in catalog.enemyKinds.
    const Names names = ReadNames(node, catalog.enemyKinds);
    catalog.settings = std::make_shared<QuestManagerSettings>();
    auto& settings = *catalog.settings;
    settings.activeQuests = AtLeastOne(node["activeQuests"]);
    // Zero is refused, so the button's repeating check gets an interval of at least 1.
    settings.autoRefreshInterval = AtLeastOne(node["autoRefreshInterval"]);
    settings.endingTitle = node.String("endingTitle", "Thank You, Friend");
    settings.endingThanks = node.String("endingThanks", "The village is whole again, and it is your doing.");

    std::set<std::string> ids;
    const engine::DataNode quests = node["quests"];
    for (const auto& entry : quests.Items()) {
        auto quest = Kind(entry, names);
        const engine::DataNode id = entry["id"];
        quest->id = id.NonEmptyString();
        // insert reports false in second when the id is already in the set, so the later of two
        // equal ids is the one refused.
        if (!ids.insert(quest->id).second) id.Fail("another quest already has the id \"" + quest->id + "\"");
        quest->name = entry["name"].NonEmptyString();
        quest->description = entry["description"].NonEmptyString();
        quest->reward = entry["reward"].Unsigned();
        quest->character = entry.String("character", "scroll");
        // The plain pointer must be taken before the move on the next line, which leaves quest
        // empty. Both lists keep the order of the data.
        settings.quests.push_back(quest.get());
        catalog.quests.push_back(std::move(quest));
    }
    // Exactly enough will do: with activeQuests at 3, three quests pass and two fail.
    if (settings.quests.size() < settings.activeQuests)
        quests.Fail("the campaign needs at least " + std::to_string(settings.activeQuests) +
                    " quests to start a game with");
    return catalog;
}

// Kill quests point to enemy kinds and the settings point to quests, so the shared pointers of all
// three are passed on. With the settings alone, those plain pointers would have no owner once the
// catalog is gone.
void QuestCatalog::Register() const {
    for (const auto& kind : enemyKinds) Assets::Add(kind);
    for (const auto& quest : quests) Assets::Add(quest);
    Assets::Add(settings);
}

}  // namespace quorrin
