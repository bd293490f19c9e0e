/*
 * Moves the player in two stages: Update turns taps and the stick into `movementGoal` and
 * `moving`, and FixedUpdate walks towards that goal in physics steps. `state` and `allowMovement_`
 * gate both the walk and the special actions, so Spin, Mount, Dismount and the death routine in
 * PlayerCombat must leave them consistent. Menus and the title screen hold the player through
 * SetAllowMovement. Mount and Dismount are a pair: the first enlarges the capsule, lifts the model
 * and shows a ridden figure, and the second undoes this from the values saved in between.
 */
#include "game/combat/player_controller.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/combat/cameras.h"
#include "game/combat/character_clicker.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_figure.h"
#include "game/combat/player_particles.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/scene_singleton.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin {

namespace {
// The stick is not turned by the camera: pushed up it walks towards the world's forward.
constexpr glm::vec3 kWorldForward{0.f, 0.f, -1.f};
constexpr glm::vec3 kWorldRight{1.f, 0.f, 0.f};

// A function-local static exists from its first use, so the check can be set before there is a
// controller. While none is set, InDialogue reports false.
std::function<bool()>& DialogueCheck() {
    static std::function<bool()> inDialogue;
    return inDialogue;
}
bool InDialogue() { return DialogueCheck() && DialogueCheck()(); }

engine::MeshRenderer* FirstRenderer(engine::Object& root) { return root.GetComponentInChildren<engine::MeshRenderer>(true); }
}  // namespace

PlayerController& PlayerController::Instance() {
    // Start fills the cached handle; a caller that comes earlier triggers a scene search, and the
    // result is kept. With no scene or no controller in it, this throws, so callers that are
    // unsure ask Exists first.
    if (!instance_) {
        auto* found = GameScene::HasCurrent() ? GameScene::Current().FindComponent<PlayerController>() : nullptr;
        if (!found) throw InvalidOperation(MissingServiceMessage(typeid(PlayerController)));
        instance_ = found;
    }
    return *instance_;
}

bool PlayerController::Exists() {
    return static_cast<bool>(instance_) || (GameScene::HasCurrent() && GameScene::Current().FindComponent<PlayerController>());
}

glm::vec3 PlayerController::Position() { return Instance().GetTransform().Position(); }

void PlayerController::SetDialogueCheck(std::function<bool()> inDialogue) { DialogueCheck() = std::move(inDialogue); }

// The title screen holds the player like a menu until the run starts: on the desktop the keys
// would otherwise walk it about behind the title.
void PlayerController::Awake() {
    titleShown_ = GameManager::Instance().onTitle.Connect([this] { SetAllowMovement(false); });
    runStarted_ = GameManager::Instance().onStart.Connect([this] { AllowMovementByUi(); });
}

void PlayerController::Start() {
    instance_ = this;
    mover_ = GetObject().GetComponent<engine::CharacterMover>();
    movementGoal = GetTransform().Position();
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) stick_ = ui->Find<engine::Joystick>("Joystick");
    menuChange_ = CanvasMenuUi::Instance().onChange.Connect([this] { SetAllowMovement(!CanvasMenuUi::AnyOpen()); });
}

void PlayerController::OnDestroy() {
    // Clears the handle only if it still points here, so a controller that has since taken over
    // stays registered.
    if (instance_.Get() == this) instance_.Reset();
}

void PlayerController::Update() {
    if (!PlayerCombat::IsAlive()) return;
    if (freezeTime > 0) freezeTime -= GetScene().Time().game.deltaTime;
    // Input comes back slightly before the freeze runs out: from 0.4 s, after about 0.3 s.
    if (freezeTime > 0.1f) return;
    // A handled tap takes precedence, so the same touch does not also steer in that frame.
    if (CharacterClicker::Handle())
        Stop();
    else
        JoystickStep();
    if (GetTransform().Position().y < KillHeight) PlayerCombat::Instance().Die();
}

glm::vec2 PlayerController::Deflection() const { return GetScene().GetInput().Joystick(); }

