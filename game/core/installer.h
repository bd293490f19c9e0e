#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "engine/core/state_value.h"
#include "game/save/save_records.h"
#include "game/save/world_record.h"

namespace quorrin {

// The sections of the saved record that the launch load hands to their owners, in the order it
// hands them. A section without an owner yet is simply skipped.
enum class LaunchSection { Inventory, Gold, SafeAreaRadius, Buildings, CombatStats, MusicMute, Companions, ActiveQuests };
inline constexpr LaunchSection kLaunchOrder[] = {
    LaunchSection::Inventory,   LaunchSection::Gold,      LaunchSection::SafeAreaRadius, LaunchSection::Buildings,
    LaunchSection::CombatStats, LaunchSection::MusicMute, LaunchSection::Companions,     LaunchSection::ActiveQuests};

// What a subsystem is given while the world is built. Each gameplay folder exposes one
// `void Install(Installer&)` that builds its scene objects, reads its own authored data, adds its
// interface pieces and templates, and registers its launch-load step, its part of the automation
// state and its automation commands. The composition root calls the installers in one fixed order
// on every (re)build of the world.
class Installer {
public:
    // Pushes a section of the record read at launch into its owner. Pushing never saves: the
    // launch load writes at most once, after every section has been handed over.
    using LaunchStep = std::function<void(const GlobalSaveData& record)>;
    // Reads this subsystem's part of `print state` (a value of the state tree, often an object).
    using StateReader = std::function<engine::StateValue()>;
    // Runs one automation command; `arguments` is the rest of the line. Throws
    // std::runtime_error saying what went wrong.
    using ScriptCommand = std::function<void(const std::string& arguments)>;
    // A subsystem's part of the world record (world.json): `keep` writes the scene's state into
    // the record at every save; `restore` puts a record read at launch back into the scene,
    // after every launch step, and returns how many entries it left out because they name
    // something this world does not know.
    struct WorldRecordPart {
        std::function<void(WorldRecord& record)> keep;
        std::function<std::size_t(const WorldRecord& record)> restore;
    };

    virtual ~Installer() = default;

    virtual engine::Scene& Scene() = 0;
    // The authored file data/<fileName>, read and checked once per process: faults throw
    // engine::DataError worded "file: field: what is wrong".
    virtual engine::DataNode Data(const std::string& fileName) = 0;

    virtual void OnLaunchLoad(LaunchSection section, LaunchStep step) = 0;
    virtual void OnWorldRecord(WorldRecordPart part) = 0;
    // `key` is a top-level key of `print state`; document it in the README.
    virtual void AddState(const std::string& key, StateReader read) = 0;
    // `name` is the first word of an automation line (for example "goto").
    virtual void AddCommand(const std::string& name, ScriptCommand command) = 0;
    // Runs once every installer has run, before the launch load, in the order given: for work
    // that needs the whole world standing (the walking map knows every solid placed).
    virtual void AfterInstall(std::function<void()> step) = 0;
};

using InstallFunction = void (*)(Installer&);

}  // namespace quorrin
