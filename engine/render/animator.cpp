/*
 * Animates a figure by adding position, rotation and scale offsets to the local transforms of its
 * parts. Parameters, keyed by a hash of their name, choose what plays: a trigger starts one-shot
 * clips, the other types set the weight of looping ones. Each update consumes triggers and raises
 * state events, sums the offsets of the active clips per part, then takes off the previous
 * update's offsets and puts on the new ones. The record of what was applied is what lets the pose
 * beneath be recovered.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
float Wave(float cycles) { return std::sin(glm::two_pi<float>() * cycles); }
float Smooth(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}
// Back at 0 when u reaches 1, so motions built on it end where they began; those built on Smooth
// keep their full offset.
float Pulse(float u) { return std::sin(glm::pi<float>() * std::clamp(u, 0.f, 1.f)); }

// Adds one motion's offset at loop time `t` (loops) or progress `u` in [0, 1] (one-shots).
void AddMotion(const MotionClip& c, float weight, float t, float u, glm::vec3& pos, glm::vec3& euler, glm::vec3& scale) {
    float a = c.amount * weight;
    // Phase is counted in cycles: speed 2 at t 0.25 with phase 0.25 gives 0.75, where Wave is -1.
    float cycle = t * c.speed + c.phase;
    switch (c.motion) {
        case Motion::Bob:
            pos.y += 0.04f * a * Wave(cycle);
            scale.y *= 1.f + 0.03f * a * Wave(cycle);
            break;
        case Motion::Walk:
            // The halved cycle under abs gives one bounce per cycle, while the sway needs two:
            // cycles 0.5 and 1.5 have equal height and opposite roll.
            pos.y += 0.12f * a * std::abs(Wave(cycle * 0.5f));
            euler.z += 6.f * a * Wave(cycle * 0.5f);
            euler.x -= 5.f * a;  // lean into the step
            break;
        case Motion::Swing: euler.x += 35.f * a * Wave(cycle); break;
        case Motion::Pose: euler.x += 90.f * a; break;
        case Motion::Lunge:
            pos.z -= 0.35f * a * Pulse(u);
            euler.x -= 18.f * a * Pulse(u);
            break;
        case Motion::Recoil: {
            float p = Pulse(u);
            pos.z += 0.2f * a * p;
            euler.x += 12.f * a * p;
            scale *= glm::vec3(1.f + 0.15f * a * p, 1.f - 0.2f * a * p, 1.f + 0.15f * a * p);
            break;
        }
        case Motion::Fall:
            euler.z += 90.f * a * Smooth(u);
            pos.y += 0.25f * a * Smooth(u);
            break;
        case Motion::Spin: euler.y += 360.f * a * Smooth(u); break;
        case Motion::Hop: pos.y += 0.6f * a * Pulse(u); break;
        case Motion::Raise: euler.x += 90.f * a * Pulse(u); break;
    }
}
}  // namespace

// Declaring an existing parameter again changes its type but keeps its value.
void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
    Param& p = params_[StringToHash(name)];
    p.name = std::string(name);
    p.type = type;
}

const std::string& Animator::ParameterName(int id) const {
    static const std::string none;
    auto it = params_.find(id);
    return it == params_.end() ? none : it->second.name;
}

// The type counts only on creation. SetBool on a Float parameter stores 1 or 0, and LoopWeight
// still reads it as a Float. A parameter first created here has no name.
Animator::Param& Animator::Ensure(int id, AnimatorParameterType type) {
    auto [it, added] = params_.try_emplace(id);
    if (added) it->second.type = type;
    return it->second;
}

void Animator::SetBool(int id, bool value) { Ensure(id, AnimatorParameterType::Bool).value = value ? 1.f : 0.f; }
bool Animator::GetBool(int id) const {
    auto it = params_.find(id);
    return it != params_.end() && it->second.value != 0.f;
}
// Stored as a float, so integers are exact only up to 16777216 in magnitude.
void Animator::SetInteger(int id, int value) { Ensure(id, AnimatorParameterType::Int).value = static_cast<float>(value); }
int Animator::GetInteger(int id) const {
    auto it = params_.find(id);
    return it == params_.end() ? 0 : static_cast<int>(it->second.value);
}
void Animator::SetFloat(int id, float value) { Ensure(id, AnimatorParameterType::Float).value = value; }
float Animator::GetFloat(int id) const {
    auto it = params_.find(id);
    return it == params_.end() ? 0.f : it->second.value;
}
void Animator::SetTrigger(int id) { Ensure(id, AnimatorParameterType::Trigger).value = 1.f; }
void Animator::ResetTrigger(int id) {
    if (auto it = params_.find(id); it != params_.end()) it->second.value = 0.f;
}
bool Animator::IsTriggerSet(int id) const { return GetBool(id); }

// A held one-shot still counts after its duration, because it stays listed. A trigger that is set
// but not yet consumed does not.
bool Animator::IsPlaying(std::string_view parameter) const {
    for (const auto& shot : oneShots_)
        if (clips[shot.clip].parameter == parameter) return true;
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].parameter == parameter && LoopWeight(i) > 0.f) return true;
    return false;
}

// Parameters and loop time are kept, so loops that are still on return at the next update.
void Animator::Rebind() {
    oneShots_.clear();
    RemoveApplied();
}

void Animator::Update() { Advance(GetScene().Time().game.deltaTime); }

// One-shots stay listed and continue from their current time when updates resume.
void Animator::OnDisable() { RemoveApplied(); }

float Animator::LoopWeight(std::size_t clipIndex) const {
    const MotionClip& clip = clips[clipIndex];
    if (clip.parameter.empty()) return 1.f;
    auto it = params_.find(RefsFor(clipIndex).parameterId);
    if (it == params_.end()) return 0.f;
    const Param& p = it->second;
    switch (p.type) {
        case AnimatorParameterType::Trigger: return 0.f;
        case AnimatorParameterType::Float:
            // With floatFull 4, a value of 1 gives weight 0.25 and 6 gives 1. Without a positive
            // floatFull, the clip is simply on or off.
            return clip.floatFull > 0.f ? std::clamp(p.value / clip.floatFull, 0.f, 1.f) : (p.value > 0.f ? 1.f : 0.f);
        default: return p.value != 0.f ? 1.f : 0.f;
    }
}

void Animator::StartTriggeredClips() {
    for (auto& [id, p] : params_) {
        if (p.type != AnimatorParameterType::Trigger || p.value == 0.f) continue;
        bool consumed = false;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].parameter.empty() || StringToHash(clips[i].parameter) != id) continue;
            // A new action releases held poses, but only before its first clip starts; otherwise a
            // second held clip of the same trigger would erase the first.
            if (!consumed) std::erase_if(oneShots_, [&](const OneShot& s) { return clips[s.clip].hold; });
            std::erase_if(oneShots_, [&](const OneShot& s) { return s.clip == i; });
            // The motion is not checked, so a looping motion bound to a trigger plays for the
            // clip's duration.
            oneShots_.push_back({i, 0.f});
            consumed = true;
        }
        // Like a state machine, a trigger no clip listens to stays set.
        if (consumed) {
            // Cleared before the event, so a listener that sets the same trigger again has it kept
            // for the next update.
            p.value = 0.f;
            for (const auto& clip : clips)
                if (!clip.parameter.empty() && StringToHash(clip.parameter) == id) {
                    Enter(StateOf(clip));
                    break;
                }
        }
    }
}

void Animator::EnterLoopStates() {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const MotionClip& clip = clips[i];
        // Enum order separates the kinds: values before Lunge loop, the rest are one-shots. A new
        // motion must be placed accordingly.
        if (clip.motion >= Motion::Lunge || clip.parameter.empty()) continue;
        bool running = LoopWeight(i) > 0.f;
        // The insert succeeds only when the loop was not running, so the event fires once per
        // start.
        if (running && runningLoops_.insert(i).second) Enter(StateOf(clip));
        if (!running) runningLoops_.erase(i);
    }
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    onStateEnter.Raise(*this, state);
}

// Caches the parameter's hash until its text changes. The reference is good only until refs_
// grows.
Animator::ClipRefs& Animator::RefsFor(std::size_t clipIndex) const {
    if (refs_.size() < clips.size()) refs_.resize(clips.size());
    ClipRefs& refs = refs_[clipIndex];
    const MotionClip& clip = clips[clipIndex];
    if (refs.parameter != clip.parameter) {
        refs.parameter = clip.parameter;
        refs.parameterId = StringToHash(clip.parameter);
    }
    return refs;
}

Object* Animator::PartFor(std::size_t clipIndex) const {
    const MotionClip& clip = clips[clipIndex];
    Object* base = root.Get() ? root.Get() : &GetObject();
    if (clip.part.empty()) return base;
    // A search of the whole figure by name for every clip every frame added up with many
    // creatures; a part that went is searched for again.
    ClipRefs& refs = RefsFor(clipIndex);
    if (refs.base == base && refs.part == clip.part)
        if (Object* part = refs.found.Get()) return part;
    // A miss is searched for again on the next call, so a part added later is found.
    Object* part = base->FindDescendant(clip.part);
    refs.part = clip.part;
    refs.base = base;
    refs.found = part ? Handle<Object>(part) : Handle<Object>();
    return part;
}

// Clips on one part share an offset. Use the reference before the next call, which may reallocate
// pending_.
Animator::Offset& Animator::PendingFor(Object* part) {
    for (Pending& p : pending_)
        if (p.part == part) return p.offset;
    pending_.push_back({part, {}});
    return pending_.back().offset;
}

void Animator::Advance(float dt) {
    dt *= speed;
    loopTime_ += dt;
    StartTriggeredClips();
    EnterLoopStates();

    pending_.clear();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const MotionClip& clip = clips[i];
        if (clip.motion >= Motion::Lunge) continue;  // one-shots run below
        float w = LoopWeight(i);
        if (w <= 0.f) continue;
        Object* part = PartFor(i);
        if (!part) continue;
        Offset& o = PendingFor(part);
        AddMotion(clip, w, loopTime_, 0.f, o.position, o.euler, o.scale);
    }
    for (auto& shot : oneShots_) {
        const MotionClip& clip = clips[shot.clip];
        shot.time += dt;
        Object* part = PartFor(shot.clip);
        if (!part) continue;
        // The clip is sampled before removal: duration 0.5 with steps of 0.2 gives u 0.4, 0.8,
        // then 1.2, which the curves clamp to 1.
        float u = clip.duration > 0.f ? shot.time / clip.duration : 1.f;
        Offset& o = PendingFor(part);
        AddMotion(clip, 1.f, shot.time, u, o.position, o.euler, o.scale);
    }
    std::erase_if(oneShots_, [&](const OneShot& s) {
        const MotionClip& c = clips[s.clip];
        return !c.hold && s.time >= c.duration;
    });
    ApplyOffsets();
}

// Removes just the offset, so movement added by other code survives: 1 plus offset 0.2, moved by
// 1, is 2.2 and returns to 2. Scale offsets must not be zero, since they are divided out.
void Animator::UndoApplied() {
    for (auto& a : applied_) {
        Object* part = a.part.Get();
        if (!part) continue;
        Transform& t = part->GetTransform();
        t.localPosition -= a.offset.position;
        t.localRotation = t.localRotation * glm::inverse(a.turn);
        t.localScale /= a.offset.scale;
    }
}

void Animator::RemoveApplied() {
    UndoApplied();
    applied_.clear();
}

void Animator::ApplyOffsets() {
    // Must come before the resize, which could drop records of offsets still on their parts, and
    // before the rotation is read below.
    UndoApplied();
    // The same parts move frame after frame: their handles are kept rather than made again.
    applied_.resize(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Object* part = pending_[i].part;
        Offset& o = pending_[i].offset;
        Applied& a = applied_[i];
        Transform& t = part->GetTransform();
        // The rotated offset is what gets recorded, so the undo can subtract it even if the part
        // has turned since.
        o.position = t.localRotation * o.position;  // motions move along the part's own axes
        a.turn = glm::quat(glm::radians(o.euler));
        t.localPosition += o.position;
        t.localRotation = t.localRotation * a.turn;
        t.localScale *= o.scale;
        if (a.part.Get() != part) a.part = Handle<Object>(part);
        a.offset = o;
    }
}

}  // namespace engine
