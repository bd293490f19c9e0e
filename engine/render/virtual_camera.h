#pragma once
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

class Camera;

// Where a camera is and how it looks.
struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 50.f;
};

// Several objects framed as one: the weighted centre of their positions and a radius that
// holds all of them.
class CameraTargetGroup : public Component {
public:
    struct Member {
        Handle<Object> target;
        float weight = 1.f;
        float radius = 1.f;
    };
    std::vector<Member> members;

    void AddMember(Object& target, float weight = 1.f, float radius = 1.f);
    void RemoveMember(const Object& target);
    bool IsEmpty() const;  // no live member with a positive weight
    glm::vec3 Center() const;
    float Radius() const;
};

// A camera placement the CameraBrain can show. The live one is the active camera with the
// highest priority; among equals, the one activated last.
//   follow:  the camera sits at the target's position + followOffset (world axes)
//   lookAt:  the camera turns towards the target
//   group:   the camera looks at the group's centre, backed off along followOffset far enough
//            that the whole group fits in view
// Without any of them the camera keeps its own object's placement.
class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 50.f;
    Handle<Object> follow;
    glm::vec3 followOffset{0.f, 8.f, 10.f};
    Handle<Object> lookAt;
    Handle<CameraTargetGroup> group;
    float groupPadding = 1.2f;     // > 1 leaves room around the group
    float minGroupDistance = 4.f;
    // The bottom part of the screen an interface covers (a fraction of its height, 0 to 0.9):
    // the target is framed in the middle of the part above, and a group fits inside that part.
    float coveredBottom = 0.f;

    void Activate() { GetObject().SetActive(true); SetEnabled(true); }
    void Deactivate() { SetEnabled(false); }
    bool IsLive() const { return IsActiveAndEnabled(); }
    std::uint64_t ActivationOrder() const { return activation_; }

    // Computes this frame's placement and moves the object there.
    CameraPose Evaluate();

    void OnEnable() override;

private:
    std::uint64_t activation_ = 0;
};

enum class CameraBlendCurve { Cut, Linear, EaseInOut };

// One shake impulse: strength decays to zero over `duration` seconds.
struct CameraImpulse {
    float strength = 1.f;
    double startTime = 0;
    float duration = 0.6f;
    unsigned seed = 0;
};

// Every shake impulse still playing, kept in the scene so tests can read them; the brain adds
// their displacement to the camera. Displacement per unit of strength: `positionPerStrength`
// world units and `anglePerStrength` degrees at the start of the impulse.
class CameraImpulses : public SceneSystem {
public:
    float positionPerStrength = 0.035f;
    float anglePerStrength = 0.35f;
    float frequency = 18.f;  // noise speed, Hz
    // Every impulse's strength is multiplied by this as it is made: 0 keeps the camera still.
    float gain = 1.f;

    void Emit(const CameraImpulse& impulse) { impulses_.push_back(impulse); }
    const std::vector<CameraImpulse>& Active() const { return impulses_; }
    // Position offset and angle offset (degrees, pitch/yaw/roll) at `time`.
    void Displacement(double time, glm::vec3& position, glm::vec3& angles) const;
    // Decay envelope, 1 at the start and 0 at the end of the impulse.
    static float Envelope(const CameraImpulse& impulse, double time);

    void EndFrame(Scene& scene) override;
    void Clearing(Scene& scene) override { impulses_.clear(); }

    // The scene's impulses, made on first use.
    static CameraImpulses& Of(Scene& scene);

private:
    std::vector<CameraImpulse> impulses_;
    unsigned nextSeed_ = 1;
    friend class CameraImpulseSource;
};

// Emits shake impulses into the scene.
class CameraImpulseSource : public Component {
public:
    float duration = 0.6f;
    void GenerateImpulse(float strength = 1.f);
};

// On the main camera: shows the live virtual camera, blends when the live one changes, and
// adds shake. Blends run on game time unless ignoreTimeScale is set.
class CameraBrain : public Component {
public:
    float defaultBlendTime = 2.f;  // seconds; 0 cuts
    CameraBlendCurve blendCurve = CameraBlendCurve::EaseInOut;
    bool ignoreTimeScale = false;

    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    float BlendProgress() const;  // 0..1 of the current blend, 1 when none
    const CameraPose& CurrentPose() const { return pose_; }  // without shake

    void Start() override;
    void LateUpdate() override;
    // Evaluates at once (tests and the first frame).
    void UpdateCamera(float dt);
    // The blend under way, and the next change of live camera, are cuts: the view is where it
    // belongs at once (after a respawn, say).
    void CutNextChange();

private:
    VirtualCamera* ChooseLive() const;
    void ApplyPose(const CameraPose& pose);

    Handle<VirtualCamera> live_;
    CameraPose pose_;
    CameraPose blendFrom_;
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
    bool hasPose_ = false;
    bool everLive_ = false;
    bool cutNext_ = false;
    glm::vec3 appliedPosition_{0.f};
    glm::quat appliedRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
