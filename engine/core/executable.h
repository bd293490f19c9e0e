#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// The folder of the running program, so an installed game can find the files installed beside
// it wherever its prefix was moved. Empty when the system will not say.
std::optional<std::filesystem::path> ExecutableFolder();

}  // namespace engine
