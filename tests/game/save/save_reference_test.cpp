// Interoperability with the reference serializer: the runtime's own BinaryFormatter (mono).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "app/quorrin-save/save_json.h"
#include "game/save/save_message.h"
#include "tests/game/save/save_test_support.h"

namespace quorrin {
namespace {

using Bytes = std::vector<uint8_t>;

// Each test gets its own folder, through which files pass to and from a separate program started
// with SAVE_MONO and SAVE_REFERENCE_EXE. Results are then compared either byte by byte or as JSON.
class ReferenceSerializer : public testing::Test {
protected:
    save_test::TempFolder folder;

    // A non-zero exit throws, so a failed run ends the test with its stderr text and can't pass
    // for an empty result.
    std::string Reference(const std::vector<std::string>& args) {
        std::vector<std::string> command = {SAVE_MONO, SAVE_REFERENCE_EXE};
        command.insert(command.end(), args.begin(), args.end());
        auto r = save_test::Run(command, folder.Path());
        if (r.exitCode != 0) throw std::runtime_error("reference serializer failed (" + std::to_string(r.exitCode) + "): " + r.err);
        return r.out;
    }
    // The graph name is both the argument that picks what to write and the stem of the file name.
    Bytes ReferenceWrites(const std::string& graph) {
        auto path = folder / (graph + ".dat");
        Reference({"write", graph, path.string()});
        return save_test::ReadBytes(path);
    }
    // Our bytes go to one fixed file that is overwritten on each call, and the program's dump of
    // it comes back as JSON.
    nlohmann::json ReferenceReads(const Bytes& bytes) {
        auto path = folder / "ours.dat";
        save_test::WriteBytes(path, bytes);
        return Comparable(nlohmann::json::parse(Reference({"dump", path.string()})));
    }

