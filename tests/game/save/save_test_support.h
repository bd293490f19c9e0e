/*
 * Reads and writes whole files, makes temporary folders, runs programs and builds a filled sample
 * record for the save tests. Run leaves a program's output in two files inside the folder it is
 * given and reads them back, so that folder must exist for the whole call. The sample record is
 * shared by several tests, which rely on its exact values.
 */
#pragma once
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/save/save_records.h"

namespace save_test {

// A file that can't be opened gives an empty vector, the same as an empty file. Stream buffer
// iterators are used because they don't skip whitespace bytes.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string ReadText(const std::filesystem::path& path) {
    auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the six X characters, so it needs this writable
        // string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-save-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Single quotes keep the shell from interpreting anything inside. A quote in the text closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a program and collects its exit code, stdout and stderr.
inline RunResult Run(const std::vector<std::string>& command, const std::filesystem::path& scratch) {
    std::string line;
    for (const auto& part : command) line += Quote(part) + " ";
    auto outFile = scratch / "run.stdout";
    auto errFile = scratch / "run.stderr";
    // The two names are fixed, so a second run in the same folder overwrites the output of the
    // first.
    line += ">" + Quote(outFile.string()) + " 2>" + Quote(errFile.string());
    int status = std::system(line.c_str());
    RunResult r;
    // If the shell didn't exit normally the code is -1, which matches neither the 0 nor the 1 that
    // tests expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(outFile);
    r.err = ReadText(errFile);
    return r;
}

// A record with every section filled, built the way the game builds one.
inline quorrin::GlobalSaveData TypicalRecord() {
    using namespace quorrin;
    GlobalSaveData d;
    d.dataName = "quorrin";
    d.gold = 1250;
    // The save tool tests index into this list: they read the name of entry 0 and change the
    // amount of entry 1.
    d.inventory = SaveList<ItemInfo>{ItemInfo(ResourceStruct("Cactus Flower"), 12), ItemInfo(ResourceStruct("Moonstone"), 3),
                                     ItemInfo(ResourceStruct("Bone"), 7)};
    TimeShrineSaveData shrine;
    shrine.active = true;
    // The literal is above the int64_t maximum, so it is written unsigned and cast. With the top
    // bit set, the stored value is negative.
    shrine.activationTime = int64_t(0x88DC1B2E5F3A1000ULL);
    shrine.guid = std::vector<uint8_t>{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8};
    d.timeShrines = SaveList<TimeShrineSaveData>{shrine};
    d.seenTutorials = SaveList<std::string>{"intro", "jobs", "building", "combat", "tobbin"};
    d.ownedBuildings = SaveList<BuildingSaveData>{BuildingSaveData("cactus_farm", 3), BuildingSaveData("camel_farm", 1)};
    d.protectiveRadius = 18.5f;
    d.combatStats = CombatStats{};
    d.combatStats->damageLevel = 4;
    d.combatStats->castRateLevel = 2;
    d.camels = SaveList<CamelSaveData>{CamelSaveData("camel_1", "Humphrey")};
    d.muteMusic = true;
    FriendSaveData fire(FriendStats{50, 2, 3, 4});
    fire.dataName = "tobbin_fire";
    FriendSaveData sand(FriendStats{0, 1, 1, 1});
    sand.dataName = "tobbin_sand";
    d.friends = SaveList<FriendSaveData>{fire, sand};
    // The section has to exist before the next line can reach through it.
    d.questStats.emplace();
    d.questStats->stats.enemiesKilled = SaveList<StringInt>{StringInt{"scorpion", 31}, StringInt{"goblin", 4}};
    d.activeQuests = SaveList<QuestSaveData>{QuestSaveData(true, "quest_build_farm")};
    d.finishedQuests = SaveList<QuestSaveData>{QuestSaveData(true, "quest_intro"), QuestSaveData(false, "quest_first_kill")};
    d.bossLevel = 2;
    return d;
}

}  // namespace save_test
