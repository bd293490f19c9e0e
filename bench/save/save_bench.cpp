// Save file encode and decode, for a typical record and one with 1,000 inventory lines.
#include <benchmark/benchmark.h>

#include "game/save/save_message.h"
#include "game/save/save_test_support.h"

namespace {

using namespace quorrin;

// The record the interoperability tests use too, as the reference timing program builds it.
GlobalSaveData Typical() { return save_test::TypicalRecord(); }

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
