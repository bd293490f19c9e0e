/*
 * Keeps the village's scene objects in step with the building levels held in the save record. A
 * change enters through UpgradeOrAddBuilding, which can write the level to the record and then
 * raises the matching kind's event; the handler attached by BindBuildings ends in GenericBuild,
 * which reads the level back from the record and picks the object to show. Loading a save takes
 * the same path without writing, once MendSaved has gone over the list. BindBuildings therefore
 * has to run before anything is loaded or upgraded, or the raised event finds no handler here.
 */
#include "game/buildings/building_manager.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "engine/tween/tweens.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/buildings/building_cutscene_ui.h"

namespace quorrin {

namespace {

const SaveListField<BuildingSaveData>& Owned() { return GameManager::SaveData().ownedBuildings; }

// The result points into the live save list, so use it at once: adding or mending entries can move
// the elements. An absent list, a null entry or an entry without an id counts as no match, and of
// several matches the first wins.
const BuildingSaveData* Entry(const std::string& buildingId) {
    const auto& owned = Owned();
    if (!owned) return nullptr;
    for (const auto& entry : owned->elements)
        if (entry && entry->buildingId == buildingId) return &*entry;
    return nullptr;
}

void Sound(std::string SoundReferences::*clip) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, 1.f);
}

std::string Text(const BuildingSaveData& data) {
    return "{buildingId: " + data.buildingId.value_or("null") + ", level: " + std::to_string(data.level) + "}";
}

}  // namespace

// The starting point for the CutsceneAfterSeconds test in GenericBuild.
void BuildingManager::SetUp() { loadedAt_ = GetScene().Time().game.time; }

// ---- queries ----

std::int32_t BuildingManager::BuildingLevel(const std::string& buildingId) {
    // Not owned reads as level 0, which callers use as "not built".
    const auto* entry = Entry(buildingId);
    return entry ? static_cast<std::int32_t>(entry->level) : 0;
}

bool BuildingManager::BuildingOwned(const std::string& buildingId) { return Entry(buildingId) != nullptr; }

// Walks the known kinds rather than the save list, so saved entries of unknown kinds add nothing
// to the total.
std::int32_t BuildingManager::TotalBuildingLevel() {
    std::int32_t total = 0;
    for (const auto& [data, show] : Instance().buildingsDictionary) total += BuildingLevel(data->buildingId);
    return total;
}

// Counts the kinds in the dictionary, whether owned or not.
std::int32_t BuildingManager::DifferentBuildings() {
    return static_cast<std::int32_t>(Instance().buildingsDictionary.size());
}

std::int32_t BuildingManager::GetStatueLevel() {
    const auto* statue = Instance().friendStatue;
    return statue ? BuildingLevel(statue->buildingId) : 0;
}

// The current level doubles as the index of the next level's price: at level 1 the cost of level 2
// is goldCost[1]. The highest-level test has to come first, since at() throws past the end; both
// price lists need maxLevel entries.
bool BuildingManager::CanBuy(const BuildingData& data) {
    const auto level = static_cast<std::uint32_t>(BuildingLevel(data.buildingId));
    if (level >= data.maxLevel) return false;
    if (EconomySystem::GetGold() < data.goldCost.at(level)) return false;
    for (const auto& need : data.additionalRequiredResources.at(level))
        if (ResourceInventory::CountResources(ResourceStruct(*need.resource)) < need.amount) return false;
    return true;
}

bool BuildingManager::CanSomethingBeBuild(const ResourceCounts&) {
    const auto& kinds = Instance().buildingsDictionary;
    return std::any_of(kinds.begin(), kinds.end(), [](const auto& kind) { return CanBuy(*kind.first); });
}

const BuildingData* BuildingManager::Find(const std::string& buildingId) const {
    for (const auto& [data, show] : buildingsDictionary)
        if (data->buildingId == buildingId) return data;
    return nullptr;
}

// ---- changes ----

void BuildingManager::UpgradeOrAddBuilding(const BuildingSaveData& data, bool saveChanges) {
    engine::DevLog("Trying to upgrade new building: ", Text(data));
    // Recorded before the event is raised, because the handlers take the level from the save and
    // not from this argument. The other way round, a new building would still read as level 0 and
    // its plot would stay.
    if (saveChanges) RecordLevel(data);
    for (auto& [kind, show] : Instance().buildingsDictionary)
        if (data.buildingId && kind->buildingId == *data.buildingId) show.Raise();
}

