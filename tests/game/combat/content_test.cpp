/*
 * Checks that the player and spell readers accept the game's own data files and report a broken
 * value by file and field. Each broken case takes a valid text, swaps one fragment, parses the
 * result and compares the start of the error message. The readers work on parsed data alone, so no
 * world is launched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/data_reader.h"
#include "game/combat/combat_content.h"

namespace {

using namespace quorrin;
using engine::DataNode;

// The cases below look for exact fragments of this text, spaces included, so a change of layout or
// value here can break them.
const char* kPlayer = R"({
  "moveSpeed": 5.4, "mountSpeed": 8, "turnSpeed": 14,
  "capsule": { "radius": 0.45, "height": 2.0 },
  "camera": { "offset": [0, 8.5, 9], "fieldOfView": 45 },
  "combatCamera": { "offset": [0, 13, 10.5], "fieldOfView": 48 }
})";

// The reader requires attackPower for the meteor and refuses it for the super spell, so this valid
// text has it on one and not on the other.
const char* kSpells = R"({
  "fire":   { "speed": 14, "radius": 0.45, "size": 0.55, "colour": "#ff9d2e", "trail": "#ff5a1e" },
  "bone":   { "speed": 9,  "radius": 0.45, "size": 0.75, "colour": "#f6ecd6", "trail": "#a493c2", "attackPower": 12 },
  "meteor": { "speed": 8,  "radius": 0.9,  "size": 1.2,  "colour": "#7c3d24", "trail": "#ff7b2b", "attackPower": 25 },
  "super":  { "speed": 16, "radius": 0.6,  "size": 0.9,  "colour": "#7ff0ff", "trail": "#ffe27a" },
  "thorn":  { "speed": 11, "radius": 0.35, "size": 0.7,  "colour": "#5fae4a", "trail": "#cbe67c", "attackPower": 8 }
})";

// Changes only the first match, so a fragment should be unique. If it is missing, the expectation
// records it, and replace then throws because the position is out of range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

template <class Read>
std::string FaultOf(const std::string& text, const char* file, Read read) {
    try {
        read(DataNode::Parse(text, file));
    } catch (const engine::DataError& e) {
        return e.what();
    }
    // An empty string means the text was accepted. It cannot start with any expected fault, so the
    // calling test fails.
    return "";
}

TEST(CombatContent, TheShippedTuningReads) {
    const std::filesystem::path data = QUORRIN_TEST_DATA_DIR;
    PlayerTuning player = PlayerTuning::Read(DataNode::Load(data / "player.json"));
    // These numbers repeat the data file, so retuning the speeds there means changing them here
    // too.
    EXPECT_FLOAT_EQ(player.moveSpeed, 5.4f);
    EXPECT_FLOAT_EQ(player.mountSpeed, 8.f);
    SpellBook book = SpellBook::Read(DataNode::Load(data / "spells.json"));
    EXPECT_EQ(book.Get("fire").templateName, "FireSpell");
    EXPECT_FALSE(book.Get("fire").enemySpell);
    EXPECT_GT(book.Get("meteor").attackPower, 0.f);
}

TEST(CombatContent, BrokenTuningIsReportedByFileAndField) {
    struct Case {
        const char* from;
        const char* to;
        const char* fault;
    };
    // The height of 0.6 fails because twice the radius of 0.45 is 0.9. The view angle of 48
    // belongs to the combat camera alone, as the other camera has 45. A fault that ends in a colon
    // fixes only the file and field and leaves the wording free.
    const Case player[] = {
        {R"("moveSpeed": 5.4)", R"("moveSpeed": -1)", "player.json: moveSpeed: must lie between 0.5 and 40"},
        {R"("turnSpeed": 14,)", "", "player.json: turnSpeed:"},
        {R"("height": 2.0)", R"("height": 0.6)", "player.json: capsule.height: must be at least twice the radius"},
        {R"([0, 8.5, 9])", R"([0, 1, 9])", "player.json: camera.offset: must look down from at least 2 units above"},
        {R"([0, 8.5, 9])", R"([0, 8.5])", "player.json: camera.offset:"},
        {R"("fieldOfView": 48)", R"("fieldOfView": "wide")", "player.json: combatCamera.fieldOfView:"},
    };
    for (const Case& c : player) {
        SCOPED_TRACE(c.fault);
        std::string fault = FaultOf(Replace(kPlayer, c.from, c.to), "player.json", PlayerTuning::Read);
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
    }
    // An unknown spell name is reported as such even with an empty body, before any missing field
    // of it.
    const Case spells[] = {
        {R"("speed": 9,)", R"("speed": 0,)", "spells.json: bone.speed: must lie between 0.5 and 80"},
        {R"(, "attackPower": 25)", "", "spells.json: meteor.attackPower:"},
        {R"("trail": "#ffe27a" })", R"("trail": "#ffe27a", "attackPower": 3 })",
         "spells.json: super.attackPower: comes from the player's damage level; leave it out"},
        {R"("colour": "#5fae4a")", R"("colour": "green-ish")", "spells.json: thorn.colour:"},
        {R"(  "fire":)", R"(  "frost": {}, "fire":)", "spells.json: frost: is not a spell"},
    };
    for (const Case& c : spells) {
        SCOPED_TRACE(c.fault);
        std::string fault = FaultOf(Replace(kSpells, c.from, c.to), "spells.json", SpellBook::Read);
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
    }
}

}  // namespace
