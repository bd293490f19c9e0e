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
float Pulse(float u) { return std::sin(glm::pi<float>() * std::clamp(u, 0.f, 1.f)); }

// Adds one motion's offset at loop time `t` (loops) or progress `u` in [0, 1] (one-shots).
void AddMotion(const MotionClip& c, float weight, float t, float u, glm::vec3& pos, glm::vec3& euler, glm::vec3& scale) {
    float a = c.amount * weight;
    float cycle = t * c.speed + c.phase;
    switch (c.motion) {
        case Motion::Bob:
            pos.y += 0.04f * a * Wave(cycle);
            scale.y *= 1.f + 0.03f * a * Wave(cycle);
            break;
        case Motion::Walk:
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

bool Animator::IsPlaying(std::string_view parameter) const {
    for (const auto& shot : oneShots_)
        if (clips[shot.clip].parameter == parameter) return true;
    for (const auto& clip : clips)
        if (clip.parameter == parameter && LoopWeight(clip) > 0.f) return true;
    return false;
}

void Animator::Rebind() {
    oneShots_.clear();
    RemoveApplied();
}

void Animator::Update() { Advance(GetScene().Time().game.deltaTime); }

void Animator::OnDisable() { RemoveApplied(); }

float Animator::LoopWeight(const MotionClip& clip) const {
    if (clip.parameter.empty()) return 1.f;
    auto it = params_.find(StringToHash(clip.parameter));
    if (it == params_.end()) return 0.f;
    const Param& p = it->second;
    switch (p.type) {
        case AnimatorParameterType::Trigger: return 0.f;
        case AnimatorParameterType::Float:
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
            if (!consumed) std::erase_if(oneShots_, [&](const OneShot& s) { return clips[s.clip].hold; });
            std::erase_if(oneShots_, [&](const OneShot& s) { return s.clip == i; });
            oneShots_.push_back({i, 0.f});
            consumed = true;
        }
        // Like a state machine, a trigger no clip listens to stays set.
        if (consumed) {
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
        if (clip.motion >= Motion::Lunge || clip.parameter.empty()) continue;
        bool running = LoopWeight(clip) > 0.f;
        if (running && runningLoops_.insert(i).second) Enter(StateOf(clip));
        if (!running) runningLoops_.erase(i);
    }
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    onStateEnter.Raise(*this, state);
}

Object* Animator::PartFor(std::size_t clipIndex) const {
    const MotionClip& clip = clips[clipIndex];
    Object* base = root.Get() ? root.Get() : &GetObject();
    if (clip.part.empty()) return base;
    // A search of the whole figure by name for every clip every frame added up with many
    // creatures; a part that went is searched for again.
    if (parts_.size() < clips.size()) parts_.resize(clips.size());
    FoundPart& found = parts_[clipIndex];
    if (found.base == base && found.name == clip.part)
        if (Object* part = found.part.Get()) return part;
    Object* part = base->FindDescendant(clip.part);
    found = {clip.part, base, part ? Handle<Object>(part) : Handle<Object>()};
    return part;
}

void Animator::Advance(float dt) {
    dt *= speed;
    loopTime_ += dt;
    StartTriggeredClips();
    EnterLoopStates();

    std::map<Object*, Offset> offsets;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const MotionClip& clip = clips[i];
        if (clip.motion >= Motion::Lunge) continue;  // one-shots run below
        float w = LoopWeight(clip);
        if (w <= 0.f) continue;
        Object* part = PartFor(i);
        if (!part) continue;
        Offset& o = offsets[part];
        AddMotion(clip, w, loopTime_, 0.f, o.position, o.euler, o.scale);
    }
    for (auto& shot : oneShots_) {
        const MotionClip& clip = clips[shot.clip];
        shot.time += dt;
        Object* part = PartFor(shot.clip);
        if (!part) continue;
        float u = clip.duration > 0.f ? shot.time / clip.duration : 1.f;
        Offset& o = offsets[part];
        AddMotion(clip, 1.f, shot.time, u, o.position, o.euler, o.scale);
    }
    std::erase_if(oneShots_, [&](const OneShot& s) {
        const MotionClip& c = clips[s.clip];
        return !c.hold && s.time >= c.duration;
    });
    ApplyOffsets(offsets);
}

void Animator::RemoveApplied() {
    for (auto& a : applied_) {
        Object* part = a.part.Get();
        if (!part) continue;
        Transform& t = part->GetTransform();
        t.localPosition -= a.offset.position;
        t.localRotation = t.localRotation * glm::inverse(glm::quat(glm::radians(a.offset.euler)));
        t.localScale /= a.offset.scale;
    }
    applied_.clear();
}

void Animator::ApplyOffsets(std::map<Object*, Offset>& offsets) {
    RemoveApplied();
    for (auto& [part, o] : offsets) {
        Transform& t = part->GetTransform();
        o.position = t.localRotation * o.position;  // motions move along the part's own axes
        t.localPosition += o.position;
        t.localRotation = t.localRotation * glm::quat(glm::radians(o.euler));
        t.localScale *= o.scale;
        applied_.push_back({Handle<Object>(part), o});
    }
}

}  // namespace engine
