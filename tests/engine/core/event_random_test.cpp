/*
 * Pins down how events behave when listeners come and go, even in the middle of a raise, and which
 * ends of a range random draws can reach. The event tests record calls in order, so a listener
 * that is skipped, repeated or called too early shows up. The random tests either script the raw
 * draws to hit exact boundaries or seed the generator and check many draws.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/event.h"
#include "engine/core/random.h"

namespace {

TEST(Events, ChangesWhileRaisingTakeEffectSafely) {
    engine::Event<> event;
    std::vector<int> calls;
    // Captured by reference and filled in after the first listener is added, so the listener sees
    // the real id once the event is raised.
    engine::Event<>::ListenerId second = 0;
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);                         // removed before its turn: not called
        event.Add([&] { calls.push_back(3); });       // added during the raise: next time
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Raise();
    // The listener added in the first raise is heard now. This raise adds another one, which has
    // to wait in turn, so 3 appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    event.Clear();
    calls.clear();
    event.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST(Events, AConnectionRemovesItsListenerWhenDestroyed) {
    engine::Event<> event;
    int calls = 0;
    {
        auto connection = event.Connect([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    auto outlives = std::make_unique<engine::Event<>>();
    auto connection = outlives->Connect([] {});
    outlives.reset();
    EXPECT_FALSE(connection.Connected());  // and its destructor is harmless
}

TEST(Events, ArgumentsReachEveryListenerAndConnectionsWorkAlike) {
    engine::Event<int, const std::string&> event;
    std::vector<std::string> heard;
    auto first = event.Connect([&](int n, const std::string& s) { heard.push_back(s + std::to_string(n)); });
    engine::Connection second = event.Connect([&](int n, const std::string&) {
        heard.push_back("second " + std::to_string(n));
        // The first listener has already heard "gold 1" by now. In the second raise this call
        // meets a connection that is already cut, and must do nothing.
        first.Disconnect();  // a listener may drop another mid-raise
    });
    event.Raise(1, "gold ");
    event.Raise(2, "gold ");
    EXPECT_EQ(heard, (std::vector<std::string>{"gold 1", "second 1", "second 2"}));
    EXPECT_EQ(event.Count(), 1u);
    second = engine::Connection();  // assigning over a connection removes its listener
    EXPECT_TRUE(event.Empty());
}

TEST(Random, RangeConventions) {
    engine::Random random;
    random.Script({0.f, 1.f, 0.f, 0.999999f, 1.f, 0.5f});
    EXPECT_FLOAT_EQ(random.Range(2.f, 4.f), 2.f);
    EXPECT_FLOAT_EQ(random.Range(2.f, 4.f), 4.f) << "a real draw includes its upper end";
    EXPECT_EQ(random.Range(3, 6), 3);
    EXPECT_EQ(random.Range(3, 6), 5);
    // A draw of 1 would give 3 + 1 * 3 = 6, so the result has to be held at 5.
    EXPECT_EQ(random.Range(3, 6), 5) << "an integer draw never yields its upper end";
    EXPECT_EQ(random.Range(7, 7), 7) << "b <= a yields a";
    EXPECT_EQ(random.Range(7, 2), 7);

    random.Script({0.25f, 0.24f});
    // A draw equal to the chance counts as a miss, so a chance of 0 does not succeed even on a
    // draw of 0.
    EXPECT_FALSE(random.Chance(0.25f));
    EXPECT_TRUE(random.Chance(0.25f));
}

TEST(Random, SeededDrawsRepeatAndShapesStayInside) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Value(), b.Value());
    for (int i = 0; i < 1000; ++i) {
        float v = a.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        // The small excess allows for float rounding on points at the very edge.
        ASSERT_LE(glm::length(a.InsideUnitCircle()), 1.0001f);
        ASSERT_LE(glm::length(a.InsideUnitSphere()), 1.0001f);
        ASSERT_NEAR(glm::length(a.OnUnitSphere()), 1.f, 1e-4);
    }
}

}  // namespace
