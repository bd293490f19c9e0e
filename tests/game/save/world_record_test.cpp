/*
 * Checks the world record, a JSON file kept beside the save, by writing it, reading it back and
 * putting damaged content in its place. Three outcomes are told apart: a missing file gives no
 * record, a readable file with bad entries gives the good ones and a count of those left out, and
 * a file that is no record at all throws. The last test covers the JSON parser itself, with its
 * limits on depth and number of values. Files go into a temporary folder made by each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/json_text.h"
#include "game/save/save_file_error.h"
#include "game/save/world_record_file.h"
#include "save_test_support.h"

namespace {

using quorrin::SaveFileError;
using quorrin::WorldRecord;
using quorrin::WorldRecordFile;

WorldRecord Sample() {
    WorldRecord record;
    record.pieces = {{"Sunstone", {12.5f, -40, 45}}, {"Dune Gold", {-200, 100, 315}}};
    record.stones = {{"The Great Pyramid", true, {{"Amber Peak", {-480, 20, 90}}}}, {"The Oasis Palm", false, {}}};
    // Moss leaves the place at its defaults, while Pip carries one. 0.1 has no exact binary form,
    // so the comparison after reading also shows that floats come back bit for bit.
    record.tobbins = {{"Moss", false}, {"Pip", true, -26.5f, 0.1f, 18}};
    record.camels = {{"camel_dune", 40.25f, 0, -3, 270, true}, {"camel_oasis", 26, 0, -6, 0, false}};
    return record;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    save_test::WriteBytes(path, {text.begin(), text.end()});
}

TEST(WorldRecord, WritesAndReadsBackEveryPart) {
    save_test::TempFolder folder;
    const auto path = WorldRecordFile::BesideSave(folder.Path() / "quorrin.dat");
    EXPECT_EQ(path.filename(), "quorrin.world.json");
    EXPECT_FALSE(WorldRecordFile::Read(path)) << "a missing record is a fresh world";
    WorldRecordFile::Write(path, Sample());
    auto read = WorldRecordFile::Read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->record, Sample());
    EXPECT_EQ(read->leftOut, 0u);
}

// Entries of the wrong shape go, one by one; the rest of the record is kept.
TEST(WorldRecord, LeavesOutEntriesOfTheWrongShapeAndKeepsTheRest) {
    save_test::TempFolder folder;
    const auto path = folder.Path() / "quorrin.world.json";
    // Of the six pieces only the first is sound: the others have a number for a name, a string for
    // a coordinate, 1e300, which no float can hold, a bare string and a null. The last camel has
    // no "ridden" and is still accepted, whereas a "ridden" of the wrong type costs the entry.
    WriteText(path, R"({"pieces":[{"piece":"Sunstone","x":1,"y":2,"angle":3},{"piece":7,"x":1,"y":2,"angle":3},
        {"piece":"Dune Gold","x":"1","y":2,"angle":3},{"piece":"Big","x":1e300,"y":2,"angle":3},"just text",null],
      "stones":{"not":"a list"},
      "tobbins":[{"tobbin":"Moss","state":"following"},{"tobbin":"Pip","state":"dancing"},{"tobbin":"Juniper","state":"waiting"}],
      "camels":[{"camel":"camel_dune","x":1,"y":0,"z":2,"facing":90,"ridden":"yes"},{"camel":"camel_oasis","x":1,"y":0,"z":2,"facing":90}],
      "somethingNew":[1,2,3]})");
    auto read = WorldRecordFile::Read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->record.pieces.size(), 1u);
    EXPECT_EQ(read->record.pieces[0].piece, "Sunstone");
    EXPECT_TRUE(read->record.stones.empty());
    ASSERT_EQ(read->record.tobbins.size(), 1u);
    EXPECT_EQ(read->record.tobbins[0].tobbin, "Moss");
    ASSERT_EQ(read->record.camels.size(), 1u);
    EXPECT_EQ(read->record.camels[0].camel, "camel_oasis");
    // 5 pieces, the stones list, 2 Tobbins (a waiting one needs its place), 1 camel.
    EXPECT_EQ(read->leftOut, 9u);
}

// A depth of 3 gives [[[]]].
std::string Nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

std::string ManyZeros(std::size_t count) {
    std::string text = R"({"pieces":[0)";
    // The first zero is already in the text, so counting starts at 1; a count of 3 gives [0,0,0].
    for (std::size_t i = 1; i < count; ++i) text += ",0";
    return text + "]}";
}

std::string ManyPieces(std::size_t count) {
    std::string text = R"({"pieces":[)";
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + std::string(R"({"piece":"p","x":0,"y":0,"angle":0})");
    return text + "]}";
}

// Whatever lies where the record should be, reading it is bounded and says it is damaged.
TEST(WorldRecord, RefusesFilesThatAreNoRecordAsDamaged) {
    save_test::TempFolder folder;
    const auto path = folder.Path() / "quorrin.world.json";
    WorldRecordFile::Write(path, Sample());
    std::string whole = save_test::ReadText(path);
    // A flip inside a name or a number can leave valid JSON (then repaired as an unknown entry);
    // this one breaks the opening brace.
    std::string flipped = whole;
    // Flipping this bit turns the brace, 0x7B, into 0x73, the letter s, which cannot begin an
    // object.
    flipped[0] = char(flipped[0] ^ 0x08);
    struct Case {
        const char* what;
        std::string text;
    };
    // The object around Nested(8) makes nine levels. The run of spaces is one byte over the limit,
    // and the bytes 0xFF and 0xFE never occur in UTF-8.
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"bit-flipped", flipped},
        {"empty", ""},
        {"an array", "[]"},
        {"a number", "42"},
        {"nested 100000 deep", Nested(100000)},
        {"nested just too deep", R"({"pieces":)" + Nested(8) + "}"},
        {"beyond the size bound", std::string(WorldRecordFile::MaxBytes + 1, ' ')},
        {"naming 10^6 pieces", ManyPieces(1000000)},
        {"more values than a record holds", ManyZeros(70000)},
        {"not UTF-8", "{\"pieces\":[{\"piece\":\"\xff\xfe\"}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(path, c.text);
        try {
            (void)WorldRecordFile::Read(path);
            ADD_FAILURE() << "read as a record";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Damaged) << e.what();
            // The message has to name the file, so that a player can tell which one is damaged.
            EXPECT_NE(std::string(e.what()).find("quorrin.world.json"), std::string::npos) << e.what();
        }
    }
    // The path must be free before each new kind of entry: neither a folder nor a fifo can be made
    // over something that exists.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_THROW(WorldRecordFile::Read(path), SaveFileError) << "a folder";
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Opening a fifo to read normally waits for a writer, and there is none here, so a plain open
    // would hang the test.
    EXPECT_THROW(WorldRecordFile::Read(path), SaveFileError) << "a fifo, which must not block";
}

TEST(JsonText, KeepsTheLastOfARepeatedKeyAndBoundsWhatItReads) {
    auto value = engine::ParseJsonText(R"({"a":1,"b":[true,null,"x"],"a":2.5})");
    ASSERT_EQ(value.Keys().size(), 2u);
    EXPECT_EQ(value.Find("a")->AsNumber(), 2.5);
    // The repeated key takes the later value, 2.5, but keeps its first place in the output.
    EXPECT_EQ(engine::ToJsonText(value), R"({"a":2.5,"b":[true,null,"x"]})");
    // The limits are depth, then number of values, and the array itself counts as one: four
    // numbers make five values, three make four.
    EXPECT_THROW(engine::ParseJsonText("[1,2,3,4]", {4, 4}), engine::JsonTextError);
    EXPECT_NO_THROW(engine::ParseJsonText("[1,2,3]", {4, 4}));
    EXPECT_THROW(engine::ParseJsonText("[[[[[]]]]]", {4, 100}), engine::JsonTextError);
    EXPECT_NO_THROW(engine::ParseJsonText("[[[[]]]]", {4, 100}));
    EXPECT_THROW(engine::ParseJsonText("{} trailing"), engine::JsonTextError);
}

}  // namespace
