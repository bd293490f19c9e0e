#pragma once
#include <algorithm>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/ui/joystick.h"
#include "game/combat/game_character.h"
#include "game/combat/rideable.h"

namespace quorrin {

class PlayerSounds;

// The player's movement: steered by the joystick (the on-screen stick or WASD and the arrow
// keys), walking in the physics step towards a goal a little ahead, frozen for a moment after
// each attack, spinning to celebrate, riding a camel, and stopped while a menu, a dialogue or
// a cutscene holds it. A tap released on a character clicks it.
class PlayerController : public GameCharacter {
public:
    enum class State : std::int32_t { Idle = 0, Dead = 1, Spinning = 2, Riding = 3 };
    static constexpr float KillHeight = -10.f;
    static constexpr float SpinDuration = 1.6f;
    // Mounted, the capsule grows by this much; the model rises or sinks so that the rider's hips
    // rest on the mount's seat (on the plain riding camel it sits this much lower).
    static constexpr float kMountedExtraHeight = 1.f;
    static constexpr float kMountedModelDrop = 0.1f;

    State state = State::Idle;
    glm::vec3 movementGoal{0.f};
    bool moving = false;
    bool allowMovement_ = true;
    float freezeTime = 0;
    engine::Handle<engine::CapsuleCollider> capsuleCollider;
    engine::Handle<engine::Object> camel;  // the plain riding camel under the player
    engine::Handle<engine::Object> riddenFigure;  // the mount's own look while it has one
    engine::Handle<Rideable> currentMount;
    engine::Handle<PlayerSounds> playerSounds;
    float turnSpeed = 12;
    float moveSpeed = 5.4f;
    float mountSpeed = 8;
    glm::vec3 direction{0.f};
    // The on-screen stick writes its deflection into the input, which also reads the keys.
    engine::Handle<engine::Joystick> stick_;
    // The animated model that rides lower while mounted.
    engine::Handle<engine::Object> model;

    static PlayerController& Instance();
    static bool Exists();
    static glm::vec3 Position();
    // The walk of the last physics step, over the ground.
    glm::vec3 Velocity() const { return velocity_; }

    void Stop();
    void Spin();
    void SetAllowMovement(bool allow);
    void AllowMovementByUi();
    void Mount(Rideable& mounted);
    void Dismount();
    // Freezes add up, but never past kMaxFreezeTime: casts quicker than one freeze lasts would
    // otherwise root the player for as long as the fight went on.
    static constexpr float kMaxFreezeTime = 0.5f;
    void AddFreezeTime(float amount) { freezeTime = std::min(std::max(freezeTime, 0.f) + amount, kMaxFreezeTime); }
    // Puts the player at `position` and sets it on the ground there, standing still.
    void PlaceAt(const glm::vec3& position);

    // Whether a dialogue is showing; the dialogue system sets it when it is built.
    static void SetDialogueCheck(std::function<bool()> inDialogue);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void JoystickStep();
    glm::vec2 Deflection() const;
    engine::Routine SpinRoutine(float duration);
    void StopWalkingEffects();
    void ShowMountUnder(Rideable& mounted);

    engine::Handle<engine::CharacterMover> mover_;
    float riderRadius_ = 0.f;  // the capsule's own radius while a wider mount is ridden
    glm::vec3 velocity_{0.f};
    float modelLift_ = 0;  // how far the model was moved up for the ride
    engine::Connection menuChange_, titleShown_, runStarted_;
    static inline engine::Handle<PlayerController> instance_;
};

}  // namespace quorrin