void PlayerController::JoystickStep() {
    if (state == State::Spinning || InDialogue()) return;
    glm::vec2 stick = Deflection();
    glm::vec3 raw = (kWorldForward * stick.y + kWorldRight * stick.x) * 2.f;
    // Takes 95% of the new input per frame. From rest, a stick at (0, 1) gives raw (0, 0, -2) and
    // direction (0, 0, -1.9), which puts the goal 3.8 units ahead.
    direction = glm::mix(direction, raw, 0.95f);
    if (glm::length(direction) > 0.1f) {
        PlayerAnimation::SetMoving(true);
        if (playerSounds) playerSounds->Play();
        moving = true;
        movementGoal = GetTransform().Position() + direction * 2.f;
        PlayerParticles::SetWalkEmission(true);
    } else {
        Stop();
        moving = false;
        PlayerAnimation::SetMoving(false);
        if (playerSounds) playerSounds->Mute();
    }
}

void PlayerController::FixedUpdate() {
    const float dt = GetScene().Time().game.fixedDeltaTime;
    const bool walk = allowMovement_ && state != State::Dead && moving;
    glm::vec3 step(0.f);
    if (walk) {
        float speed = state == State::Riding ? mountSpeed : moveSpeed;
        glm::vec3 toGoal = movementGoal - GetTransform().Position();
        float distance = glm::length(toGoal);
        // The last step is shortened so it cannot overshoot: at speed 5 and dt 0.02 a step is 0.1,
        // and a goal 0.06 away is reached exactly. This branch also covers a distance of zero,
        // which the division could not.
        step = distance <= speed * dt ? toGoal : toGoal / distance * (speed * dt);
    }
    // Standing still too, so the player settles on the ground and falls where there is none.
    const glm::vec3 was = GetTransform().Position();
    if (mover_)
        mover_->Move(step, dt);
    else
        GetTransform().SetPosition(GetTransform().Position() + step);
    // Measured from the distance really covered, so a player blocked by a wall shows little or no
    // speed; the vertical part is dropped so that falling does not count as walking.
    velocity_ = (GetTransform().Position() - was) / dt;
    velocity_.y = 0;
    if (!walk) return;

    RotateTowardsTarget(GetObject(), movementGoal, turnSpeed, dt);
    glm::vec3 here = GetTransform().Position();
    // Compares on the goal's height, so a slope or step cannot keep the player from arriving.
    here.y = movementGoal.y;
    if (glm::distance(here, movementGoal) < 1.f) {
        StopWalkingEffects();
        moving = false;
    }
}

void PlayerController::StopWalkingEffects() {
    PlayerAnimation::SetMoving(false);
    if (playerSounds) playerSounds->Mute();
    PlayerParticles::SetWalkEmission(false);
}

void PlayerController::Stop() {
    glm::vec3 here = GetTransform().Position();
    glm::vec3 toGoal = movementGoal - here;
    // Keeps the heading but sets the goal 2 units away; a goal already reached is left alone,
    // since a zero vector cannot be normalized. `moving` is not touched here, which is why
    // JoystickStep clears it after calling this.
    if (glm::length(toGoal) > 1e-6f) movementGoal = here + glm::normalize(toGoal) * 2.f;
    PlayerParticles::SetWalkEmission(false);
}

void PlayerController::SetAllowMovement(bool allow) {
    allowMovement_ = allow;
    // Drops the old goal, so the player does not resume an earlier walk when movement is allowed
    // again.
    if (!allow) movementGoal = GetTransform().Position();
}

// Asks about the menus instead of simply allowing movement, so one that is open when the run
// starts still holds the player.
void PlayerController::AllowMovementByUi() { allowMovement_ = !CanvasMenuUi::AnyOpen(); }

void PlayerController::Spin() {
    if (!allowMovement_ || !PlayerCombat::IsAlive() || state == State::Spinning || state == State::Riding ||
        CombatTargetSystem::InCombat())
        return;
    StartRoutine(SpinRoutine(SpinDuration));
}

engine::Routine PlayerController::SpinRoutine(float duration) {
    SetAllowMovement(false);
    // In this state JoystickStep ignores the stick, and Mount and a second Spin refuse to start.
    state = State::Spinning;
    movementGoal = GetTransform().Position();
    moving = false;
    // A turn speed of 10000 faces the camera at once, whatever the frame time.
    if (engine::Camera* camera = CameraReference::Main())
        RotateTowardsTarget(GetObject(), camera->GetTransform().Position(), 10000.f, 1.f);
    PlayerAnimation::SetMoving(false);
    if (playerSounds) playerSounds->Mute();
    PlayerAnimation::Spin();
    co_await engine::WaitForSeconds(duration);
    // A death during the spin keeps the player dead.
    if (state != State::Spinning) co_return;
    state = State::Idle;
    SetAllowMovement(true);
}

