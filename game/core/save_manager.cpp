#include "game/core/save_manager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/durable_file.h"
#include "engine/core/folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/text_escape.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/scene_reload.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_copies.h"
#include "game/save/save_file_error.h"
#include "game/save/world_record_file.h"

namespace quorrin {

namespace {
std::string loadProblem;
std::uint64_t writes = 0;
std::uint64_t worldWrites = 0;
bool savingAllowed = true;
// False for a run whose world record exists but could not be opened.
bool worldSavingAllowed = true;
std::vector<SaveNotice> notices;
// The reasons of failed saves already told since the last save that went through.
std::set<std::string> failuresTold;
// Real seconds of the run when the last copy was taken (or the run began).
double lastCopyAt = 0;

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
            // A clean exit (or a restart) keeps the save as it is now among the good copies.
            if (auto* manager = scene.FindComponent<SaveManager>(); manager && manager->worldRestored_)
                SaveManager::KeepCopy();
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

void SaveManager::SaveWorld() {
    if (!GameScene::HasCurrent()) return;
    if (auto* writer = GameScene::Current().GetSystem<SaveWriter>()) writer->pending = true;
}

bool SaveManager::SavePending() { return SaveWriter::Of(GameScene::Current()).pending; }

void SaveManager::WritePending() {
    auto& writer = SaveWriter::Of(GameScene::Current());
    if (!writer.pending) return;
    writer.pending = false;
    WriteRecord(GameManager::SaveData());
}

std::uint64_t SaveManager::WriteCount() { return writes; }

std::uint64_t SaveManager::WorldWriteCount() { return worldWrites; }

std::filesystem::path SaveManager::WorldFilePath() {
    return WorldRecordFile::BesideSave(BinaryDataSaver::FilePath(GameManager::SaveData()));
}

WorldRecord SaveManager::KeepWorld() const {
    WorldRecord world;
    for (const auto& part : parts_)
        if (part.keep) part.keep(world);
    return world;
}

// A failure to save is told once per kind, whichever of the two files it hit.
namespace {
void TellNotSaved(const SaveFileError& e) {
    engine::Log::Error(std::string("quorrin: the game could not be saved: ") + e.what());
    if (failuresTold.insert(e.Reason()).second)
        notices.push_back({"Not Saved", "Your progress could not be saved: " + e.Reason()});
}
}  // namespace

bool SaveManager::SavingAllowed() { return savingAllowed; }

std::vector<SaveNotice> SaveManager::TakeNotices() { return std::exchange(notices, {}); }

// A full disk or a read-only folder must not end the run: the player hears of it once per kind
// of failure, the old file stays as it was, and the next change tries again.
void SaveManager::WriteRecord(const GlobalSaveData& record) {
    if (!savingAllowed) return;
    try {
        BinaryDataSaver::SaveData(record);
    } catch (const SaveFileError& e) {
        TellNotSaved(e);
        return;
    }
    ++writes;
    failuresTold.clear();
    WriteWorld(record);
}

void SaveManager::WriteWorld(const GlobalSaveData& record) {
    auto* manager = GameScene::Current().FindComponent<SaveManager>();
    if (!manager || !manager->worldRestored_ || !worldSavingAllowed) return;
    try {
        WorldRecordFile::Write(WorldRecordFile::BesideSave(BinaryDataSaver::FilePath(record)), manager->KeepWorld());
    } catch (const SaveFileError& e) {
        TellNotSaved(e);
        return;
    }
    ++worldWrites;
    TakeCopyWhenDue();
}

void SaveManager::TakeCopyWhenDue() {
    if (GameScene::Current().Time().real.time - lastCopyAt < kCopyEverySeconds) return;
    KeepCopy();
}

void SaveManager::KeepCopy() {
    if (!savingAllowed || !GameScene::HasCurrent()) return;
    auto& scene = GameScene::Current();
    lastCopyAt = scene.Time().real.time;
    const auto saveFile = BinaryDataSaver::FilePath(GameManager::SaveData());
    std::error_code error;
    if (!std::filesystem::exists(saveFile, error)) return;  // nothing saved yet
    try {
        if (!SaveCopies::Take(saveFile, scene.Time().wall.Now()))
            engine::Log::Error("quorrin: the save did not read back, so no copy of it was kept");
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("quorrin: a copy of the save could not be kept: ") + e.what());
    }
}

std::vector<SaveManager::EarlierSave> SaveManager::EarlierSaves() {
    std::vector<EarlierSave> saves;
    std::size_t tried = 0;
    for (const auto& copy : SaveCopies::List(BinaryDataSaver::FilePath(GameManager::SaveData()))) {
        if (++tried > SaveCopies::MaxTried) break;
        auto read = SaveCopies::ReadCopy(copy);
        if (!read) continue;  // a damaged copy is never offered
        const auto& finished = read->record->finishedQuests;
        saves.push_back({copy.save, copy.taken, read->record->gold, finished ? finished->Size() : 0});
    }
    return saves;
}

bool SaveManager::RestoreEarlierSave(const std::filesystem::path& file) {
    const auto saveFile = BinaryDataSaver::FilePath(GameManager::SaveData());
    std::optional<SaveCopies::Read> chosen;
    for (const auto& copy : SaveCopies::List(saveFile))
        if (copy.save == file) chosen = SaveCopies::ReadCopy(copy);
    if (!chosen || !savingAllowed) return false;
    // What the player has now becomes a copy too, so going back can be undone.
    WritePending();
    KeepCopy();
    try {
        SaveCopies::Restore(*chosen, saveFile);
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("quorrin: the earlier save could not be put back: ") + e.what());
        notices.push_back({"Not Restored", "The earlier save could not be put back: " + e.Reason()});
        return false;
    }
    // Nothing of this run may be written over the save just put back; the restart reads it.
    savingAllowed = false;
    SceneReload::Request();
    return true;
}

