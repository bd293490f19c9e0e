/*
 * Runs the frame loop and the lifecycle of objects, components and coroutines. RunFrame advances
 * the clocks, starts pending components, takes fixed steps, updates, resumes routines and then
 * destroys what was queued. Destroy just queues handles, and ProcessDestruction drains them late
 * in the frame, so an update pass can go on using an object it has just destroyed. Routines are
 * likewise marked stopped first and freed by CompactRoutines once none is running. Creation
 * serials order the per-type component lists that Index and Unindex maintain.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

const TemplateLibrary::Builder& TemplateLibrary::Get(const std::string& name) const {
    auto it = builders_.find(name);
    // An unknown name throws, so Instantiate fails before any builder runs.
    if (it == builders_.end()) throw std::out_of_range("no template named \"" + name + "\"");
    return it->second;
}

Scene::Scene() = default;

Scene::~Scene() {
    // Clear calls into the systems and runs OnDestroy hooks, so it must come before the systems
    // are released.
    Clear();
    systems_.clear();
}

// ---- objects ----

Object& Scene::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *objects_.back();
    // Serials grow with creation and fix the object's place in the component lists.
    object.serial_ = nextSerial_++;
    if (parent) object.SetParent(parent, false);
    return object;
}

Object& Scene::Instantiate(const std::string& templateName, Object* parent) {
    return templates_.Get(templateName)(*this, parent);
}

void Scene::Destroy(Object& object, double delaySeconds) {
    // The due moment is in game time: at time 10 a delay of 2 comes due at 12, and a time scale of
    // 0 holds it back. A zero or negative delay goes straight to the queue.
    if (delaySeconds > 0)
        delayedDestroys_.emplace_back(&object, clocks_.game.time + delaySeconds);
    else
        destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

Object* Scene::FindObject(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && !o->destroying_ && o->Name() == name) return o.get();
    return nullptr;
}

void Scene::Clear() {
    for (auto& [type, system] : systems_) system->Clearing(*this);
    // Tear down routines first so no coroutine frame outlives what it refers to.
    for (auto& r : routines_) {
        if (r->coroutine) r->coroutine.destroy();
        r->coroutine = {};
    }
    routines_.clear();
    // Queuing the roots is enough here, because DestroyNow takes the children along with their
    // parent.
    for (auto& o : objects_)
        if (!o->parent_) destroyQueue_.emplace_back(o.get());
    delayedDestroys_.clear();
    ProcessDestruction();
    // Objects created by OnDestroy hooks of the objects above go too.
    while (!objects_.empty()) {
        for (auto& o : objects_) destroyQueue_.emplace_back(o.get());
        ProcessDestruction();
    }
    pendingStarts_.clear();
    timers_.CancelAll();
}

// ---- components by type ----

bool Scene::Before(const Component* a, const Component* b) {
    // Orders by the object's serial, then the component's. A component added late to an old object
    // still sorts ahead of those on newer objects.
    const std::uint64_t objectA = a->object_->serial_, objectB = b->object_->serial_;
    return objectA != objectB ? objectA < objectB : a->serial_ < b->serial_;
}

// The returned reference is the live list, which Index and Unindex edit in place. Copy it before
// running code that may activate or destroy components.
const std::vector<Component*>& Scene::Indexed(std::type_index type, bool (*matches)(const Component&)) const {
    auto& slot = indices_[type];
    if (!slot) {
        // First asked for: one walk of the scene, kept up to date from then on.
        slot = std::make_unique<ComponentIndex>(ComponentIndex{matches, {}});
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->indexed_ && matches(*c)) slot->components.push_back(c.get());
    }
    return slot->components;
}

void Scene::Index(Component& c) {
    if (c.indexed_ || c.destroying_) return;
    c.indexed_ = true;
    for (auto& [type, index] : indices_) {
        if (!index->matches(c)) continue;
        auto& list = index->components;
        // Inserting at the sorted position, not at the end, puts a component that returns to the
        // index back in creation order.
        list.insert(std::upper_bound(list.begin(), list.end(), &c, Before), &c);
    }
}

void Scene::Unindex(Component& c) {
    if (!c.indexed_) return;
    c.indexed_ = false;
    for (auto& [type, index] : indices_) {
        auto& list = index->components;
        // The binary search relies on the list being sorted by Before. A list of another type
        // yields a neighbour or the end, which the pointer comparison rejects.
        auto it = std::lower_bound(list.begin(), list.end(), &c, Before);
        if (it != list.end() && *it == &c) list.erase(it);
    }
}

// ---- component activation ----

void Scene::ComponentActivated(Component& c) {
    if (c.destroying_) return;
    // Awake runs once, even for a disabled component. The flag is set first so that a nested
    // activation does not repeat it.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object.
    if (c.enabled_ && !c.live_ && c.object_->ActiveInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    }
}

// Routines stop even if the component was not live; OnDisable runs just when it was, so it pairs
// with an earlier OnEnable.
void Scene::ComponentDeactivated(Component& c) {
    StopRoutines(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

// ---- frame loop ----

void Scene::RunFrame(float realDeltaSeconds) {
    ++frame_;
    // A long stall counts as at most maxDelta_, and a negative delta as 0. With the limit of 1/3,
    // a 2 second hitch advances real time by a third of a second.
    float realDelta = std::clamp(realDeltaSeconds, 0.f, maxDelta_);
    clocks_.real.deltaTime = realDelta;
    clocks_.real.time += realDelta;
    float gameDelta = realDelta * std::max(0.f, clocks_.game.timeScale);
    gameDelta = std::min(gameDelta, GameDeltaCap());
    clocks_.game.deltaTime = gameDelta;
    clocks_.game.time += gameDelta;
    timers_.SetNow(clocks_.game.time);

    for (auto& [type, system] : systems_) system->BeginFrame(*this);
    RunStarts();
    RunFixedSteps(gameDelta);
    // The second pass lets components queued during the fixed steps start in time for this frame's
    // Update.
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    timers_.Tick(clocks_.game.time);
    ResumeRoutines(false);
    for (auto& [type, system] : systems_) system->Animate(*this);
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    ResumeRoutines(true);
    CompactRoutines();
    ProcessDestruction();
    for (auto& [type, system] : systems_) system->EndFrame(*this);
    input_.EndFrame();
}

void Scene::RunStarts() {
    // Start may add components; those wait for the next pass.
    std::vector<Handle<Component>> pending;
    pending.swap(pendingStarts_);
    for (auto& h : pending) {
        Component* c = h.Get();
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->live_) {
            // Not live yet, so it stays queued and is tried again on the next pass until it is
            // enabled or gone.
            pendingStarts_.push_back(h);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

float Scene::GameDeltaCap() const {
    const GameClock& game = clocks_.game;
    const double steps = std::max(1, game.maxFixedStepsPerFrame);
    // Caps game time at what the allowed steps can consume, less the time already carried over.
    // With 5 steps of 0.02 and 0.01 carried, the cap is 0.09. The excess is dropped from the game
    // clock too, which keeps it in line with the fixed steps.
    return static_cast<float>(std::max(0.0, steps * game.fixedDeltaTime - fixedAccumulator_));
}

void Scene::RunFixedSteps(float gameDelta) {
    const float step = clocks_.game.fixedDeltaTime;
    // The remainder carries into the next frame: with a step of 0.02, a delta of 0.05 runs two
    // steps and leaves 0.01. The small tolerance in the loop keeps rounding from delaying a step
    // that is due.
    fixedAccumulator_ += gameDelta;
    // The frame's game time was capped to the steps allowed; the guard only absorbs rounding.
    for (int guard = std::max(1, clocks_.game.maxFixedStepsPerFrame); fixedAccumulator_ + 1e-9 >= step; --guard) {
        if (guard == 0) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= step;
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (auto& [type, system] : systems_) system->FixedStep(*this, step);
    }
}

template <class Call>
void Scene::ForEachLiveComponent(Call call) {
    // Objects and components created during the pass are not visited; they start next frame.
    const std::size_t objectCount = objects_.size();
    for (std::size_t i = 0; i < objectCount; ++i) {
        Object& o = *objects_[i];
        if (!o.activeInHierarchy_ || o.destroying_) continue;
        const std::size_t componentCount = o.components_.size();
        // The list is indexed and its size checked again each time, since a callback may add
        // components and so move the storage.
        for (std::size_t j = 0; j < componentCount && j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.live_ && c.started_ && !c.destroying_) call(c);
            // A callback may deactivate its own object; the rest of its components are then
            // skipped.
            if (!o.activeInHierarchy_) break;
        }
    }
}

// ---- routines ----

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    auto running = std::make_unique<RunningRoutine>();
    running->id = nextRoutineId_++;
    running->owner = &owner;
    running->ownerHandle = Handle<Component>(&owner);
    // Ownership of the coroutine frame passes to the running list; CompactRoutines or Clear
    // destroys it later.
    running->coroutine = routine.Release();
    RoutineId id = running->id;
    routines_.push_back(std::move(running));
    // Index, not the pointer: Resume may start routines and grow the list.
    RunningRoutine& r = *routines_.back();
    // The routine runs at once, up to its first wait, before StartRoutine returns.
    Resume(r);
    return id;
}

void Scene::Resume(RunningRoutine& r) {
    // Resumes can nest, because a routine may start another. Restoring the outer value keeps
    // CompactRoutines blocked until the outermost one has suspended.
    RunningRoutine* outer = resuming_;
    resuming_ = &r;
    r.coroutine.resume();
    resuming_ = outer;
    auto& promise = r.coroutine.promise();
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        // Marked stopped before the error goes on to the caller, so a failed routine is not
        // resumed again.
        r.stopped = true;
        std::rethrow_exception(error);
    }
    if (r.coroutine.done()) {
        r.stopped = true;
        return;
    }
    RoutineWait& wait = promise.wait;
    // Timed waits are anchored to the clock at suspension: WaitForSeconds(0.5) reached at game
    // time 3 is due at 3.5.
    wait.fromFrame = frame_;
    wait.anchored = false;
    if (wait.kind == RoutineWait::Kind::GameSeconds) {
        wait.due = clocks_.game.time + wait.seconds;
        wait.anchored = true;
    } else if (wait.kind == RoutineWait::Kind::RealSeconds) {
        wait.due = clocks_.real.time + wait.seconds;
        wait.anchored = true;
    }
}

bool Scene::ReadyToResume(RoutineWait& wait, bool endOfFrame) const {
    using Kind = RoutineWait::Kind;
    // The end-of-frame pass skips the frame check below, so a routine that reaches EndOfFrame
    // during Update resumes in the same frame.
    if (endOfFrame) return wait.kind == Kind::EndOfFrame;
    if (wait.kind == Kind::EndOfFrame) return false;
    // A routine that suspended in this frame waits for a later one, even when its wait is zero
    // seconds.
    if (wait.fromFrame >= frame_) return false;
    switch (wait.kind) {
        case Kind::NextFrame: return true;
        case Kind::GameSeconds: return clocks_.game.time + 1e-9 >= wait.due;
        case Kind::RealSeconds: return clocks_.real.time + 1e-9 >= wait.due;
        case Kind::Until: return wait.condition && wait.condition();
        case Kind::EndOfFrame: return false;
    }
    return false;
}

void Scene::ResumeRoutines(bool endOfFrame) {
    // Routines started during the pass are left out; they have already run to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.stopped) continue;
        Component* owner = r.ownerHandle.Get();
        if (!owner || owner->destroying_ || !owner->object_->ActiveInHierarchy()) {
            r.stopped = true;
            continue;
        }
        if (ReadyToResume(r.coroutine.promise().wait, endOfFrame)) Resume(r);
    }
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
    // A routine may stop itself or another. While one is running, the entry is just marked, and
    // the CompactRoutines call in RunFrame frees it.
    if (!resuming_) CompactRoutines();
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
    if (!resuming_) CompactRoutines();
}

bool Scene::RoutineRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [id](const auto& r) { return r->id == id && !r->stopped; });
}

std::size_t Scene::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; });
}

void Scene::CompactRoutines() {
    // A coroutine frame is only destroyed while no routine is running.
    if (resuming_) return;
    // The stable partition keeps the survivors in start order, which is also the order they resume
    // in.
    auto keep = std::stable_partition(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; });
    // Finished entries leave the list before their frames are destroyed, because destructors of a
    // coroutine's locals may call back into the routine functions.
    std::vector<std::unique_ptr<RunningRoutine>> finished;
    std::move(keep, routines_.end(), std::back_inserter(finished));
    routines_.erase(keep, routines_.end());
    for (auto& r : finished)
        if (r->coroutine) r->coroutine.destroy();
}

// ---- destruction ----

void Scene::ProcessDestruction() {
    const double now = clocks_.game.time;
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The handle is empty when the object died before its delay ran out.
        if (!it->first) {
            it = delayedDestroys_.erase(it);
        } else if (it->second <= now + 1e-9) {
            destroyQueue_.push_back(it->first);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }

    // OnDestroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<Component>> components;
        // Swapping leaves an empty queue for hooks to append to; the outer loop picks those
        // entries up on its next round.
        components.swap(componentDestroyQueue_);
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c || c->destroying_) continue;
            // OnDisable runs before the component is marked as destroying, and OnDestroy after it.
            // Components that were not awoken get no OnDestroy.
            ComponentDeactivated(*c);
            c->destroying_ = true;
            Unindex(*c);
            if (c->awoken_) c->OnDestroy();
            auto& list = c->object_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }

        std::vector<Handle<Object>> objects;
        objects.swap(destroyQueue_);
        for (auto& h : objects)
            if (Object* o = h.Get(); o && !o->destroying_) DestroyNow(*o);
        // Frames of stopped routines go before the objects' memory, since their locals may refer
        // to those objects.
        CompactRoutines();
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroying_; }),
                       objects_.end());
    }
}

void Scene::DestroyNow(Object& object) {
    // Set on entry so that a hook that leads back to this object does not destroy it twice. The
    // memory stays until ProcessDestruction erases marked objects.
    object.destroying_ = true;
    // A copy: hooks of the children may change the list.
    const std::vector<Object*> children = object.children_;
    for (Object* child : children)
        if (child->parent_ == &object && !child->destroying_) DestroyNow(*child);
    // Indexed, because a hook may add components and move the storage; those added are torn down
    // by the same loop.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        ComponentDeactivated(c);
        c.destroying_ = true;
        Unindex(c);
        if (c.awoken_) c.OnDestroy();
    }
    // EndLife waits until all the hooks have run, on the children as well as on this object's
    // components.
    for (auto& c : object.components_) c->EndLife();
    object.EndLife();
    // A living parent must drop its pointer to this child. A parent that is being destroyed walks
    // its own copy of the list and needs no update.
    if (object.parent_ && !object.parent_->destroying_) object.parent_->RemoveChild(&object);
}

}  // namespace engine
