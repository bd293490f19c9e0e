#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/virtual_camera.h"
#include "game/core/scene_singleton.h"
#include "game/economy/resource_inventory.h"
#include "game/save/save_records.h"
#include "game/buildings/building_data.h"

namespace quorrin {

// Knows which village buildings are owned and at which level (the save record holds that, not
// the manager), shows each at its level, sells the next level, and celebrates a first build.
class BuildingManager : public SceneSingleton<BuildingManager> {
public:
    // A build this soon after the world was built is the launch load restoring it: no party.
    static constexpr double CutsceneAfterSeconds = 3;

    // Each building's scene object per level, index 0 = level 1.
    std::vector<engine::Handle<engine::Object>> cactusFarmArray, camelArray, shamanArray, cactusGodArray,
        friendStatueArray;
    // Each kind and the event that shows it; the events are bound to the create operations.
    std::vector<std::pair<const BuildingData*, engine::Event<>>> buildingsDictionary;
    const BuildingData* cactusFarm = nullptr;
    const BuildingData* camelFarm = nullptr;
    const BuildingData* shaman = nullptr;
    const BuildingData* cactusGod = nullptr;
    const BuildingData* friendStatue = nullptr;
    engine::Handle<engine::CameraImpulseSource> impulseSource;
    // Shown while a building is not built yet: the staked-out plot where it will stand.
    std::vector<std::pair<const BuildingData*, engine::Handle<engine::Object>>> plots;

    static std::int32_t BuildingLevel(const std::string& buildingId);
    static bool BuildingOwned(const std::string& buildingId);
    static std::int32_t TotalBuildingLevel();
    static std::int32_t DifferentBuildings();
    static std::int32_t GetStatueLevel();
    static bool CanBuy(const BuildingData& data);
    // Decides on the live balance and inventory.
    static bool CanSomethingBeBuild(const ResourceCounts& resources);

    static void UpgradeOrAddBuilding(const BuildingSaveData& data, bool saveChanges);
    // The building's level into the save's list of owned buildings (added when new), and saved.
    static void RecordLevel(const BuildingSaveData& building);
    // The launch load. A saved list is untrusted: it is mended in place first (see MendSaved).
    static void LoadBuildings(SaveListField<BuildingSaveData>& buildingIds);
    // Brings a saved list to the nearest state the village can show, keeping what it can:
    // entries of unknown kinds (or null) stay untouched and are ignored; a level of 0 means not
    // built and the entry goes; a level above the kind's highest becomes the highest; of several
    // entries for one kind the first stays, with the highest of their levels. Returns one line
    // per change, for the log.
    static std::vector<std::string> MendSaved(SaveList<BuildingSaveData>& owned);

    void CreateCactusFarm();
    void CreateCamelFarm();
    void CreateShaman();
    void CreateCactusGod();
    void CreateFriendStatue();

    // Binds every kind of the dictionary to its create operation.
    void BindBuildings();
    // The building of a kind (null for kinds the manager does not hold).
    const BuildingData* Find(const std::string& buildingId) const;

protected:
    void SetUp() override;

private:
    std::vector<engine::Handle<engine::Object>>* ArrayOf(const BuildingData& data);
    void GenericBuild(std::vector<engine::Handle<engine::Object>>& buildingArray, const BuildingData& buildingData);
    void BuildingCutscene(engine::Object& target, const BuildingData& buildingData);
    engine::Routine BuildingCutsceneAsync(engine::Handle<engine::Object> target, const BuildingData& buildingData);
    void ShowPlot(const BuildingData& data, bool show);
    void Celebrate(engine::Object& shown);
    void RefreshWalkingMap();
    engine::Routine RefreshWalkingMapAfter(double seconds);
    static constexpr float CelebrateSeconds = 0.6f;

    double loadedAt_ = 0;
    std::vector<engine::Connection> bindings_;
};

}  // namespace quorrin