std::string SaveManager::TimeAgo(std::chrono::system_clock::time_point then, std::chrono::system_clock::time_point now) {
    const long long minutes = std::max<long long>(0, std::chrono::duration_cast<std::chrono::minutes>(now - then).count());
    auto count = [](long long n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s") + " ago";
    };
    if (minutes < 1) return "less than a minute ago";
    if (minutes < 120) return count(minutes, "minute");
    if (minutes < 48 * 60) return count(minutes / 60, "hour");
    return count(minutes / (24 * 60), "day");
}

bool SaveManager::LoadGlobal() {
    auto loaded = BinaryDataSaver::LoadData(GameManager::SaveData());
    if (!loaded) return false;
    // The name inside a file can disagree with the file it was read from (a backup copied over
    // it, a damaged name); saves keep going to the file the record came from.
    loaded->dataName = GameManager::SaveData().dataName;
    GameManager::SaveData() = std::move(*loaded);
    return true;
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
    worldSavingAllowed = true;
    worldRestored_ = false;
    failuresTold.clear();
    lastCopyAt = GetScene().Time().real.time;
    // Only while the data folder is ours: another copy's temporary may be a save in flight.
    if (engine::FolderLock::HoldingAny()) {
        const auto saveFile = BinaryDataSaver::FilePath(GameManager::SaveData());
        if (int removed = BinaryDataSaver::RemoveLeftovers(GameManager::SaveData()) +
                          engine::RemoveLeftoverTemporaries(WorldFilePath()) + SaveCopies::RemoveLeftovers(saveFile))
            engine::DevLog("Removed ", removed, " unfinished save file(s)");
    }
    try {
        launched_ = LoadGlobal() ? Launched::FromFile : Launched::NoFile;
    } catch (const SaveFileError& e) {
        if (e.GetKind() == SaveFileError::Kind::Unreadable) {
            launched_ = Launched::NotOpened;
            StopSaving("Your save could not be opened: " + e.Reason(), e.what());
        } else {
            try {
                const std::string kept = KeepDamagedSave(e.what());
                launched_ = RestoreNewestCopy(kept) ? Launched::FromCopy : Launched::NewGame;
            } catch (const engine::FileError& moving) {
                launched_ = Launched::NotOpened;
                StopSaving("Your save is damaged and could not be set aside: " + moving.Reason(),
                           std::string(e.what()) + "; " + moving.what());
            }
        }
    }
    // Steps read the record in place; a step may change its own section of it.
    for (LaunchSection section : kLaunchOrder)
        for (const auto& [owner, push] : steps_)
            if (owner == section) push(GameManager::SaveData());
    switch (launched_) {
        case Launched::FromFile:
        case Launched::FromCopy: RestoreWorld(); break;
        // A world without its save belongs to no game: the next save writes a fresh one.
        case Launched::NoFile: worldRestored_ = true; break;
        case Launched::NewGame: SetWorldAside(); break;
        // Nothing of this run is written, so the world record is not read either.
        case Launched::NotOpened: break;
    }
}