// For an entry already in the list just the level changes; a new one is added whole.
void BuildingManager::RecordLevel(const BuildingSaveData& building) {
    SaveManager::Record([&building](GlobalSaveData& record) {
        if (!record.ownedBuildings) record.ownedBuildings.emplace();
        auto& owned = record.ownedBuildings->elements;
        auto entry = std::find_if(owned.begin(), owned.end(),
                                  [&](const auto& b) { return b && b->buildingId == building.buildingId; });
        if (entry != owned.end())
            (*entry)->level = building.level;
        else
            record.ownedBuildings->Add(building);
    });
}

// A save without a list gets an empty one and shows nothing. Otherwise the list is mended first,
// so the handlers, which look levels up in the save, meet the mended values.
void BuildingManager::LoadBuildings(SaveListField<BuildingSaveData>& buildingIds) {
    if (!buildingIds) {
        buildingIds.emplace();
        return;
    }
    engine::LogSummary changes;
    for (const auto& change : MendSaved(*buildingIds)) changes.Add("quorrin: saved buildings: " + change);
    changes.Flush();
    // A copy: showing a building never changes the list, but the list must not move under us.
    const auto entries = buildingIds->elements;
    for (const auto& entry : entries)
        if (entry) UpgradeOrAddBuilding(*entry, false);
}

// Works on copies and fills a second list in one pass, leaving the original alone until the end.
// With a highest level of 3, the entries farm 2, unknown, farm 7 become farm 3, unknown: the 7 is
// lowered to 3, then merged into the first farm. That gives two lines for the log.
std::vector<std::string> BuildingManager::MendSaved(SaveList<BuildingSaveData>& owned) {
    std::vector<std::string> changes;
    std::map<std::string, std::size_t> firstOf;  // kind -> index of its first entry
    std::vector<std::optional<BuildingSaveData>> kept;
    for (auto entry : owned.elements) {
        const BuildingData* kind = entry && entry->buildingId ? Instance().Find(*entry->buildingId) : nullptr;
        if (!kind) {
            kept.push_back(std::move(entry));
            continue;
        }
        if (entry->level == 0) {
            changes.push_back(kind->buildingId + " at level 0 is not built; the entry is dropped");
            continue;
        }
        // Lowered before the duplicate check, so the maximum taken there cannot exceed the kind's
        // highest level.
        if (entry->level > kind->maxLevel) {
            changes.push_back(kind->buildingId + " at level " + std::to_string(entry->level) + " is shown at its highest, " +
                              std::to_string(kind->maxLevel));
            entry->level = kind->maxLevel;
        }
        if (auto first = firstOf.find(kind->buildingId); first != firstOf.end()) {
            auto& keep = *kept[first->second];
            changes.push_back(kind->buildingId + " is listed more than once; one entry stays at level " +
                              std::to_string(std::max(keep.level, entry->level)));
            keep.level = std::max(keep.level, entry->level);
            continue;
        }
        // The size before the push is the index the entry is about to get, counting the unknown
        // entries kept before it. An index stays good when the vector grows; a pointer would not.
        firstOf.emplace(kind->buildingId, kept.size());
        kept.push_back(std::move(entry));
    }
    // A list that needed no mending keeps its elements and its version number.
    if (!changes.empty()) {
        owned.elements = std::move(kept);
        ++owned.version;
    }
    return changes;
}

void BuildingManager::BindBuildings() {
    bindings_.clear();
    const std::map<std::string, void (BuildingManager::*)()> creators = {
        {BuildingCatalog::CactusFarmId, &BuildingManager::CreateCactusFarm},
        {BuildingCatalog::CamelFarmId, &BuildingManager::CreateCamelFarm},
        {BuildingCatalog::ShamanId, &BuildingManager::CreateShaman},
        {BuildingCatalog::CactusGodId, &BuildingManager::CreateCactusGod},
        {BuildingCatalog::FriendStatueId, &BuildingManager::CreateFriendStatue},
    };
    // A kind without a creator gets no handler, so raising its event does nothing here.
    for (auto& [kind, show] : buildingsDictionary)
        if (auto creator = creators.find(kind->buildingId); creator != creators.end())
            bindings_.push_back(show.Connect([this, create = creator->second] { (this->*create)(); }));
}

// These handlers dereference the kind pointers, so those must be set before an event is raised.
void BuildingManager::CreateCactusFarm() { GenericBuild(cactusFarmArray, *cactusFarm); }
void BuildingManager::CreateCamelFarm() { GenericBuild(camelArray, *camelFarm); }
void BuildingManager::CreateShaman() { GenericBuild(shamanArray, *shaman); }
void BuildingManager::CreateCactusGod() { GenericBuild(cactusGodArray, *cactusGod); }
void BuildingManager::CreateFriendStatue() { GenericBuild(friendStatueArray, *friendStatue); }

