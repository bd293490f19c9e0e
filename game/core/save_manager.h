#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/core/installer.h"
#include "game/core/slot_dictionary.h"
#include "game/save/save_records.h"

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

    // The launch load's steps as the subsystems registered them; they run in section order.
    explicit SaveManager(LaunchSteps steps = {}) : steps_(std::move(steps)) {}

    // The one way to save a change: the owner of the data writes its part of the record in
    // `change`, and the whole record is written once, at the end of the frame in which any change
    // came (so a burst of pickups writes once). Outside a frame the write waits for the next
    // frame's end, or for the scene to be cleared. Screens ask the owner; they never write here.
    static void Record(const std::function<void(GlobalSaveData&)>& change);
    // Asks for the record to be written as it stands (a save the player asks for).
    static void SaveGlobal();
    static bool SavePending();
    // Writes an asked-for save now; the end of every frame does this by itself.
    static void WritePending();
    // Puts the end-of-frame writer into a scene; SaveGlobal needs one.
    static void AddWriter(engine::Scene& scene);
    // How often the record has been written to its file by this process.
    static std::uint64_t WriteCount();
    // False for a run whose save exists but could not be opened: it is never written over.
    static bool SavingAllowed();
    // What the player has not been told yet about the save file (failed saves, a save that
    // could not be opened), oldest first; taking them clears the list.
    static std::vector<SaveNotice> TakeNotices();

    static void LoadGlobal();
    // LoadGlobal, except that a damaged file is set aside (renamed beside itself) and the record
    // in memory stays as it was; true when the file was read (or there was none). A file the
    // system would not let us read is not damaged: it stays where it is.
    static bool LoadGlobalKeepingDamaged();

    // The launch load: the record from the file (or the authored one), pushed to its owners.
    void AutoLoad();
    // A save that could not be read at launch, for the title screen; empty when all was well.
    static const std::string& LoadProblem();

    void Start() override;

private:
    friend class SaveWriter;
    // The one place the record reaches its file. A failure is told, never thrown: the run goes
    // on and the next change tries again.
    static void WriteRecord(const GlobalSaveData& record);
    // The new name of the damaged file; throws engine::FileError when it cannot be moved aside.
    static std::string KeepDamagedSave(const std::string& why);
    // The save could not be used: keep it as it is, write nothing over it in this run, and tell
    // the player `told`.
    static void StopSaving(const std::string& told, const std::string& detail);
    LaunchSteps steps_;
};

}  // namespace quorrin
