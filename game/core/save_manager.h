#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/core/installer.h"
#include "game/core/slot_dictionary.h"
#include "game/save/save_records.h"
#include "game/save/world_record.h"

namespace quorrin {

// Something about the save file the player must be told, as a popup.
struct SaveNotice {
    std::string heading;
    std::string bodyText;
};

// Loads the save at launch, hands each section to its owner and writes changes back.
class SaveManager : public engine::Component {
public:
    using LaunchSteps = std::vector<std::pair<LaunchSection, Installer::LaunchStep>>;
    using WorldParts = std::vector<Installer::WorldRecordPart>;

    // The launch load's steps as the subsystems registered them; they run in section order.
    // The world record's parts are restored after them, and kept at every save.
    explicit SaveManager(LaunchSteps steps = {}, WorldParts parts = {})
        : steps_(std::move(steps)), parts_(std::move(parts)) {}

    // The one way to save a change: the owner of the data writes its part of the record in
    // `change`, and the whole record is written once, at the end of the frame in which any change
    // came (so a burst of pickups writes once). Outside a frame the write waits for the next
    // frame's end, or for the scene to be cleared. Screens ask the owner; they never write here.
    static void Record(const std::function<void(GlobalSaveData&)>& change);
    // Asks for the record to be written as it stands (a save the player asks for).
    static void SaveGlobal();
    // Something of the world record changed (a piece found or moved, a Tobbin told to wait, a
    // ride): the same end-of-frame save writes it. A scene that keeps no save (a test's) ignores it.
    static void SaveWorld();
    static bool SavePending();
    // Writes an asked-for save now; the end of every frame does this by itself.
    static void WritePending();
    // Puts the end-of-frame writer into a scene; SaveGlobal needs one.
    static void AddWriter(engine::Scene& scene);
    // How often the record has been written to its file by this process.
    static std::uint64_t WriteCount();
    // How often the world record has been written beside it.
    static std::uint64_t WorldWriteCount();
    // The world record's file, beside the save.
    static std::filesystem::path WorldFilePath();
    // The world as the scene holds it now: what the next save writes beside the record.
    WorldRecord KeepWorld() const;
    // False for a run whose save exists but could not be opened: it is never written over.
    static bool SavingAllowed();
    // What the player has not been told yet about the save file (failed saves, a save that
    // could not be opened), oldest first; taking them clears the list.
    static std::vector<SaveNotice> TakeNotices();

    // True when a file was read (false: there was none).
    static bool LoadGlobal();
    // LoadGlobal, except that a damaged file is set aside (renamed beside itself) and the record
    // in memory stays as it was; true when the file was read (or there was none). A file the
    // system would not let us read is not damaged: it stays where it is.
    static bool LoadGlobalKeepingDamaged();

    // The launch load: the record from the file (or the authored one), pushed to its owners.
    // A damaged save is set aside and the newest copy that reads back is restored in its place.
    void AutoLoad();

    // The last good saves (SaveCopies): one is taken after a save at most every this many
    // seconds of play, and at every clean exit (the scene cleared).
    static constexpr double kCopyEverySeconds = 5 * 60;
    // Takes a copy of the save as it is on disk now; nothing when saving is off in this run.
    static void KeepCopy();
    // The copies the player may go back to, newest first (only those that read back).
    struct EarlierSave {
        std::filesystem::path file;
        std::chrono::system_clock::time_point taken;
        std::uint32_t gold = 0;
        std::size_t quests = 0;  // quests finished
    };
    static std::vector<EarlierSave> EarlierSaves();
    // Puts the copy back in place of the save (the save as it is now is kept as a copy first)
    // and restarts the world from it. False (and nothing changed) when the copy no longer
    // reads back or cannot be put in place.
    static bool RestoreEarlierSave(const std::filesystem::path& file);
    // "4 minutes ago", "1 minute ago", "less than a minute ago", "3 hours ago", "2 days ago".
    static std::string TimeAgo(std::chrono::system_clock::time_point then, std::chrono::system_clock::time_point now);
    // A save that could not be read at launch, for the title screen; empty when all was well.
    static const std::string& LoadProblem();

    void Start() override;

private:
    friend class SaveWriter;
    // The one place the record reaches its file. A failure is told, never thrown: the run goes
    // on and the next change tries again.
    static void WriteRecord(const GlobalSaveData& record);
    // Writes the scene's world beside the save just written, once the launch has restored it.
    static void WriteWorld(const GlobalSaveData& record);
    // Reads the world record at launch and hands it to the parts.
    void RestoreWorld();
    // The new name of the damaged file; throws engine::FileError when it cannot be moved aside.
    static std::string KeepDamaged(const std::filesystem::path& file, const std::string& why);
    static std::string KeepDamagedSave(const std::string& why);
    // The save could not be used: keep it as it is, write nothing over it in this run, and tell
    // the player `told`.
    static void StopSaving(const std::string& told, const std::string& detail);
    LaunchSteps steps_;
    WorldParts parts_;
    // The world is written only once the launch has restored it, never an empty one over it.
    bool worldRestored_ = false;
    // Where the save came from at launch, which decides what becomes of the world record.
    enum class Launched { FromFile, NoFile, FromCopy, NewGame, NotOpened };
    Launched launched_ = Launched::NoFile;
    // The damaged save is set aside; true when a copy took its place.
    bool RestoreNewestCopy(const std::string& keptAs);
    static void TakeCopyWhenDue();
    void SetWorldAside();
};

}  // namespace quorrin
