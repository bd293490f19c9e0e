/*
 * Feeds damaged and hand-built messages to DecodeSaveMessage and expects a SaveFileError with a
 * clear text. Small byte helpers find and patch places in a valid message, and a parameter table
 * lists one kind of damage per entry. Other tests cut the message at each possible length, nest
 * records too deeply and claim huge lists. The patches depend on ids and values in the typical
 * record, so changing that record can require changing them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "game/save/save_message.h"
#include "tests/game/save/save_test_support.h"

namespace quorrin {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Typical() { return EncodeSaveMessage(save_test::TypicalRecord()); }

// Returns the first match at or after `from`. A missing pattern throws, so a patch that no longer
// fits the typical record fails the test instead of damaging some other place.
size_t Find(const Bytes& bytes, const Bytes& pattern, size_t from = 0) {
    auto it = std::search(bytes.begin() + long(from), bytes.end(), pattern.begin(), pattern.end());
    if (it == bytes.end()) throw std::logic_error("pattern not in message");
    return size_t(it - bytes.begin());
}
Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }
// Copies the number in the machine's own byte order, which has to match the file's little-endian
// order for the patterns to be found.
Bytes I32(int32_t v) {
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Overwrites in place without moving later bytes, so both texts must have the same length. A
// longer `to` would spill into what follows.
void Replace(Bytes& bytes, const std::string& from, const std::string& to) {
    size_t at = Find(bytes, Text(from));
    std::copy(to.begin(), to.end(), bytes.begin() + long(at));
}

// The root record of a record with only nulls, with its combatStats member replaced by
// `combat` (the bytes of a member value).
Bytes MinimalRoot(const Bytes& combat) {
    Bytes values = Cat({I32(0), {0x0a, 0x0a, 0x0a, 0x0a}, I32(0), combat, {0x0a, 0x00, 0x0a, 0x0a, 0x0a, 0x0a}, I32(0)});
    return values;
}

// One row of the table: `make` builds the bytes when the test runs, `message` is a part of the
// expected error text, and `name` becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct BadMessage {
    const char* name;
    std::function<Bytes()> make;
    const char* message;
};

class ReaderRejects : public testing::TestWithParam<BadMessage> {};

TEST_P(ReaderRejects, WithAClearError) {
    Bytes bytes = GetParam().make();
    try {
        DecodeSaveMessage(bytes);
        FAIL() << "accepted";
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Puts new root values behind the untouched start of a typical message, then adds the name as a
// text object with id 900 and the message end. The name's length is written as one byte, so it
// must stay below 128 characters.
Bytes WithRoot(const Bytes& rootValues, const std::string& dataName = "n") {
    Bytes message = Typical();
    // Header, library and the root's class layout stay; the values are swapped.
    // The layout ends with the library id right before gold.
    size_t goldAt = Find(message, Cat({I32(2), I32(1250)})) + 4;
    Bytes out(message.begin(), message.begin() + long(goldAt));
    Bytes tail = Cat({rootValues, {0x06}, I32(900), {uint8_t(dataName.size())}, Text(dataName), {0x0b}});
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Builds from the inside out: each round wraps the previous value as the combatStats of another
// root record. Each wrapper reuses class layout 1 and ends with a null name. The ids start at 1000
// and differ, so depth 40 uses 1000 to 1039 and cannot fail as a duplicate.
Bytes Nested(int depth) {
    Bytes combat = {0x0a};
    for (int i = 0; i < depth; ++i) combat = Cat({{0x01}, I32(1000 + i), I32(1), MinimalRoot(combat), {0x0a}});
    return WithRoot(MinimalRoot(combat));
}

// Each row changes a valid message just enough to reach one check. Patching a single byte of an id
// or size works because the numbers are small and stored low byte first: 0x63 gives object 99, and
// 0x2b gives record kind 43. HugeString turns a one-byte length into ff ff ff ff 07; at seven bits
// per byte that is 2147483647, far more than the file holds. NullRunPastArrayEnd claims 9 nulls in
// an array of 4.
INSTANTIATE_TEST_SUITE_P(
    SaveMessage, ReaderRejects,
    testing::Values(
        BadMessage{"Empty", [] { return Bytes{}; }, "empty file"},
        BadMessage{"NotASave", [] { return Text("{\"gold\": 5}"); }, "no serialization header"},
        BadMessage{"NoMessageEnd", [] { Bytes b = Typical(); b.pop_back(); return b; }, "file ends inside"},
        BadMessage{"UnknownRecordKind", [] { Bytes b = Typical(); b.back() = 0x2b; return b; }, "record kind 43"},
        BadMessage{"UnknownClass", [] { Bytes b = Typical(); Replace(b, "\x0b" "CombatStats\x04", "\x0b" "CombatStatz\x04"); return b; },
                   "unknown class 'CombatStatz'"},
        BadMessage{"WrongMemberLayout", [] { Bytes b = Typical(); Replace(b, "muteMusic", "muteMusik"); return b; },
                   "class 'GlobalSaveData' has members"},
        BadMessage{"ForeignLibrary", [] { Bytes b = Typical(); Replace(b, "Assembly-CSharp, Version=0.0.0.0", "Assembly-CSharp, Version=1.0.0.0"); return b; },
                   "foreign library"},
        BadMessage{"DanglingReference", [] { Bytes b = Typical(); size_t at = Find(b, Cat({{0x09}, I32(3)})); b[at + 1] = 0x63; return b; },
                   "reference to missing object 99"},
        BadMessage{"DuplicateId", [] { Bytes b = Typical(); size_t at = Find(b, Cat({{0x06}, I32(13)})); b[at + 1] = 3; return b; },
                   "object id 3 defined twice"},
        BadMessage{"WrongRootClass",
                   [] {
                       // Byte 1 is the low byte of the root id in the header. Object 7 exists and
                       // is valid, so the error comes from its class, not from a missing object.
                       Bytes b = Typical();
                       b[1] = 7;  // the header names the combat stats as root
                       return b;
                   },
                   "not a GlobalSaveData"},
        BadMessage{"ReferenceToWrongType", [] { Bytes b = Typical(); size_t at = Find(b, Cat({{0x09}, I32(7)})); b[at + 1] = 3; return b; },
                   "expected a 'CombatStats'"},
        BadMessage{"HugeString", [] { Bytes b = Typical(); size_t at = Find(b, Cat({{0x06}, I32(13), {0x07}})); b[at + 5] = 0xff; b.insert(b.begin() + long(at) + 6, {0xff, 0xff, 0xff, 0x07}); return b; },
                   "file ends inside a string"},
        BadMessage{"NullRunPastArrayEnd", [] { Bytes b = Typical(); size_t at = Find(b, Cat({Text("ItemInfo"), I32(2)})); size_t nulls = Find(b, {0x0a}, at + 12 + 15); b[nulls] = 0x0d; b.insert(b.begin() + long(nulls) + 1, 9); return b; },
                   "nulls does not fit the array"},
        BadMessage{"ListSizeBeyondArray", [] { Bytes b = Typical(); size_t at = Find(b, Cat({I32(3), I32(3)})); b[at] = 9; return b; },
                   "list size 9 outside its array of 4"},
        BadMessage{"NestedTooDeeply", [] { return Nested(40); }, "nested too deeply"}),
    [](const testing::TestParamInfo<BadMessage>& info) { return std::string(info.param.name); });

TEST(SaveMessage, ReaderAcceptsTheHandBuiltNesting) {
    // The fixture behind NestedTooDeeply is itself a valid message when shallow.
    GlobalSaveData loaded = DecodeSaveMessage(WithRoot(MinimalRoot({0x0a})));
    EXPECT_EQ(loaded.dataName, "n");
    // Two levels stay clear of the depth limit, so it is the type of the nested record that gets
    // refused.
    EXPECT_THROW(DecodeSaveMessage(Nested(2)), SaveFileError) << "a GlobalSaveData is not a CombatStats";
}

TEST(SaveMessage, EveryTruncationIsAnErrorWithItsOffset) {
    Bytes whole = Typical();
    // Stops one short of the full size, since the complete message is valid.
    for (size_t length = 0; length < whole.size(); ++length) {
        Bytes cut(whole.begin(), whole.begin() + long(length));
        try {
            DecodeSaveMessage(cut);
            FAIL() << "a message cut at " << length << " was accepted";
        } catch (const SaveFileError& e) {
            // The empty file is left out because its error need not have an offset. For the
            // others, the reported position may not lie beyond the bytes that were given.
            if (length > 0) {
                EXPECT_LE(*e.Offset(), length);
            }
        }
    }
}

TEST(SaveMessage, DeclaredSpareCapacityCostsNoMemory) {
    GlobalSaveData d = save_test::TypicalRecord();
    d.inventory->capacity = std::numeric_limits<int32_t>::max();
    Bytes bytes = EncodeSaveMessage(d);
    // The typical inventory has one spare slot and this one has 2147483644, yet the message may
    // grow by fewer than 8 bytes.
    EXPECT_LT(bytes.size(), Typical().size() + 8) << "the spare slots are one run of nulls";
    EXPECT_EQ(DecodeSaveMessage(bytes).inventory->capacity, std::numeric_limits<int32_t>::max());

    // The same array claimed as the list's size would have to be built: refused.
    size_t at = Find(bytes, Cat({I32(3), I32(3)}));
    // Changes the size and leaves the version after it alone. The size now equals the array's
    // length, so a check of size against array cannot refuse it; the reader must reject the claim
    // before making room for the elements.
    std::memcpy(bytes.data() + at, I32(std::numeric_limits<int32_t>::max()).data(), 4);
    EXPECT_THROW(DecodeSaveMessage(bytes), SaveFileError);
}

}  // namespace
}  // namespace quorrin
