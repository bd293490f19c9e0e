/*
 * Follows objects and components from creation to destruction, along with search, templates and
 * transforms. Recorder writes each hook into a log shared with the test, so the order of calls is
 * compared as a list of strings. Activation changes run their hooks at once, while starting,
 * updating and destruction happen in Frame(), and the tests check the log on both sides of that
 * line. The last test has a hook change the hierarchy in the middle of a destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using testing_support::Harness;

struct Recorder : engine::Component {
    explicit Recorder(std::vector<std::string>& log, std::string name = "c") : log(log), name(std::move(name)) {}
    // A reference to the test's own vector, so the log can be read after the component is gone.
    std::vector<std::string>& log;
    std::string name;
    void Say(const char* what) { log.push_back(name + ":" + what); }
    void Awake() override { Say("awake"); }
    void OnEnable() override { Say("enable"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

struct Marker : engine::Component {};

TEST(Lifecycle, AwakeEnableThenStartBeforeFirstUpdateAndDestroyAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Harness h;
    auto& object = h.scene.CreateObject("thing");
    auto& recorder = object.AddComponent<Recorder>(log);
    // Adding to an active object runs both hooks before AddComponent returns. Start is held back
    // until the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));

    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));

    engine::Handle<engine::Object> objectHandle(object);
    engine::Handle<Recorder> componentHandle(recorder);
    log.clear();
    h.scene.Destroy(object);
    EXPECT_TRUE(objectHandle) << "destruction waits for the end of the frame";
    h.Frame();
    // The object still gets its update in the frame that destroys it, and is disabled before it is
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"c:update", "c:disable", "c:destroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(h.scene.FindObject("thing"), nullptr);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaitsForGameTime) {
    Harness h;
    auto& parent = h.scene.CreateObject("parent");
    auto& child = h.scene.CreateObject("child", &parent);
    engine::Handle<engine::Object> childHandle(child);
    h.scene.Destroy(parent, 1.0);
    // The delay is 1.0 second. At 0.9 the child must still be there, and at 0.9 + 0.2 = 1.1 it
    // must have gone with its parent.
    h.GameSeconds(0.9);
    EXPECT_TRUE(childHandle);
    h.GameSeconds(0.2);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(h.scene.ObjectCount(), 0u);
}

TEST(Lifecycle, InactiveObjectsAreNotUpdatedAndAwakeWaitsForActivation) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Harness h;
    auto& parent = h.scene.CreateObject("parent");
    auto& child = h.scene.CreateObject("child", &parent);
    parent.SetActive(false);
    // The child is active itself but its parent is not, so even Awake is held back, and the log
    // stays empty through a whole frame.
    child.AddComponent<Recorder>(log);
    h.Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(h.scene.FindComponent<Recorder>(), nullptr) << "search sees active objects only";

    parent.SetActive(true);
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
    log.clear();
    parent.SetActive(false);
    // No frame runs in between: SetActive calls the hook itself.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
}

TEST(Lifecycle, SearchByTypeAndName) {
    Harness h;
    auto& a = h.scene.CreateObject("a");
    a.AddComponent<Marker>();
    auto& b = h.scene.CreateObject("b", &a);
    b.AddComponent<Marker>();
    auto& hidden = h.scene.CreateObject("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    // Three objects carry a Marker, but the hidden one does not count.
    EXPECT_EQ(h.scene.FindComponents<Marker>().size(), 2u);
    EXPECT_EQ(h.scene.FindObject("b"), &b);
    EXPECT_EQ(h.scene.FindObject("hidden"), nullptr);
    EXPECT_EQ(a.FindDescendant("b"), &b);
    EXPECT_NE(a.GetComponentInChildren<Marker>(), nullptr);
}

TEST(Lifecycle, TemplatesBuildNamedTrees) {
    Harness h;
    // The builder creates its tree under the parent it is handed and returns the root, which is
    // what Instantiate gives back.
    h.scene.Templates().Register("pair", [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
        auto& root = scene.CreateObject("pair", parent);
        scene.CreateObject("left", &root).AddComponent<Marker>();
        scene.CreateObject("right", &root);
        return root;
    });
    auto& holder = h.scene.CreateObject("holder");
    auto& pair = h.scene.Instantiate("pair", &holder);
    EXPECT_EQ(pair.Parent(), &holder);
    EXPECT_EQ(pair.Children().size(), 2u);
    EXPECT_NE(pair.FindChild("left")->GetComponent<Marker>(), nullptr);
    EXPECT_THROW(h.scene.Instantiate("missing"), std::out_of_range);
}

TEST(Lifecycle, WorldTransformsFollowParents) {
    Harness h;
    auto& parent = h.scene.CreateObject("parent");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = glm::vec3(2.f);
    auto& child = h.scene.CreateObject("child", &parent);
    child.GetTransform().localPosition = {0, 0, -1};  // one unit forward of the parent
    glm::vec3 p = child.GetTransform().Position();
    // The child is one unit away in the parent's space, and the parent's scale of 2 makes that two
    // units in the world along its turned forward axis.
    glm::vec3 expected = parent.GetTransform().Position() + parent.GetTransform().Forward() * 2.f;
    EXPECT_NEAR(p.x, expected.x, 1e-4);
    EXPECT_NEAR(p.z, expected.z, 1e-4);

    // The position is given in world space, so the local one has to be worked back through the
    // parent's scale, rotation and offset. Reading it back tests both directions.
    child.GetTransform().SetPosition({3, 4, 5});
    glm::vec3 back = child.GetTransform().Position();
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);

    child.SetParent(nullptr);
    // Detaching keeps the object where it is in the world. With no parent left, local and world
    // position are the same, so x is 3.
    EXPECT_NEAR(child.GetTransform().localPosition.x, 3, 1e-4);
}

}  // namespace

namespace {

// Hooks that rearrange the hierarchy while their object is being destroyed.
struct Rearranger : engine::Component {
    std::function<void(Rearranger&)> onDestroy;
    void OnDestroy() override {
        // An empty std::function throws when called, so a Rearranger without a hook has to be left
        // alone.
        if (onDestroy) onDestroy(*this);
    }
};

TEST(Lifecycle, ObjectsParentedDuringDestructionNeverOutliveTheirParent) {
    testing_support::Harness h;
    auto& pool = h.scene.CreateObject("pool");
    auto& doomed = h.scene.CreateObject("doomed");
    auto& child = h.scene.CreateObject("child", &doomed);
    engine::Handle<engine::Object> debris;
    // The hook is set after the component is added, and runs inside Frame() below, while the
    // objects it captures by reference still exist.
    doomed.AddComponent<Rearranger>().onDestroy = [&](Rearranger& self) {
        // Spawned under its own dying object: it goes too.
        debris = &self.GetScene().CreateObject("debris", &self.GetObject());
        // A destroyed child handed to a pool stays out of the pool.
        child.SetParent(&pool);
    };
    // This condemns the child as well, so the hook's SetParent tries to move an object that is
    // already on its way out.
    h.scene.Destroy(doomed);
    h.Frame();
    EXPECT_FALSE(debris);
    EXPECT_TRUE(pool.Children().empty());
    // Deactivating reaches down to the children, so a destroyed child still listed in the pool
    // would be touched here, and again by Clear().
    pool.SetActive(false);
    h.scene.Clear();
    EXPECT_EQ(h.scene.ObjectCount(), 0u);
}

}  // namespace
