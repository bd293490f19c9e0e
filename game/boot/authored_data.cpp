/*
 * Finds the data folder and hands out parsed data files from one process-wide cache. Get parses a
 * file on its first request and returns the stored node after that. Folder settles the path on
 * first use, through DefaultFolder unless SetFolder came first, and later reads keep to that path
 * until SetFolder changes it.
 */
#include "game/boot/authored_data.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/executable.h"

#ifndef QUORRIN_SOURCE_DATA_DIR
#define QUORRIN_SOURCE_DATA_DIR "data"
#endif
#ifndef QUORRIN_INSTALLED_DATA_DIR
#define QUORRIN_INSTALLED_DATA_DIR "../share/quorrin/data"
#endif

namespace quorrin {

namespace {
struct Cache {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, engine::DataNode> files;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}
}  // namespace

engine::DataNode AuthoredData::Get(const std::string& fileName) {
    auto& files = TheCache().files;
    if (auto it = files.find(fileName); it != files.end()) return it->second;
    // A load that throws leaves before the emplace, so nothing is stored and the next Get tries
    // the file again.
    engine::DataNode node = engine::DataNode::Load(Folder() / fileName);
    files.emplace(fileName, node);
    return node;
}

void AuthoredData::SetFolder(const std::filesystem::path& folder) {
    TheCache().folder = folder;
    TheCache().files.clear();
}

const std::filesystem::path& AuthoredData::Folder() {
    auto& folder = TheCache().folder;
    if (!folder) folder = DefaultFolder();
    return *folder;
}

std::filesystem::path AuthoredData::DefaultFolder() {
    if (const char* env = std::getenv("QUORRIN_DATA"); env && *env) return env;
    // An installed game reads the data installed beside it, wherever its prefix now lies; a
    // game run from its build tree reads the source tree's.
    if (auto folder = engine::ExecutableFolder()) {
        // With an error code a failed lookup does not throw; it counts as no folder and the source
        // path is used.
        std::error_code error;
        std::filesystem::path installed = (*folder / QUORRIN_INSTALLED_DATA_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return QUORRIN_SOURCE_DATA_DIR;
}

}  // namespace quorrin