// The newest copy that reads back becomes the save (and its world the world record); the
// player is told how old it is. False when there is none: a new game starts.
bool SaveManager::RestoreNewestCopy(const std::string& keptAs) {
    const auto saveFile = BinaryDataSaver::FilePath(GameManager::SaveData());
    auto copy = SaveCopies::NewestReadable(saveFile);
    if (copy) {
        // The damaged save's world goes aside with it, before the copy's takes its place.
        std::error_code error;
        if (std::filesystem::exists(WorldFilePath(), error)) {
            try {
                KeepDamaged(WorldFilePath(), "its save could not be read");
            } catch (const engine::FileError& e) {
                engine::Log::Error(std::string("quorrin: the world record could not be set aside: ") + e.what());
            }
        }
        try {
            SaveCopies::Restore(*copy, saveFile);
        } catch (const SaveFileError& e) {
            engine::Log::Error(std::string("quorrin: the newest copy could not be put back: ") + e.what());
            copy.reset();
        }
    }
    if (!copy) {
        loadProblem = "Your save could not be read, so a new game has started.\nThe old file was kept as " + keptAs + ".";
        return false;
    }
    auto record = std::move(copy->record);
    record->dataName = GameManager::SaveData().dataName;
    GameManager::SaveData() = std::move(*record);
    loadProblem = "Your save could not be read. We restored it from " +
                  TimeAgo(copy->copy.taken, GetScene().Time().wall.Now()) + ".\nThe damaged file was kept as " + keptAs + ".";
    engine::Log::Error(engine::EscapeInvalidUtf8("quorrin: restored the save from " + copy->copy.save.string()));
    return true;
}

// A new game starts over a damaged save: its world is kept beside it, not restored.
void SaveManager::SetWorldAside() {
    std::error_code error;
    if (std::filesystem::exists(WorldFilePath(), error)) {
        try {
            KeepDamaged(WorldFilePath(), "its save could not be read");
        } catch (const engine::FileError& e) {
            worldSavingAllowed = false;
            engine::Log::Error(std::string("quorrin: the world record could not be set aside: ") + e.what());
        }
    }
    worldRestored_ = true;
}

// A missing world record is a fresh world. A damaged one is kept aside like a damaged save and
// the world starts fresh; the save's own progress is kept either way. Entries the world does not
// know are left out and the rest restored.
void SaveManager::RestoreWorld() {
    const std::filesystem::path file = WorldFilePath();
    auto tell = [](const std::string& line) { loadProblem += (loadProblem.empty() ? "" : "\n") + line; };
    try {
        if (auto read = WorldRecordFile::Read(file)) {
            std::size_t leftOut = read->leftOut;
            // Putting the world back is no change to save: the launch writes at most once.
            auto* writer = GetScene().GetSystem<SaveWriter>();
            const bool pending = writer && writer->pending;
            for (const auto& part : parts_)
                if (part.restore) leftOut += part.restore(read->record);
            if (writer) writer->pending = pending;
            if (leftOut > 0) {
                engine::Log::Error("quorrin: " + std::to_string(leftOut) + " entries of the world record were left out");
                tell("Some of your world could not be read; the rest is as you left it.");
            }
        }
    } catch (const SaveFileError& e) {
        if (e.GetKind() == SaveFileError::Kind::Unreadable) {
            // Not damaged: left as it is, and this run does not write over it.
            worldSavingAllowed = false;
            engine::Log::Error(std::string("quorrin: the world record could not be opened: ") + e.what());
            tell("Your world could not be opened, so it starts afresh and will not be saved.");
        } else {
            try {
                tell("Your world could not be read, so it starts afresh. The old file was kept as " +
                     KeepDamaged(file, e.what()) + ".");
            } catch (const engine::FileError& moving) {
                worldSavingAllowed = false;
                engine::Log::Error(std::string("quorrin: the world record could not be set aside: ") + moving.what());
                tell("Your world could not be read or set aside, so it starts afresh and will not be saved.");
            }
        }
    }
    worldRestored_ = true;
}

// The damaged file stays untouched under a new name beside it, and the next save writes a fresh
// file.
std::string SaveManager::KeepDamagedSave(const std::string& why) {
    return KeepDamaged(BinaryDataSaver::FilePath(GameManager::SaveData()), why);
}

std::string SaveManager::KeepDamaged(const std::filesystem::path& file, const std::string& why) {
    namespace fs = std::filesystem;
    auto now = GameScene::Current().Time().wall.Now();
    fs::path kept = file;
    kept += ".damaged-" + Stamp(now);
    std::error_code error;
    for (int n = 2; fs::exists(kept, error); ++n)
        kept.replace_filename(file.filename().string() + ".damaged-" + Stamp(now) + "-" + std::to_string(n));
    engine::RenameFile(file, kept);  // a failure propagates: never save over a file we could not keep
    engine::Log::Error(engine::EscapeInvalidUtf8("quorrin: " + file.string() + " could not be read (" + why +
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
