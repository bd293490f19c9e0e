/*
 * Encodes records to save messages and decodes them again, checking that nothing is lost or
 * changed. The records cover nulls, extreme numbers, long and non-ASCII text, and list details
 * such as capacity and version. One test also puts a short message over a longer one to check
 * where reading stops.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "game/save/save_message.h"
#include "tests/game/save/save_test_support.h"

namespace quorrin {
namespace {

using save_test::TypicalRecord;

// Sets just the name and leaves the other members as constructed.
GlobalSaveData Minimal() {
    GlobalSaveData d;
    d.dataName = "minimal";
    return d;
}

TEST(SaveMessage, RoundTripsEveryKindOfValue) {
    std::vector<GlobalSaveData> records;
    records.push_back(TypicalRecord());
    records.push_back(Minimal());

    // Puts nulls at several depths: list elements, text inside an element, a single statistic and
    // whole members.
    GlobalSaveData nulls = TypicalRecord();
    nulls.inventory->Add(std::nullopt);
    nulls.inventory->Add(ItemInfo(ResourceStruct(std::nullopt), 0));
    nulls.seenTutorials->Add(std::nullopt);
    nulls.timeShrines->Add(TimeShrineSaveData{});
    nulls.camels->Add(CamelSaveData(std::nullopt, ""));
    nulls.questStats->stats.enemiesKilled.reset();
    nulls.activeQuests.reset();
    nulls.combatStats.reset();
    records.push_back(nulls);

    GlobalSaveData extremes = TypicalRecord();
    extremes.gold = 0;
    extremes.bossLevel = std::numeric_limits<uint32_t>::max();
    extremes.inventory->Add(ItemInfo(ResourceStruct("min"), std::numeric_limits<int32_t>::min()));
    extremes.timeShrines->elements[0]->activationTime = std::numeric_limits<int64_t>::min();
    // A NaN with extra bits set. It must come back bit for bit, which the byte comparison below
    // also checks.
    extremes.protectiveRadius = std::bit_cast<float>(0x7FC01234u);
    extremes.seenTutorials->Add(std::string(100000, 'x'));
    extremes.seenTutorials->Add("Kaktusblüte 🌵");
    extremes.seenTutorials->Add("");
    records.push_back(extremes);

    for (const GlobalSaveData& record : records) {
        auto bytes = EncodeSaveMessage(record);
        EXPECT_EQ(DecodeSaveMessage(bytes), record) << *record.dataName;
        // Encoding the decoded record again catches differences that the records' own comparison
        // might overlook.
        EXPECT_EQ(EncodeSaveMessage(DecodeSaveMessage(bytes)), bytes) << *record.dataName;
    }
}

TEST(SaveMessage, SpareCapacityAndNullRunsStayAsTheyWere) {
    GlobalSaveData d = TypicalRecord();
    // With 3 elements this leaves 997 empty slots, and the 300 nulls below are real elements. Both
    // runs exceed 255, so their lengths do not fit in one byte.
    d.inventory->capacity = 1000;  // a long run of nulls after the elements
    for (int i = 0; i < 300; ++i) d.seenTutorials->Add(std::nullopt);
    d.seenTutorials->Add("after the nulls");
    d.finishedQuests->version = 77;

    GlobalSaveData loaded = DecodeSaveMessage(EncodeSaveMessage(d));
    EXPECT_EQ(loaded.inventory->Size(), 3u) << "null slots past the size are not elements";
    EXPECT_EQ(loaded.inventory->capacity, 1000);
    // 5 elements from the typical record, 300 nulls and the final text. Index 200 falls inside the
    // nulls, which fill 5 to 304.
    EXPECT_EQ(loaded.seenTutorials->Size(), 306u);
    EXPECT_FALSE(loaded.seenTutorials->elements[200].has_value());
    EXPECT_EQ(loaded.finishedQuests->version, 77);
    EXPECT_EQ(loaded, d);
}

TEST(SaveMessage, ReadingStopsAtTheMessageEnd) {
    // A save written over a longer older file leaves that file's tail behind the new end.
    GlobalSaveData longer = TypicalRecord();
    for (int i = 0; i < 50; ++i) longer.seenTutorials->Add("tutorial " + std::to_string(i));
    auto old = EncodeSaveMessage(longer);
    auto fresh = EncodeSaveMessage(Minimal());
    // The copy below needs this: a longer fresh message would run past the end of `old`.
    ASSERT_LT(fresh.size(), old.size());
    std::memcpy(old.data(), fresh.data(), fresh.size());
    EXPECT_EQ(DecodeSaveMessage(old), Minimal());
}

}  // namespace
}  // namespace quorrin
