/*
 * Checks how settings are read, saved and changed in place, with a temporary data folder for each
 * test. Two tests compare the saved file as raw text, so its exact layout counts. Reading gives
 * the caller's default for the faults tried here, and saving keeps keys that nobody asked about.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/settings_file.h"
#include "support/refusing_file_calls.h"
#include "support/temp_data_folder.h"

namespace {

using engine::SettingsFile;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is flushed and closed when the statement ends, so a reader opened next
    // sees the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsFile, KeepsValuesAcrossASaveAndReadsEveryFaultAsTheDefault) {
    testing_support::TempDataFolder folder("settings");
    {
        auto settings = SettingsFile::InDataFolder("settings.json");
        EXPECT_EQ(settings.Integer("musicVolume", 8, 0, 10), 8);  // no file yet
        settings.SetInteger("musicVolume", 3);
        settings.SetText("quality", "low");
        settings.Save();
    }
    auto again = SettingsFile::InDataFolder("settings.json");
    EXPECT_EQ(again.Integer("musicVolume", 8, 0, 10), 3);
    EXPECT_EQ(again.Text("quality", "medium"), "low");

    struct Case {
        const char* text;
        int expected;
    };
    // No case holds a 7, so that result can come only from the default; 11 is replaced by it, not
    // pulled back to the limit of 10.
    const Case cases[] = {
        {"{\"v\": 4}", 4},
        {"{\"v\": 11}", 7},      // out of range
        {"{\"v\": 2.5}", 7},     // not whole
        {"{\"v\": \"4\"}", 7},   // wrong kind
        {"[1, 2]", 7},           // not an object
        {"{\"v\": 4", 7},        // truncated
        {"\xff\xfe garbage", 7},
    };
    for (const auto& c : cases) {
        Write(folder.Path() / "s.json", c.text);
        EXPECT_EQ(SettingsFile::InDataFolder("s.json").Integer("v", 7, 0, 10), c.expected) << c.text;
    }
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingsFile, ARewriteKeepsWhatItDoesNotOwnAndDropsOwnedValuesOutOfRange) {
    testing_support::TempDataFolder folder("settings-keep");
    const auto path = folder.Path() / "settings.json";
    Write(path, R"({"later": {"keys": ["Space", 2.5e-7]}, "v": 99, "w": true, "t": 4})");
    {
        auto reader = SettingsFile::InDataFolder("settings.json");
        EXPECT_EQ(reader.Integer("v", 7, 0, 10), 7);  // owned, out of range: the default
        EXPECT_EQ(reader.Text("t", "x"), "x");        // owned, of the wrong kind
    }
    // Another reader that never asks for "v" or "t" still writes their defaults back.
    auto writer = SettingsFile::InDataFolder("settings.json");
    writer.SetInteger("n", 1);
    writer.Remove("w");
    writer.Save();
    // Neither "v" nor "t" survives, while "later", which nobody read, is kept with its nested
    // values; 2.5e-7 keeps its value but not its spelling.
    EXPECT_EQ(Read(path), "{\n  \"later\": {\n    \"keys\": [\n      \"Space\",\n      2.5e-07\n    ]\n  },\n  \"n\": 1\n}\n");
}

TEST(SettingsFile, AChangeKeepsTheOtherSettingsAndARefusedWriteIsToldNotThrown) {
    testing_support::TempDataFolder folder("settings-change");
    const auto path = folder.Path() / "settings.json";
    Write(path, R"({"theirs": [1, 2], "mine": 3})");
    EXPECT_TRUE(SettingsFile::Change("settings.json", "mine", [](SettingsFile& file) { file.SetInteger("mine", 4); }));
    EXPECT_EQ(Read(path), "{\n  \"theirs\": [\n    1,\n    2\n  ],\n  \"mine\": 4\n}\n");

    testing_support::RefusingFileCalls calls;
    // Creating a file now fails as on a full disk, while reading still works, as the last check
    // needs.
    calls.create = ENOSPC;
    bool changed = false;
    EXPECT_FALSE(SettingsFile::Change("settings.json", "mine", [&](SettingsFile& file) {
        file.SetInteger("mine", 5);
        changed = true;
    }));
    // The callback ran, so the failure lies in the write; the file still holds the old 4, not the
    // 5 set in memory.
    EXPECT_TRUE(changed);
    EXPECT_EQ(SettingsFile::InDataFolder("settings.json").Integer("mine", 0, 0, 10), 4);
}

}  // namespace
