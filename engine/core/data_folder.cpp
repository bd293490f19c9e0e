/*
 * Holds one process-wide folder path: Set replaces it at any time, and without a Set the first Get
 * works it out from the environment and keeps it.
 */
#include "engine/core/data_folder.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {
std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path DataFolder::Get() {
    if (!Chosen()) Chosen() = Default("quorrin");
    return *Chosen();
}

void DataFolder::Set(std::filesystem::path folder) { Chosen() = std::move(folder); }

std::filesystem::path DataFolder::Default(const char* appName) {
    // An empty variable counts as unset, like a missing one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::current_path() / appName;
}

}  // namespace engine
