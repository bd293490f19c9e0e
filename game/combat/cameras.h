#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The main camera, for everything that works in screen space: taps, billboards, the spin.
class CameraReference : public SceneSingleton<CameraReference> {
public:
    // Until the reference has started, the scene's main camera.
    static engine::Camera* Main();
    void Start() override;

private:
    engine::Handle<engine::Camera> main_;
};

// The overhead camera of a fight frames the player and the combat target together; the target
// side of the frame glides rather than jumps when the target changes.
class CombatCamera : public SceneSingleton<CombatCamera> {
public:
    engine::Handle<engine::CameraTargetGroup> targetGroup;
    engine::Handle<engine::Object> lerpedTarget;
    engine::Handle<engine::Object> combatTarget_;
    float glide = 4.f;  // how fast the framed point follows the target, per second

    static void Set(engine::Object* target);
    void LateUpdate() override;
};

// Keeps the player in view: scenery marked SeeThrough that covers the player (or the fight's
// target) as the main camera sees them fades to a see-through look, and back once it no longer
// covers them.
class SeeThroughFader : public SceneSingleton<SeeThroughFader> {
public:
    static constexpr float kSeeThroughAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.2f;
    void LateUpdate() override;
};

// Camera shake.
class CameraImpulse : public SceneSingleton<CameraImpulse> {
public:
    engine::Handle<engine::CameraImpulseSource> impulseSource;
    static void Shake(float impulseForce);
};

}  // namespace quorrin