void PlayerController::Mount(Rideable& mounted) {
    if (state != State::Idle) return;
    state = State::Riding;
    if (capsuleCollider) {
        capsuleCollider->SetHeight(capsuleCollider->Height() + kMountedExtraHeight);
        // Saved for Dismount, which restores it. The capsule only ever widens here: a body radius
        // of 0.5 at scale 1.6 reaches 0.8 and replaces a rider's 0.4, while a narrower mount
        // changes nothing.
        riderRadius_ = capsuleCollider->Radius();
        const float reach = mounted.BodyRadius() * mounted.GetTransform().LossyScale().x;
        if (reach > riderRadius_) capsuleCollider->SetRadius(reach);
    }
    ShowMountUnder(mounted);
    currentMount = &mounted;
    mounted.Hide();
    // Mounted beside a wall, the wider body steps out of it rather than standing inside.
    if (mover_) mover_->Settle(1.f);
}

// The capsule grew by half its extra height under the origin, so the hips reach the seat when
// the model moves by what is left of the seat's height.
void PlayerController::ShowMountUnder(Rideable& mounted) {
    const float scale = mounted.GetTransform().LossyScale().y;
    const glm::vec3 seat = mounted.Seat() * scale;
    // For example, a scaled seat height of 1.4, hips at 0.9 and an extra height of 0.6 lift the
    // model by 1.4 - 0.9 - 0.3 = 0.2. The value is kept so that Dismount can take off the same
    // amount.
    modelLift_ = seat.y - PlayerFigure::kHipHeight - kMountedExtraHeight / 2;
    if (model) {
        engine::Transform& t = model->GetTransform();
        t.localPosition += t.localRotation * glm::vec3(0.f, modelLift_, 0.f);
    }
    engine::Object* under = model ? model.Get() : &GetObject();
    auto& holder = GetScene().CreateObject("RiddenFigure", under);
    // Shifts the figure so that its seat point falls on the rider's hips.
    holder.GetTransform().localPosition = glm::vec3(0.f, PlayerFigure::kHipHeight, 0.f) - seat;
    // Dividing by the parent's scale cancels it: a mount of scale 1.5 under a parent of 0.5 gets a
    // local 3 and appears at 1.5 again.
    holder.GetTransform().localScale = mounted.GetTransform().LossyScale() / under->GetTransform().LossyScale();
    if (mounted.BuildRiddenFigure(GetScene(), holder)) {
        riddenFigure = &holder;
        return;
    }
    // No figure was built, so the empty holder is switched off and removed, and the `camel` object
    // stands in if there is one.
    holder.SetActive(false);
    GetScene().Destroy(holder);
    if (!camel) return;
    engine::MeshRenderer* from = FirstRenderer(mounted.GetObject());
    engine::MeshRenderer* to = FirstRenderer(*camel);
    if (from && to && from->SharedMaterial()) to->SetSharedMaterial(std::make_shared<engine::Material>(*from->SharedMaterial()));
    camel->SetActive(true);
}

void PlayerController::Dismount() {
    // Makes the call harmless when nothing is ridden, which lets the death routine call it
    // unconditionally.
    if (state != State::Riding) return;
    state = State::Idle;
    if (capsuleCollider) {
        capsuleCollider->SetHeight(capsuleCollider->Height() - kMountedExtraHeight);
        capsuleCollider->SetRadius(riderRadius_);
    }
    if (Rideable* mount = currentMount.Get()) {
        mount->GetTransform().SetPosition(GetTransform().Position() - glm::vec3(0.f, 1.f, 0.f));
        mount->Show();
    }
    if (model) {
        engine::Transform& t = model->GetTransform();
        t.localPosition -= t.localRotation * glm::vec3(0.f, modelLift_, 0.f);
    }
    modelLift_ = 0;
    PlayerAnimation::DismountAni();
    if (camel) camel->SetActive(false);
    if (engine::Object* figure = riddenFigure.Get()) GetScene().Destroy(*figure);
    riddenFigure.Reset();
    currentMount.Reset();
}

void PlayerController::PlaceAt(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (mover_) mover_->Settle();
    // Read back after Settle, which may have shifted the player; using `position` could leave a
    // goal slightly off and start a walk.
    movementGoal = GetTransform().Position();
    moving = false;
    // Clears the smoothed input too, or JoystickStep would blend the old heading into the first
    // frame after the move.
    direction = glm::vec3(0.f);
}

}  // namespace quorrin
