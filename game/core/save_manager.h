#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/core/installer.h"
#include "game/core/slot_dictionary.h"
#include "game/save/save_records.h"

namespace quorrin {

// Loads the save at launch, hands each section to its owner and writes changes back.
class SaveManager : public engine::Component {
public:
    using LaunchSteps = std::vector<std::pair<LaunchSection, Installer::LaunchStep>>;

    // The launch load's steps as the subsystems registered them; they run in section order.
    explicit SaveManager(LaunchSteps steps = {}) : steps_(std::move(steps)) {}

    static void SaveGlobal();
    static void LoadGlobal();
    static void UpdateGold(std::uint32_t amount);
    static void SetProtectionRadius(float radius);
    static void AddTutorialToList(const std::string& name);
    static void ChangeBuildingData(const BuildingSaveData& building);
    static void SaveInventory(const SlotDictionary<ResourceStruct, std::int32_t>& resources);

    // The launch load: the record from the file (or the authored one), pushed to its owners.
    void AutoLoad();
    // A save that could not be read at launch, for the title screen; empty when all was well.
    static const std::string& LoadProblem();

    void Start() override;
    void Update() override;

private:
    void KeepDamagedSave(const std::string& why);
    LaunchSteps steps_;
};

}  // namespace quorrin
