/*
 * Parses short JSON texts and checks both the values read and the fault text, which must start
 * with the file name given to Parse and the path of the field.
 */
#include <gtest/gtest.h>

#include "engine/core/data_reader.h"

namespace {

using engine::DataError;
using engine::DataNode;

// Returns a marker text when nothing is thrown, so a missing fault shows up as a plain mismatch.
// Exceptions of other types pass through and fail the test.
std::string FaultOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no fault)";
}

TEST(DataReader, ReadsValuesAndNamesFileAndFieldInEveryFault) {
    auto doc = DataNode::Parse(R"({"items": [{"name": "Stone", "price": 12, "tint": "#ff8000"}], "scale": 1.5})",
                               "items.json");
    EXPECT_EQ(doc["items"][0]["name"].String(), "Stone");
    EXPECT_EQ(doc["items"][0]["price"].Unsigned(), 12u);
    // The green byte of #ff8000 is 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(doc["items"][0]["tint"].Colour().g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(doc.Float("missing", 2.f), 2.f);

    struct Case {
        std::function<void()> read;
        std::string fault;
    };
    const Case cases[] = {
        {[&] { doc["items"][0]["name"].Number(); }, "items.json: items[0].name: must be a number, not a string"},
        {[&] { doc["items"][1]; }, "items.json: items[1]: is missing"},
        {[&] { doc["items"][0]["cost"]; }, "items.json: items[0].cost: is missing"},
        {[&] { doc["scale"].Integer(); }, "items.json: scale: must be a whole number, not a fraction"},
        {[&] { DataNode::Parse(R"({"n": -1})", "a.json")["n"].Unsigned(); }, "a.json: n: must be between 0 and 4294967295"},
        {[&] { DataNode::Parse("{oops", "b.json"); }, "b.json: (file): not valid JSON"},
    };
    // Compares just the expected length, so a fault may go on with further detail, such as where
    // the parser stopped.
    for (const auto& c : cases) EXPECT_EQ(FaultOf(c.read).substr(0, c.fault.size()), c.fault);
}

}  // namespace
