#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/input/input.h"

namespace engine {

class Scene;

// A service that takes part in the frame loop (physics, tweens, navigation, audio).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Start of the frame, after the clocks advanced and before any component runs: routing of
    // input (the interface takes pointer presses before the world sees them).
    virtual void BeginFrame(Scene& scene) {}
    // After the components' FixedUpdate, once per fixed step: simulate, then send contact calls.
    virtual void FixedStep(Scene& scene, float dt) {}
    // After routines and before late update: tweens and other animation.
    virtual void Animate(Scene& scene) {}
    // After the destruction queue, before drawing.
    virtual void EndFrame(Scene& scene) {}
    // The scene is about to lose every object (reload or shutdown).
    virtual void Clearing(Scene& scene) {}
};

// Named builders of object trees. A builder creates its root under `parent` and returns it.
class TemplateLibrary {
public:
    using Builder = std::function<Object&(Scene& scene, Object* parent)>;
    void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder& Get(const std::string& name) const;

private:
    std::map<std::string, Builder> builders_;
};

// Owns every object, the clocks, input, random source, timers, routines and systems, and
// runs the frame loop:
//   input (systems' BeginFrame); fixed steps of game time (FixedUpdate, then systems: physics, contacts); Update;
//   routines and timers; systems' Animate (tweens); LateUpdate; end-of-frame routines;
//   destruction queue; systems' EndFrame. Drawing follows, outside the scene.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& Instantiate(const std::string& templateName, Object* parent = nullptr);
    // Destruction takes effect at the end of the frame, or at the end of the frame in which
    // `delaySeconds` of game time have passed.
    void Destroy(Object& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // Destroys every object at once (scene reload and shutdown).
    void Clear();

    Object* FindObject(const std::string& name) const;  // active objects only
    // Components of a type (or derived from it) on active objects, in the order of their
    // objects' creation and then their own. The scene keeps a list per type asked for, so a
    // lookup costs the matches, not the scene.
    template <class T>
    T* FindComponent() const;
    template <class T>
    std::vector<T*> FindComponents() const;
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Services
    Clocks& Time() { return clocks_; }
    const Clocks& Time() const { return clocks_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    Timers& GetTimers() { return timers_; }
    TemplateLibrary& Templates() { return templates_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // The frame loop.
    void RunFrame(float realDeltaSeconds);
    std::uint64_t FrameCount() const { return frame_; }
    float MaxDeltaTime() const { return maxDelta_; }

    // Routines
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    bool RoutineRunning(RoutineId id) const;
    std::size_t RoutineCount() const;

private:
    friend class Object;
    friend class Component;

    // The components of one type on active objects, sorted as described at FindComponents.
    struct ComponentIndex {
        bool (*matches)(const Component&);
        std::vector<Component*> components;
    };
    const std::vector<Component*>& Indexed(std::type_index type, bool (*matches)(const Component&)) const;
    void Index(Component& c);
    void Unindex(Component& c);
    static bool Before(const Component* a, const Component* b);

    struct RunningRoutine {
        RoutineId id;
        const Component* owner;
        Handle<Component> ownerHandle;
        Routine::Handle coroutine;
        bool stopped = false;
    };

    void RunStarts();
    void RunFixedSteps(float gameDelta);
    float GameDeltaCap() const;
    template <class Call>
    void ForEachLiveComponent(Call call);
    void ResumeRoutines(bool endOfFrame);
    bool ReadyToResume(RoutineWait& wait, bool endOfFrame) const;
    void Resume(RunningRoutine& routine);
    void CompactRoutines();
    void ProcessDestruction();
    void DestroyNow(Object& object);
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<std::pair<Handle<Object>, double>> delayedDestroys_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    RoutineId nextRoutineId_ = 1;
    RunningRoutine* resuming_ = nullptr;

    Clocks clocks_;
    Input input_;
    Random random_;
    Timers timers_;
    TemplateLibrary templates_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<ComponentIndex>> indices_;
    std::uint64_t nextSerial_ = 1;  // creation order of objects and components

    std::uint64_t frame_ = 0;
    double fixedAccumulator_ = 0;
    float maxDelta_ = 1.f / 3.f;
    bool inEndOfFrame_ = false;
};

namespace detail {
template <class T>
bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace detail

template <class T>
T* Scene::FindComponent() const {
    const auto& list = Indexed(std::type_index(typeid(T)), &detail::IsA<T>);
    return list.empty() ? nullptr : static_cast<T*>(list.front());
}

template <class T>
std::vector<T*> Scene::FindComponents() const {
    const auto& list = Indexed(std::type_index(typeid(T)), &detail::IsA<T>);
    std::vector<T*> found;
    found.reserve(list.size());
    for (Component* c : list) found.push_back(static_cast<T*>(c));
    return found;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* Scene::GetSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

}  // namespace engine
