#include "game/core/save_manager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_file_error.h"

namespace quorrin {

namespace {
std::string loadProblem;
std::uint64_t writes = 0;

std::string Stamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
}  // namespace

// Writes the scene's record at the end of a frame in which a save was asked for.
class SaveWriter : public engine::SceneSystem {
public:
    bool pending = false;

    void EndFrame(engine::Scene& scene) override { Write(scene); }
    // A request made between frames (a test, an automation command) is not lost when the run ends.
    void Clearing(engine::Scene& scene) override {
        try {
            Write(scene);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("quorrin: the last changes could not be saved: ") + e.what());
        }
    }

    static SaveWriter& Of(engine::Scene& scene) {
        auto* writer = scene.GetSystem<SaveWriter>();
        if (!writer) throw std::logic_error("the scene has no save writer (SaveManager::AddWriter)");
        return *writer;
    }

private:
    void Write(engine::Scene& scene) {
        if (!pending) return;
        auto* manager = scene.FindComponent<GameManager>();
        if (!manager) return;
        pending = false;
        SaveManager::WriteRecord(manager->globalSaveData);
    }
};

void SaveManager::AddWriter(engine::Scene& scene) {
    if (!scene.GetSystem<SaveWriter>()) scene.AddSystem<SaveWriter>();
}

void SaveManager::SaveGlobal() { SaveWriter::Of(GameScene::Current()).pending = true; }

bool SaveManager::SavePending() { return SaveWriter::Of(GameScene::Current()).pending; }

void SaveManager::WritePending() {
    auto& writer = SaveWriter::Of(GameScene::Current());
    if (!writer.pending) return;
    writer.pending = false;
    WriteRecord(GameManager::SaveData());
}

std::uint64_t SaveManager::WriteCount() { return writes; }

void SaveManager::WriteRecord(const GlobalSaveData& record) {
    BinaryDataSaver::SaveData(record);
    ++writes;
}

void SaveManager::LoadGlobal() {
    auto loaded = BinaryDataSaver::LoadData(GameManager::SaveData());
    if (!loaded) return;
    // The name inside a file can disagree with the file it was read from (a backup copied over
    // it, a damaged name); saves keep going to the file the record came from.
    loaded->dataName = GameManager::SaveData().dataName;
    GameManager::SaveData() = std::move(*loaded);
}

bool SaveManager::LoadGlobalKeepingDamaged() {
    try {
        LoadGlobal();
        return true;
    } catch (const SaveFileError& e) {
        KeepDamagedSave(e.what());
        return false;
    }
}

void SaveManager::UpdateGold(std::uint32_t amount) { GameManager::SaveData().gold = amount; }

void SaveManager::SetProtectionRadius(float radius) { GameManager::SaveData().protectiveRadius = radius; }

void SaveManager::AddTutorialToList(const std::string& name) {
    auto& seen = GameManager::SeenTutorials();
    bool known = std::any_of(seen.elements.begin(), seen.elements.end(),
                             [&](const auto& id) { return id && *id == name; });
    if (known) return;
    seen.Add(name);
    SaveGlobal();
}

void SaveManager::ChangeBuildingData(const BuildingSaveData& building) {
    auto& owned = GameManager::OwnedBuildings();
    auto entry = std::find_if(owned.elements.begin(), owned.elements.end(),
                              [&](const auto& b) { return b && b->buildingId == building.buildingId; });
    if (entry != owned.elements.end())
        (*entry)->level = building.level;
    else
        owned.Add(building);
    SaveGlobal();
}

void SaveManager::SaveInventory(const SlotDictionary<ResourceStruct, std::int32_t>& resources) {
    RecordInventory(resources);
    SaveGlobal();
}

void SaveManager::RecordInventory(const SlotDictionary<ResourceStruct, std::int32_t>& resources) {
    SaveList<ItemInfo> lines;
    for (const auto* entry : resources.Entries()) lines.Add(ItemInfo(entry->first, entry->second));
    GameManager::SaveData().inventory = std::move(lines);
}

const std::string& SaveManager::LoadProblem() { return loadProblem; }

void SaveManager::Start() { AutoLoad(); }

void SaveManager::AutoLoad() {
    loadProblem.clear();
    try {
        LoadGlobal();
    } catch (const SaveFileError& e) {
        loadProblem = "Your save could not be read, so a new game has started.\nThe old file was kept as " +
                      KeepDamagedSave(e.what()) + ".";
    }
    // Steps read the record in place; a step may change its own section of it.
    for (LaunchSection section : kLaunchOrder)
        for (const auto& [owner, push] : steps_)
            if (owner == section) push(GameManager::SaveData());
}

// The damaged file stays untouched under a new name beside it, and the next save writes a fresh
// file.
std::string SaveManager::KeepDamagedSave(const std::string& why) {
    namespace fs = std::filesystem;
    auto now = GameScene::Current().Time().wall.Now();
    fs::path file = BinaryDataSaver::FilePath(GameManager::SaveData());
    fs::path kept = file;
    kept += ".damaged-" + Stamp(now);
    for (int n = 2; fs::exists(kept); ++n)
        kept.replace_filename(file.filename().string() + ".damaged-" + Stamp(now) + "-" + std::to_string(n));
    fs::rename(file, kept);  // a failure propagates: never save over a file we could not keep
    engine::Log::Error("quorrin: save file " + file.string() + " could not be read (" + why + "); kept as " +
                       kept.string());
    return kept.filename().string();
}

}  // namespace quorrin
