#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/name_hash.h"

namespace engine {

class Object;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// The procedural movements an animator can play on a part.
enum class Motion {
    Bob,     // loop: gentle up-down breathing
    Walk,    // loop: bouncing steps with a side-to-side sway
    Swing,   // loop: a limb swinging about its x axis (use phase 0.5 for the opposite limb)
    Pose,    // loop: a limb held turned about its x axis by amount x 90 degrees (sitting, riding)
    Lunge,   // once: a push forward and back
    Recoil,  // once: a jolt backwards with a squash
    Fall,    // once: topples over sideways
    Spin,    // once: a full turn about y
    Hop,     // once: a jump up and down
    Raise,   // once: a limb lifted forward about its x axis by amount x 90 degrees and lowered
};

// One movement bound to a parameter. A bool, int or float parameter plays a loop while it is
// true / non-zero / positive (a float scales the loop's strength by value / floatFull); a
// trigger plays the motion once over `duration` seconds and is consumed by doing so.
struct MotionClip {
    std::string parameter;  // empty: always playing
    Motion motion = Motion::Bob;
    std::string part;       // a descendant of the animated root by name; empty: the root
    float amount = 1.f;     // strength
    float speed = 1.f;      // loop cycles per second
    float duration = 0.4f;  // one-shot length
    float phase = 0.f;      // loop phase offset in cycles
    float floatFull = 1.f;
    bool hold = false;      // a one-shot that stays at its final pose until another one starts
    std::string state;      // the state this clip plays in; empty: named after its parameter
};

// Named animation parameters driving procedural motion of the object's parts. The motion is
// applied as an offset on top of whatever the parts' transforms hold, so code that places the
// parts keeps working.
class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return NameHash(name); }

    Handle<Object> root;  // the moved part tree; empty: this object
    float speed = 1.f;
    std::vector<MotionClip> clips;

    void AddParameter(std::string_view name, AnimatorParameterType type);
    void AddClip(MotionClip clip) { clips.push_back(std::move(clip)); }
    bool HasParameter(int id) const { return params_.count(id) != 0; }
    const std::string& ParameterName(int id) const;

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    // Whether a clip keyed on this parameter is moving the parts now.
    bool IsPlaying(std::string_view parameter) const;
    // Drops every running one-shot and held pose.
    void Rebind();

    // States: a trigger enters its clips' state when their one-shot starts; a loop's state is
    // entered when its parameter turns it on. Raised on every entry, with the state's name.
    Event<Animator&, const std::string&> onStateEnter;
    const std::string& CurrentState() const { return state_; }

    void Update() override;
    void OnDisable() override;
    void Advance(float dt);

private:
    struct Param {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.f;  // bools, ints and triggers are 0 / 1 / n
    };
    struct OneShot {
        std::size_t clip;
        float time = 0.f;
    };
    struct Offset {
        glm::vec3 position{0.f};
        glm::vec3 euler{0.f};  // degrees
        glm::vec3 scale{1.f};
    };
    struct Applied {
        Handle<Object> part;
        Offset offset;
        glm::quat turn{1.f, 0.f, 0.f, 0.f};  // the offset's euler angles as applied
    };
    struct Pending {
        Object* part;
        Offset offset;
    };

    Param& Ensure(int id, AnimatorParameterType type);
    float LoopWeight(std::size_t clipIndex) const;
    void StartTriggeredClips();
    // What a clip refers to by name, looked up once and kept while the name stays the same:
    // its parameter's id, and the part it moves while it lives under the same base.
    struct ClipRefs {
        std::string parameter;
        int parameterId = 0;
        std::string part;
        const Object* base = nullptr;
        Handle<Object> found;
    };
    ClipRefs& RefsFor(std::size_t clipIndex) const;
    Object* PartFor(std::size_t clipIndex) const;
    Offset& PendingFor(Object* part);
    void ApplyOffsets();
    void UndoApplied();
    void RemoveApplied();
    void EnterLoopStates();
    void Enter(const std::string& state);
    static const std::string& StateOf(const MotionClip& clip) { return clip.state.empty() ? clip.parameter : clip.state; }

    std::map<int, Param> params_;
    std::vector<OneShot> oneShots_;
    std::vector<Applied> applied_;
    std::vector<Pending> pending_;   // this frame's offsets, kept to reuse its storage
    mutable std::vector<ClipRefs> refs_;  // by clip index
    float loopTime_ = 0.f;
    std::set<std::size_t> runningLoops_;
    std::string state_;
};

}  // namespace engine
