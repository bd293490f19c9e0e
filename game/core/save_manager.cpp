#include "game/core/save_manager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/core/text_escape.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_file_error.h"

namespace quorrin {

namespace {
std::string loadProblem;
std::uint64_t writes = 0;
bool savingAllowed = true;
std::vector<SaveNotice> notices;
// The reasons of failed saves already told since the last save that went through.
std::set<std::string> failuresTold;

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

void SaveManager::Record(const std::function<void(GlobalSaveData&)>& change) {
    change(GameManager::SaveData());
    SaveGlobal();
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

bool SaveManager::SavingAllowed() { return savingAllowed; }

std::vector<SaveNotice> SaveManager::TakeNotices() { return std::exchange(notices, {}); }

// A full disk or a read-only folder must not end the run: the player hears of it once per kind
// of failure, the old file stays as it was, and the next change tries again.
void SaveManager::WriteRecord(const GlobalSaveData& record) {
    if (!savingAllowed) return;
    try {
        BinaryDataSaver::SaveData(record);
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("quorrin: the game could not be saved: ") + e.what());
        if (failuresTold.insert(e.Reason()).second)
            notices.push_back({"Not Saved", "Your progress could not be saved: " + e.Reason()});
        return;
    }
    ++writes;
    failuresTold.clear();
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
        // The record in memory is now the file's own (or there is no file): saving is safe again.
        savingAllowed = true;
        return true;
    } catch (const SaveFileError& e) {
        if (e.GetKind() == SaveFileError::Kind::Unreadable)
            engine::Log::Error(std::string("quorrin: the save could not be opened: ") + e.what());
        else
            KeepDamagedSave(e.what());
        return false;
    }
}

const std::string& SaveManager::LoadProblem() { return loadProblem; }

void SaveManager::Start() { AutoLoad(); }

// A damaged save is kept aside and a new game starts. A save the system would not let us read
// (no permission, a failing drive) is not damaged: it stays where it is, and this run, which
// starts from the authored record, never writes over it.
void SaveManager::AutoLoad() {
    loadProblem.clear();
    savingAllowed = true;
    failuresTold.clear();
    if (int removed = BinaryDataSaver::RemoveLeftovers(GameManager::SaveData()))
        engine::DevLog("Removed ", removed, " unfinished save file(s)");
    try {
        LoadGlobal();
    } catch (const SaveFileError& e) {
        if (e.GetKind() == SaveFileError::Kind::Unreadable) {
            StopSaving("Your save could not be opened: " + e.Reason(), e.what());
        } else {
            try {
                loadProblem = "Your save could not be read, so a new game has started.\nThe old file was kept as " +
                              KeepDamagedSave(e.what()) + ".";
            } catch (const engine::FileError& moving) {
                StopSaving("Your save is damaged and could not be set aside: " + moving.Reason(),
                           std::string(e.what()) + "; " + moving.what());
            }
        }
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
    std::error_code error;
    for (int n = 2; fs::exists(kept, error); ++n)
        kept.replace_filename(file.filename().string() + ".damaged-" + Stamp(now) + "-" + std::to_string(n));
    engine::RenameFile(file, kept);  // a failure propagates: never save over a file we could not keep
    engine::Log::Error(engine::EscapeInvalidUtf8("quorrin: save file " + file.string() + " could not be read (" + why +
                                                 "); kept as " + kept.string()));
    return kept.filename().string();
}

void SaveManager::StopSaving(const std::string& told, const std::string& detail) {
    savingAllowed = false;
    engine::Log::Error(engine::EscapeInvalidUtf8("quorrin: the save could not be used (" + detail +
                                                 "); it is left as it is and this run will not be saved"));
    notices.push_back({"Save Not Opened", told + "\nThis run will not be saved."});
}

}  // namespace quorrin
