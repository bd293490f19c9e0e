/*
 * Runs the save tool as a separate process and checks its dump, write and check commands by exit
 * code, error text and output bytes. Each test starts from a valid save encoded in the test
 * process, so the tool is measured against the library's encoder. JSON passes from dump to write
 * through a file in the test's folder.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/save/save_message.h"
#include "tests/game/save/save_test_support.h"

namespace {


class SaveTool : public testing::Test {
protected:
    // Must stay above save, whose initializer uses it: members are initialized in declaration
    // order.
    save_test::TempFolder folder;
    std::filesystem::path save = folder / "quorrin.dat";

    void SetUp() override { save_test::WriteBytes(save, quorrin::EncodeSaveMessage(save_test::TypicalRecord())); }
    save_test::RunResult Tool(std::vector<std::string> args) {
        args.insert(args.begin(), SAVE_TOOL);
        return save_test::Run(args, folder.Path());
    }
    // The same file is rewritten on each call, so a returned path holds only the latest text.
    std::filesystem::path Json(const std::string& text) {
        auto path = folder / "in.json";
        save_test::WriteBytes(path, {text.begin(), text.end()});
        return path;
    }
};

TEST_F(SaveTool, DumpWriteRoundTripIsByteIdentical) {
    auto dump = Tool({"dump", save.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto json = nlohmann::json::parse(dump.out);
    EXPECT_EQ(json["dataName"], "quorrin");
    // 18.5 has an exact binary form, so the parsed double can be compared without a tolerance.
    EXPECT_EQ(json["protectiveRadius"], 18.5);
    EXPECT_EQ(json["inventory"][0]["data"]["resourceName"], "Cactus Flower");
    EXPECT_EQ(json["timeShrines"][0]["guid"].size(), 16u);

    auto out = folder / "copy.dat";
    auto write = Tool({"write", Json(dump.out).string(), out.string()});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(save_test::ReadBytes(out), save_test::ReadBytes(save));
    EXPECT_EQ(Tool({"check", out.string()}).exitCode, 0);
}

TEST_F(SaveTool, CheckRefusesWhatIsNotASave) {
    auto broken = folder / "broken.dat";
    // Three bytes are too short for a save. The error has to name a byte position, which the
    // search for "byte " checks.
    save_test::WriteBytes(broken, {0x00, 0x01, 0x00});
    auto r = Tool({"check", broken.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("byte "), std::string::npos) << r.err;
    EXPECT_EQ(Tool({"check", (folder / "missing.dat").string()}).exitCode, 1);
}

TEST_F(SaveTool, BadJsonIsOneLineAndWritesNothing) {
    std::string good = Tool({"dump", save.string()}).out;
    // The good dump is parsed afresh for each case, so a case carries just its own change.
    auto edit = [&](const std::function<void(nlohmann::json&)>& change) {
        auto j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        std::string json;
        std::string message;
    };
    // The numbers sit just past their limits: 4294967296 is 2^32, one above the uint32_t maximum,
    // 2147483648 is one above the int32_t maximum and 256 is one above a byte. 1e300 fits a double
    // but not a float. Messages name the exact place, down to the array index.
    std::vector<Case> cases = {
        {"{not json", "parse error"},
        {edit([](auto& j) { j["gold"] = 4294967296LL; }), "$.gold: integer out of range"},
        {edit([](auto& j) { j["gold"] = -1; }), "$.gold: integer out of range"},
        {edit([](auto& j) { j["bossLevel"] = "9"; }), "$.bossLevel: expected an integer"},
        {edit([](auto& j) { j["inventory"][1]["amount"] = 2147483648LL; }), "$.inventory[1].amount: integer out of range"},
        {edit([](auto& j) { j.erase("muteMusic"); }), "$.muteMusic: missing"},
        {edit([](auto& j) { j["extra"] = 1; }), "$.extra: unknown field"},
        {edit([](auto& j) { j["timeShrines"][0]["guid"][0] = 256; }), "$.timeShrines[0].guid[0]: integer out of range"},
        {edit([](auto& j) { j["seenTutorials"] = "intro"; }), "$.seenTutorials: expected an array or null"},
        {edit([](auto& j) { j["protectiveRadius"] = 1e300; }), "$.protectiveRadius: number out of float range"},
        {edit([](auto& j) { j["friends"][0]["stats"]["experience"] = 1.5; }), "$.friends[0].stats.experience: expected an integer"},
    };
    // The cases share this path, so a file left by one case would fail the later ones too.
    auto out = folder / "out.dat";
    for (const Case& c : cases) {
        auto r = Tool({"write", Json(c.json).string(), out.string()});
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means the whole of stderr is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
    EXPECT_EQ(Tool({"frobnicate"}).exitCode, 1);
}

TEST_F(SaveTool, FloatsAndNullsSurviveTheJson) {
    auto record = save_test::TypicalRecord();
    // 0.1f has no exact binary form, 3.4028235e38f is the largest finite float, 16777217 is 2^24 +
    // 1 and rounds to 16777216 as a float, and infinity has no JSON number at all.
    for (float f : {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 16777217.0f, std::numeric_limits<float>::infinity()}) {
        record.protectiveRadius = f;
        record.combatStats.reset();
        // The record is kept between passes, so the nulls pile up: the five texts are followed by
        // one null on the first pass and by six on the last.
        record.seenTutorials->Add(std::nullopt);
        save_test::WriteBytes(save, quorrin::EncodeSaveMessage(record));
        auto dump = Tool({"dump", save.string()});
        auto out = folder / "out.dat";
        ASSERT_EQ(Tool({"write", Json(dump.out).string(), out.string()}).exitCode, 0);
        EXPECT_EQ(save_test::ReadBytes(out), save_test::ReadBytes(save)) << f;
    }
}

}  // namespace
