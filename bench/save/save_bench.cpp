// Save file encode and decode, for a typical record and one with 1,000 inventory lines.
#include <benchmark/benchmark.h>

#include "game/core/save/save_message.h"

namespace {

using namespace quorrin;

GlobalSaveData Typical() {
    GlobalSaveData d;
    d.dataName = "quorrin";
    d.gold = 1250;
    d.inventory = SaveList<ItemInfo>{ItemInfo(ResourceStruct("Cactus Flower"), 12), ItemInfo(ResourceStruct("Moonstone"), 3),
                                     ItemInfo(ResourceStruct("Bone"), 7)};
    TimeShrineSaveData shrine;
    shrine.active = true;
    shrine.activationTime = int64_t(0x88DC1B2E5F3A1000ULL);
    shrine.guid = std::vector<uint8_t>{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8};
    d.timeShrines = SaveList<TimeShrineSaveData>{shrine};
    d.seenTutorials = SaveList<std::string>{"intro", "jobs", "building", "combat", "tobbin"};
    d.ownedBuildings = SaveList<BuildingSaveData>{BuildingSaveData("cactus_farm", 3), BuildingSaveData("camel_farm", 1)};
    d.protectiveRadius = 18.5f;
    d.combatStats = CombatStats{1, 4, 2, 1};
    d.camels = SaveList<CamelSaveData>{CamelSaveData("camel_1", "Humphrey")};
    d.muteMusic = true;
    FriendSaveData fire(FriendStats{50, 2, 3, 4});
    fire.dataName = "tobbin_fire";
    FriendSaveData sand(FriendStats{0, 1, 1, 1});
    sand.dataName = "tobbin_sand";
    d.friends = SaveList<FriendSaveData>{fire, sand};
    d.questStats.emplace();
    d.questStats->stats.enemiesKilled = SaveList<StringInt>{StringInt{"scorpion", 31}, StringInt{"goblin", 4}};
    d.activeQuests = SaveList<QuestSaveData>{QuestSaveData(true, "quest_build_farm")};
    d.finishedQuests = SaveList<QuestSaveData>{QuestSaveData(true, "quest_intro"), QuestSaveData(false, "quest_first_kill")};
    d.bossLevel = 2;
    return d;
}

// The same lines as the reference timing program's large inventory.
GlobalSaveData LargeInventory() {
    GlobalSaveData d = Typical();
    d.inventory = SaveList<ItemInfo>{};
    for (int i = 0; i < 1000; ++i) d.inventory->Add(ItemInfo(ResourceStruct("Resource " + std::to_string(i)), i));
    return d;
}

void Serialize(benchmark::State& state, const GlobalSaveData& record) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSaveMessage(record));
}
void Deserialize(benchmark::State& state, const GlobalSaveData& record) {
    auto bytes = EncodeSaveMessage(record);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSaveMessage(bytes));
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(Serialize, typical, Typical());
BENCHMARK_CAPTURE(Deserialize, typical, Typical());
BENCHMARK_CAPTURE(Serialize, inventory_1000, LargeInventory());
BENCHMARK_CAPTURE(Deserialize, inventory_1000, LargeInventory());

}  // namespace

BENCHMARK_MAIN();
