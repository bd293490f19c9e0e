#pragma once
#include <filesystem>

namespace engine {

// The persistent-data folder: --data-dir, else $XDG_DATA_HOME/quorrin, else ~/.local/share/quorrin.
class DataFolder {
public:
    static std::filesystem::path Get();
    static void Set(std::filesystem::path folder);
    static std::filesystem::path Default(const char* appName);
};

}  // namespace engine
