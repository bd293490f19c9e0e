#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/data_folder.h"

namespace testing_support {

// A fresh persistent-data folder for the running test, made the game's data folder; removed
// when the test ends.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& kind)
        : path_(std::filesystem::temp_directory_path() /
                ("quorrin-" + kind + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        engine::DataFolder::Set(path_);
    }
    ~TempDataFolder() { std::filesystem::remove_all(path_); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
