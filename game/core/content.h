#pragma once
#include <filesystem>
#include <memory>

#include "game/save/save_records.h"
#include "game/core/world_layout.h"
#include "game/economy/resource_catalog.h"

namespace quorrin {

// Everything authored in data/, read and checked before the world is built. A fault throws
// engine::DataError worded "file: field: what is wrong", so the game never starts half-configured.
struct Content {
    ResourceCatalog resources;
    GlobalSaveData startRecord;
    WorldLayout world;
    std::string website;  // opened from the settings menu

    // `iconExists` checks the icon names the data uses; none: any name passes.
    static std::shared_ptr<const Content> Load(const std::filesystem::path& dataDir,
                                               const ResourceCatalog::IconCheck& iconExists = {});
    // The folder of the authored data: $QUORRIN_DATA, else data/ beside the executable's
    // build tree, else the source tree's data/.
    static std::filesystem::path DefaultFolder();
};

}  // namespace quorrin