    // JSON of both sides made comparable: the float by its bits, as texts differ in form.
    static nlohmann::json Comparable(nlohmann::json j) {
        auto& radius = j["protectiveRadius"];
        // 18.5 becomes 0x41940000, however either side spelled it. Bits also keep -0 apart from 0,
        // which compare equal as numbers. A radius that isn't a JSON number is left alone and
        // compared as it stands.
        if (radius.is_number()) radius = std::bit_cast<uint32_t>(float(radius.get<double>()));
        return j;
    }
    // Turning our JSON into text and parsing it again puts both sides through the same parser.
    static nlohmann::json Ours(const GlobalSaveData& d) { return Comparable(nlohmann::json::parse(SaveToJson(d).dump())); }
};

const std::vector<std::string> kGraphs = {
    "typical", "empty-lists", "nulls", "shared", "spare-capacity", "null-runs", "strings", "repeated-strings",
    "extremes", "float-inf", "float-neginf", "float-negzero", "float-tiny", "large-inventory"};

TEST_F(ReferenceSerializer, OurReaderSeesWhatTheReferenceWrote) {
    for (const std::string& graph : kGraphs) {
        Bytes file = ReferenceWrites(graph);
        GlobalSaveData ours = DecodeSaveMessage(file);
        EXPECT_EQ(Ours(ours), ReferenceReads(file)) << graph;

        // The decoder has to stop at the end of the message, so five extra bytes must change
        // nothing in the record.
        file.insert(file.end(), {0x0b, 0x00, 0x07, 0xff, 0xfe});  // an older, longer file's tail
        EXPECT_EQ(DecodeSaveMessage(file), ours) << graph;
    }
}

TEST_F(ReferenceSerializer, RewritingAReferenceFileGivesItsBytes) {
    // Everything but object sharing survives a load: ids, layouts, capacities, null runs.
    for (const std::string& graph : kGraphs) {
        // Loading turns one shared object into separate copies, which are then written separately,
        // so these bytes can't match.
        if (graph == "shared") continue;
        Bytes file = ReferenceWrites(graph);
        EXPECT_EQ(EncodeSaveMessage(DecodeSaveMessage(file)), file) << graph;
    }
}

TEST_F(ReferenceSerializer, RecordsBuiltByAddingWriteTheReferencesBytes) {
    // This ties TypicalRecord to the reference program's "typical" graph: a change to one needs
    // the same change in the other.
    EXPECT_EQ(EncodeSaveMessage(save_test::TypicalRecord()), ReferenceWrites("typical"));
    // The same through the save tool's JSON, which rebuilds each list element by element.
    for (const char* graph : {"typical", "empty-lists", "nulls", "strings", "repeated-strings", "extremes",
                                     "float-negzero", "large-inventory"}) {
        Bytes file = ReferenceWrites(graph);
        GlobalSaveData rebuilt = SaveFromJson(nlohmann::json::parse(SaveToJson(DecodeSaveMessage(file)).dump()));
        EXPECT_EQ(EncodeSaveMessage(rebuilt), file) << graph;
    }
}

TEST_F(ReferenceSerializer, SharedReferencesLoadAsCopies) {
    GlobalSaveData d = DecodeSaveMessage(ReferenceWrites("shared"));
    // The size is asserted first because elements 3 and 4 are indexed next. The comparisons are by
    // value: two copies of one object count as equal.
    ASSERT_EQ(d.inventory->Size(), 5u);
    EXPECT_EQ(d.inventory->elements[3], d.inventory->elements[4]);
    EXPECT_EQ(d.camels->elements[1]->name, "Shared");
    EXPECT_EQ(d.activeQuests->elements[1], d.finishedQuests->elements[0]);
    EXPECT_EQ(d.dataName, "Shared");
}

TEST_F(ReferenceSerializer, TheReferenceReadsWhatWeWrite) {
    std::vector<GlobalSaveData> records;
    records.push_back(save_test::TypicalRecord());

    GlobalSaveData odd = save_test::TypicalRecord();
    // A capacity above the three elements held makes the written array longer than its contents.
    odd.inventory->capacity = 40;
    // A run of 300 nulls is too long for a one-byte count, which ends at 255.
    for (int i = 0; i < 300; ++i) odd.seenTutorials->Add(std::nullopt);
    odd.seenTutorials->Add("Kaktusblüte 🌵 \"quoted\"");
    odd.seenTutorials->Add("");
    // String lengths are stored seven bits to a byte, so 70000 needs three length bytes, as two
    // reach only 16383.
    odd.seenTutorials->Add(std::string(70000, 'q'));
    odd.camels->Add(std::nullopt);
    odd.camels->Add(CamelSaveData("quorrin", "quorrin"));  // one text in many places
    odd.friends.reset();
    odd.combatStats.reset();
    odd.questStats->stats.enemiesKilled.reset();
    odd.timeShrines->elements[0]->guid.reset();
    odd.timeShrines->Add(TimeShrineSaveData{});
    // Index 1 is the default shrine added just above, since the typical record brings only one.
    odd.timeShrines->elements[1]->activationTime = std::numeric_limits<int64_t>::max();
    odd.gold = std::numeric_limits<uint32_t>::max();
    odd.inventory->Add(ItemInfo(ResourceStruct(std::nullopt), std::numeric_limits<int32_t>::min()));
    records.push_back(odd);

    GlobalSaveData empty;
    empty.dataName = "empty";
    // An empty list is a value of its own, different from a missing one.
    empty.activeQuests = SaveList<QuestSaveData>{};
    empty.finishedQuests = SaveList<QuestSaveData>{};  // shares the first one's empty array in the file
    records.push_back(empty);

    // 1e-45f is the smallest positive float, and the last bit pattern is a NaN with its sign bit
    // set.
    for (float radius : {0.f, -0.f, 1e-45f, std::numeric_limits<float>::infinity(), std::bit_cast<float>(0xFFC00000u)}) {
        GlobalSaveData r = save_test::TypicalRecord();
        r.protectiveRadius = radius;
        records.push_back(r);
    }

    for (const GlobalSaveData& record : records)
        EXPECT_EQ(ReferenceReads(EncodeSaveMessage(record)), Ours(record)) << record.dataName.value_or("");
}

}  // namespace
}  // namespace quorrin