// Hides every object of the kind, then shows the one for the saved level. The index is clamped:
// with three objects level 2 gives index 1 and level 5 gives 2, the last. An empty array returns
// before the plot is touched.
void BuildingManager::GenericBuild(std::vector<engine::Handle<engine::Object>>& buildingArray,
                                   const BuildingData& buildingData) {
    if (buildingArray.empty()) return;
    const std::int32_t level = BuildingLevel(buildingData.buildingId);
    const auto last = static_cast<std::int32_t>(buildingArray.size()) - 1;
    const auto index = static_cast<std::size_t>(std::clamp(level - 1, 0, last));
    for (auto& object : buildingArray)
        if (object) object->SetActive(false);
    ShowPlot(buildingData, level <= 0);
    // Level 0 only reaches here from a damaged save; the plot stays and nothing is built.
    if (level <= 0 || !buildingArray[index]) return RefreshWalkingMap();
    auto& shown = *buildingArray[index];
    shown.SetActive(true);
    // Game time since SetUp: a build at 2 seconds appears quietly, one at 10 seconds is
    // celebrated. Both celebrations ask for the walking map themselves once the size has settled,
    // so it is not requested here.
    const bool duringPlay = GetScene().Time().game.time - loadedAt_ > CutsceneAfterSeconds;
    if (!duringPlay) return RefreshWalkingMap();
    if (level == 1)
        BuildingCutscene(shown, buildingData);
    else
        Celebrate(shown);
}

// Walkers steer round the building as it now stands, a fifth of a second later (the map is
// built on a worker). Built while the building is at its full size: during its growing or
// bounce its solid is not yet what it will be.
void BuildingManager::RefreshWalkingMap() {
    if (auto* nav = GetScene().GetSystem<engine::Navigation>()) nav->RequestRebuildInBackground();
}

// An upgrade gets a little bounce and a puff of sparkles; its popup says the rest.
void BuildingManager::Celebrate(engine::Object& shown) {
    engine::Tweens::PunchScale(shown, glm::vec3(0.12f), CelebrateSeconds, 6);
    ParticleCreator::Upgrade(shown.GetTransform().Position());
    // Waits as long as the bounce lasts; both use CelebrateSeconds and should stay equal.
    StartRoutine(RefreshWalkingMapAfter(CelebrateSeconds));
}

engine::Routine BuildingManager::RefreshWalkingMapAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    RefreshWalkingMap();
}

// Plots are matched by the address of the kind's data, not by its id, so a copy of the data would
// match none.
void BuildingManager::ShowPlot(const BuildingData& data, bool show) {
    for (auto& [kind, plot] : plots)
        if (kind == &data && plot) plot->SetActive(show);
}

// ---- the first-build celebration ----

void BuildingManager::BuildingCutscene(engine::Object& target, const BuildingData& buildingData) {
    StartRoutine(BuildingCutsceneAsync(&target, buildingData));
}

engine::Routine BuildingManager::BuildingCutsceneAsync(engine::Handle<engine::Object> target,
                                                       const BuildingData& buildingData) {
    // Copied up front: the steps after the first wait need just this position and do not touch the
    // target again.
    const glm::vec3 at = target->GetTransform().Position();
    CutsceneCamera::ShowBuildingCam(*target);
    // The size is remembered before the scale drops to zero, for the tween to grow back to. Only x
    // is read, so the object is expected to be scaled evenly. Growth starts after 2.5 seconds and
    // takes 1, ending at 3.5; the waits below add up to 3.6, which puts the map request just after
    // it. Change these times together.
    const float size = target->GetTransform().localScale.x;
    target->GetTransform().localScale = glm::vec3(0.f);
    engine::Tweens::Scale(*target, size, 1.f).SetDelay(2.5f).SetEase(engine::Ease::OutBack);
    UiFactory::CreateCutscene(buildingData);
    Sound(&SoundReferences::earthquake);
    ParticleCreator::MagicField(at, 2);
    ParticleCreator::HugeSparkles(at);
    ParticleCreator::Firework(at + glm::vec3(0, 4, 0));
    ParticleCreator::Upgrade(at);
    PlayerController::Instance().SetAllowMovement(false);
    co_await engine::WaitForSeconds(1);

    if (impulseSource) impulseSource->GenerateImpulse(15);
    co_await engine::WaitForSeconds(1.8);

    ParticleCreator::DirectionConfetti(at);
    ParticleCreator::ConfettiRain(at + glm::vec3(0, 10, 0), 10);
    co_await engine::WaitForSeconds(0.8);

    ParticleCreator::ConfettiExplosion(at);
    Sound(&SoundReferences::strongPositive);
    // The building has grown to its size and the player is not steering yet.
    RefreshWalkingMap();
}

}  // namespace quorrin
