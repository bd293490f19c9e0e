/*
 * Builds nested state by assigning through keys, reads it back, and checks which differences
 * equality ignores.
 */
#include <gtest/gtest.h>

#include "engine/core/state_value.h"

namespace {

using engine::StateValue;

TEST(StateValue, BuildsNestedObjectsInKeyOrderAndReadsThemBack) {
    StateValue state;
    state["gold"] = 25u;
    state["time"] = 1.5;
    state["started"] = false;
    // The first index makes "inventory" an object, so the second has somewhere to put its key.
    state["inventory"]["Cactus Flower"] = 3;
    state["texts"] = StateValue::Texts({"Play", "Version 0.1.0"});
    state["gold"] = 26;  // an existing key keeps its place

    EXPECT_EQ(state.Keys(), (std::vector<std::string>{"gold", "time", "started", "inventory", "texts"}));
    EXPECT_EQ(state.Find("gold")->GetKind(), StateValue::Kind::Integer);
    EXPECT_EQ(state.Find("gold")->AsInteger(), 26);
    EXPECT_DOUBLE_EQ(state.Find("time")->AsNumber(), 1.5);
    EXPECT_EQ(state.Find("inventory")->Find("Cactus Flower")->AsInteger(), 3);
    EXPECT_EQ(state.Find("texts")->Items()[1].AsText(), "Version 0.1.0");
    EXPECT_EQ(state.Find("missing"), nullptr);
    EXPECT_EQ(state.Find("gold")->Find("x"), nullptr) << "a number has no members";
}

TEST(StateValue, EqualityComparesNumbersByValueAndObjectsByKey) {
    EXPECT_EQ(StateValue(2), StateValue(2.0));
    EXPECT_NE(StateValue(2), StateValue("2"));
    EXPECT_NE(StateValue(true), StateValue(1));
    EXPECT_EQ(StateValue(), StateValue(nullptr));
    // The same members go in in opposite order: Keys() lists them differently, yet the two objects
    // compare equal.
    StateValue a, b;
    a["x"] = 1;
    a["y"] = "two";
    b["y"] = "two";
    b["x"] = 1;
    EXPECT_EQ(a, b);
    // Even an empty array counts as a member, so one extra key is enough to break equality.
    b["z"] = StateValue::Array();
    EXPECT_NE(a, b);
}

}  // namespace
