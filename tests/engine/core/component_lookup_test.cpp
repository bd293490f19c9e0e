/*
 * Checks the scene's component lookups in three ways: against lists written out by hand, from
 * inside a component's own hooks, and against a full walk of the scene after random edits. Walk is
 * the reference, since it works the answer out afresh from Objects() at each call. Some lookups
 * are made before any matching component exists, so that later edits must show up in a result
 * already asked for once. Results are compared as pointers in order, so a right set in the wrong
 * order fails too.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/harness.h"

namespace {

using testing_support::Harness;

// Special derives from Marker, so a lookup for Marker must return both. No object is given an
// Other, which provides the lookup that finds nothing.
struct Marker : engine::Component {};
struct Special : Marker {};
struct Other : engine::Component {};

// What a lookup must return: components on active objects, object by object in creation
// order, each object's in the order they were added.
template <class T>
std::vector<T*> Walk(const engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& o : scene.Objects())
        if (o->ActiveInHierarchy())
            for (auto* t : o->GetComponents<T>()) found.push_back(t);
    return found;
}

TEST(ComponentLookup, FollowsActivationDestructionAndKeepsCreationOrder) {
    Harness h;
    auto& a = h.scene.CreateObject("a");
    auto& a1 = a.AddComponent<Marker>();
    auto& a2 = a.AddComponent<Special>();
    auto& b = h.scene.CreateObject("b");
    auto& b1 = b.AddComponent<Marker>();
    auto& child = h.scene.CreateObject("child", &a);
    auto& c1 = child.AddComponent<Marker>();
    using List = std::vector<Marker*>;
    EXPECT_EQ(h.scene.FindComponents<Marker>(), (List{&a1, &a2, &b1, &c1})) << "derived types count";
    EXPECT_EQ(h.scene.FindComponents<Special>(), (std::vector<Special*>{&a2}));
    EXPECT_EQ(h.scene.FindComponent<Other>(), nullptr);

    a.SetActive(false);
    EXPECT_EQ(h.scene.FindComponents<Marker>(), (List{&b1})) << "children of an inactive object go too";
    a.SetActive(true);
    EXPECT_EQ(h.scene.FindComponents<Marker>(), (List{&a1, &a2, &b1, &c1})) << "back in its place, not at the end";

    b1.SetEnabled(false);
    EXPECT_EQ(h.scene.FindComponents<Marker>().size(), 4u) << "a disabled component on an active object is found";
    auto& a3 = a.AddComponent<Marker>();
    EXPECT_EQ(h.scene.FindComponents<Marker>(), (List{&a1, &a2, &a3, &b1, &c1}));

    // One component and one whole object are marked here. Five entries stay until Frame() runs,
    // then a2 goes, and b takes b1 with it, leaving three.
    h.scene.Destroy(a2);
    h.scene.Destroy(b);
    EXPECT_EQ(h.scene.FindComponents<Marker>().size(), 5u) << "destruction waits for the end of the frame";
    h.Frame();
    EXPECT_EQ(h.scene.FindComponents<Marker>(), (List{&a1, &a3, &c1}));
    EXPECT_EQ(h.scene.FindComponent<Special>(), nullptr);
}

struct Seeker : engine::Component {
    // Both flags start at the value that fails the test, so a hook that does not run cannot pass
    // unnoticed.
    bool sawSelfOnEnable = false;
    bool sawSelfOnDisable = true;
    void OnEnable() override { sawSelfOnEnable = GetScene().FindComponent<Seeker>() == this; }
    void OnDisable() override { sawSelfOnDisable = GetScene().FindComponent<Seeker>() == this; }
};

TEST(ComponentLookup, HooksSeeTheObjectAsActiveOrInactiveAlready) {
    Harness h;
    h.scene.FindComponents<Seeker>();  // the list exists before the component does
    auto& o = h.scene.CreateObject("o");
    auto& seeker = o.AddComponent<Seeker>();
    EXPECT_TRUE(seeker.sawSelfOnEnable);
    o.SetActive(false);
    EXPECT_FALSE(seeker.sawSelfOnDisable);
}

// Random scene edits, with the lookups compared against a walk of the whole scene after each.
TEST(ComponentLookup, AgreesWithAWalkOfTheSceneThroughRandomEdits) {
    Harness h;
    // The fixed seed repeats the same edits on each run, so a failing step number can be reached
    // again.
    std::mt19937 rng(7);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    h.scene.FindComponents<Marker>();  // kept from the start; Special's list is made midway
    for (int step = 0; step < 3000; ++step) {
        const auto& objects = h.scene.Objects();
        // Null while the scene is empty, because pick(0) would divide by zero. The object may
        // already be marked for destruction and waiting for the next Frame(), hence the
        // IsDestroying() tests below.
        engine::Object* some = objects.empty() ? nullptr : objects[pick(static_cast<int>(objects.size()))].get();
        switch (pick(8)) {
            case 0: h.scene.CreateObject("o", pick(2) && some && !some->IsDestroying() ? some : nullptr); break;
            case 1: if (some) some->AddComponent<Marker>(); break;
            case 2: if (some) some->AddComponent<Special>(); break;
            case 3: if (some) some->SetActive(!some->ActiveSelf()); break;
            // One step in eight lands here and one in four of those destroys, so about 1 in 32,
            // against 1 in 8 for creation. That lets the scene fill up although a destroyed parent
            // takes its children.
            case 4: if (some && pick(4) == 0) h.scene.Destroy(*some); break;
            case 5:
                if (some && !some->Components().empty())
                    h.scene.Destroy(*some->Components()[pick(static_cast<int>(some->Components().size()))]);
                break;
            case 6: if (some && !some->IsDestroying()) some->SetParent(nullptr); break;
            case 7: h.Frame(); break;
        }
        ASSERT_EQ(h.scene.FindComponents<Marker>(), Walk<Marker>(h.scene)) << "step " << step;
        // The first Special lookup comes at step 1501, so it starts from a scene already full of
        // edits, while Marker's began with an empty one.
        if (step > 1500) {
            ASSERT_EQ(h.scene.FindComponents<Special>(), Walk<Special>(h.scene)) << "step " << step;
        }
    }
}

}  // namespace
