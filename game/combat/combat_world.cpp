/*
 * Assembles the objects a fight needs: the player with its body, sounds and figure, the cameras,
 * the target marker, the spells and the screen elements. Build clears the state left by an earlier
 * run, creates the services object, then the player, and then wires the two together. The order
 * matters: the combat camera and the marker register themselves with the CombatTargetSystem on the
 * services object, and both cameras need the player's visual child to exist.
 */
#include "game/combat/combat_world.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "game/combat/cameras.h"
#include "game/combat/character_clicker.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/death_screen.h"
#include "game/combat/player_hurt.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/motion_smoother.h"
#include "game/combat/on_screen_stick.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/player_figure.h"
#include "game/combat/player_particles.h"
#include "game/combat/scene_behaviours.h"
#include "game/combat/spell_looks.h"
#include "game/combat/spell_manager.h"
#include "game/combat/super_attack.h"
#include "game/combat/super_attack_ui.h"
#include "game/combat/walk_target_particles.h"
#include "game/core/layers.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_references.h"

namespace quorrin {

namespace {

// The player's audio source asks for its clip by this same name, so registration and playback must
// both use the constant.
constexpr const char* kFootsteps = "footsteps";
constexpr float kFootstepVolume = 0.35f;

// The walking loop: the authored footstep (the engine's plain step without one), once per
// footfall at the walk's cadence, the second foot a little softer.
void RegisterFootsteps(engine::Scene& scene, float stepsPerSecond) {
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    // A clip already in the library is kept, whatever cadence is asked for this time.
    if (!audio || audio->Clips().Has(kFootsteps)) return;
    engine::ClipLibrary* library = &audio->Clips();
    const SoundReferences* sounds = SoundReferences::Instance();
    std::string footfall = sounds && library->Has(sounds->footstep) ? sounds->footstep : "step";
    library->Register(
        kFootsteps,
        [library, stepsPerSecond, footfall] {
            const engine::AudioClip* step = library->Get(footfall);
            // Samples from one footfall to the next: at 4 steps a second, a quarter of the sample
            // rate. The loop holds four of them, two for each foot.
            const int period = static_cast<int>(std::lround(engine::AudioClip::kSampleRate / stepsPerSecond));
            std::vector<float> loop(static_cast<std::size_t>(period) * 4, 0.f);
            // Without a step clip the result is silence of the full length, not an empty clip.
            if (!step) return loop;
            // Samples come in pairs, so half the count is the number of frames; only the first of
            // each pair is used below.
            const std::size_t frames = step->samples.size() / 2;
            for (int k = 0; k < 4; ++k) {
                float gain = k % 2 ? 0.75f : 1.f;
                for (std::size_t i = 0; i < frames; ++i) {
                    // A step longer than its slot runs on into the next one, and the last wraps
                    // round to the start, so its tail is not cut off where the loop repeats.
                    std::size_t at = (static_cast<std::size_t>(k * period) + i) % loop.size();
                    // Added rather than assigned because neighbouring steps may overlap. Dividing
                    // by 32768 brings 16-bit samples into the range -1 to 1.
                    loop[at] += gain * static_cast<float>(step->samples[2 * i]) / 32768.f;
                }
            }
            return loop;
        },
        true);
}

engine::ParticleSystem& Particles(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec3 at,
                                  const char* look) {
    auto& o = scene.CreateObject(name, &parent);
    // The place is relative to the parent, so the emitter moves with it.
    o.GetTransform().localPosition = at;
    return ParticleCreator::AddEmitter(o, look);
}

void AddPlayerParticles(engine::Scene& scene, engine::Object& player, float halfHeight) {
    auto& holder = scene.CreateObject("PlayerParticles", &player);
    auto& particles = holder.AddComponent<PlayerParticles>();

    auto& glow = Particles(scene, holder, "Healing", {0, 0, 0}, "healingGlow");
    // The glow starts both inactive and at zero scale; whoever shows it has to change both.
    glow.GetObject().GetTransform().localScale = glm::vec3(0.f);
    glow.GetObject().SetActive(false);
    particles.healing = &glow;

    // The player's origin is the middle of the capsule, so the feet are half a height below: with
    // a height of 2 the dust sits at -0.92, just above the ground.
    auto& dust = Particles(scene, holder, "WalkDust", {0, -halfHeight + 0.08f, 0.15f}, "walkDust");
    dust.emissionEnabled = false;
    particles.walkParticles = &dust;
}

void FollowWithGameCamera(engine::Scene& scene, engine::Object& visual, const PlayerTuning& tuning) {
    engine::Object* game = scene.FindObject("GameCamera");
    auto* camera = game ? game->GetComponent<engine::VirtualCamera>() : nullptr;
    // A scene without a GameCamera, or with one that has no virtual camera, is left as it is.
    if (!camera) return;
    camera->follow = &visual;
    camera->lookAt = &visual;
    camera->followOffset = tuning.cameraOffset;
    camera->fieldOfView = tuning.cameraFieldOfView;
    camera->coveredBottom = tuning.cameraCoveredBottom;
}

// A glowing red-and-gold arrow that hovers, turning, over whoever the player fights.
void AddTargetIndicator(engine::Scene& scene, CombatTargetSystem& targets) {
    namespace Shapes = engine::Shapes;
    // The marker starts parked and only its follower places it. The arrow is a child, so that its
    // turning stays separate from the following.
    auto& marker = scene.CreateObject("TargetIndicator");
    marker.GetTransform().localPosition = CombatTargetSystem::kParkedIndicator;
    auto& follower = marker.AddComponent<TransformFollower>();
    follower.offset = {0, 2.9f, 0};
    auto& spin = scene.CreateObject("Arrow", &marker);
    spin.AddComponent<Rotator>().worldRotateAmount = {0, 140, 0};
    const glm::vec4 red{0.93f, 0.26f, 0.17f, 1}, gold{0.99f, 0.76f, 0.28f, 1};
    // The cone is turned 180 degrees about x to point down at the target, with the gold box above
    // it as the shaft.
    auto mesh = engine::MeshBuilder()
                    .Add(Shapes::Cone(0.32f, 0.5f, 4, red), {0, 0, 0}, {180, 0, 0})
                    .Add(Shapes::Box({0.2f, 0.3f, 0.2f}, gold), {0, 0.38f, 0})
                    .Build();
    auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    material->emission = glm::vec4(0.35f, 0.15f, 0.05f, 0);
    spin.AddComponent<engine::MeshRenderer>(mesh, material).castShadows = false;
    targets.targetIndicator = &follower;
}

void AddCombatCamera(engine::Scene& scene, engine::Object& services, engine::Object& visual, const PlayerTuning& tuning) {
    auto& focus = scene.CreateObject("CombatFocus");
    focus.GetTransform().localPosition = visual.GetTransform().Position();
    auto& rig = scene.CreateObject("CombatCamera");
    auto& group = rig.AddComponent<engine::CameraTargetGroup>();
    group.AddMember(visual, 1.f, 2.f);
    group.AddMember(focus, 1.f, 2.f);
    auto& camera = rig.AddComponent<engine::VirtualCamera>();
    camera.priority = 15;
    camera.group = &group;
    camera.followOffset = tuning.combatCameraOffset;
    camera.fieldOfView = tuning.combatCameraFieldOfView;
    camera.coveredBottom = tuning.cameraCoveredBottom;
    camera.groupPadding = 1.3f;
    // The distance never needs to be less than the authored offset's own length: for (0, 13, 10)
    // that is about 16.4 units.
    camera.minGroupDistance = glm::length(tuning.combatCameraOffset);
    // The fight turns it on.
    rig.SetActive(false);
    auto& combat = services.AddComponent<CombatCamera>();
    combat.targetGroup = &group;
    combat.lerpedTarget = &focus;
    // Works only if the target system was added to services earlier; without it the rig has nobody
    // to switch it on.
    if (auto* targets = services.GetComponent<CombatTargetSystem>()) targets->overheadCam = &rig;
}

void AddWalkTarget(engine::Scene& scene, const glm::vec3& at) {
    auto& marker = scene.CreateObject("WalkTargetParticles");
    // Lifted slightly so that the marker does not lie in the same plane as the ground.
    marker.GetTransform().localPosition = at + glm::vec3(0, 0.05f, 0);
    ParticleCreator::AddEmitter(marker, "walkTarget").emissionEnabled = false;
    marker.AddComponent<WalkTargetParticles>();
}

}  // namespace

engine::Object& CombatWorld::BuildPlayer(engine::Scene& scene, const PlayerTuning& tuning, const glm::vec3& at) {
    const float halfHeight = tuning.capsuleHeight / 2;
    auto& player = scene.CreateObject("Player");
    player.layer = PlayerLayer;
    // The start point is on the ground but the object's origin is the capsule's middle: a height
    // of 2 puts it 1.02 above, the last 0.02 keeping the capsule clear of the floor at the start.
    player.GetTransform().localPosition = at + glm::vec3(0, halfHeight + 0.02f, 0);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>(tuning.capsuleRadius, tuning.capsuleHeight);
    player.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& mover = player.AddComponent<engine::CharacterMover>();
    // Everything blocks the player except the three layers named here; a new layer is solid unless
    // it is added to the list.
    mover.solidLayers =
        ~(engine::LayerBit(PickupLayer) | engine::LayerBit(InterfaceLayer) | engine::LayerBit(CompanionLayer));

    auto& controller = player.AddComponent<PlayerController>();
    controller.combatTeam = CombatTeam::Player;
    controller.capsuleCollider = &capsule;
    controller.moveSpeed = tuning.moveSpeed;
    controller.mountSpeed = tuning.mountSpeed;
    controller.turnSpeed = tuning.turnSpeed;
    // Stores the ground point as given, without the half height added to the player's own
    // position.
    player.AddComponent<PlayerCombat>().respawnPoint = at;

    const float cadence = PlayerFigure::WalkCadence(tuning.moveSpeed);
    // One cycle of the walk has two footfalls, one for each foot, hence twice the cadence.
    RegisterFootsteps(scene, 2 * cadence);
    auto& steps = scene.CreateObject("Footsteps", &player);
    auto& source = steps.AddComponent<engine::AudioSource>(kFootsteps, kFootstepVolume, true, true);
    auto& sounds = player.AddComponent<PlayerSounds>();
    sounds.footsteps = &source;
    controller.playerSounds = &sounds;

    // The figure hangs on a child of its own, which the cameras follow instead of the physics
    // object. Build finds it again by this name, so the two strings must agree.
    auto& visual = scene.CreateObject("PlayerVisual", &player);
    visual.AddComponent<MotionSmoother>();
    auto& model = PlayerFigure::Build(scene, visual, halfHeight, tuning.moveSpeed);
    controller.model = &model;
    // Half the extra mounted height, less the distance the model is lowered when mounted, gives
    // the camel its offset from the model.
    controller.camel = &PlayerFigure::BuildRidingCamel(
        scene, model, PlayerController::kMountedExtraHeight / 2 - PlayerController::kMountedModelDrop);
    AddPlayerParticles(scene, player, halfHeight);
    return player;
}

CombatWorld::Built CombatWorld::Build(engine::Scene& scene, const PlayerTuning& tuning, const SpellBook& spells,
                                      const glm::vec3& playerStart) {
    // A new run: the charge of the last one is not carried over.
    SuperAttack::currentCharge_ = 0;
    // The charge and the chosen target are static and outlive a scene, so they are cleared before
    // anything new is built.
    CombatTargetSystem::SetOverrideTarget(nullptr);

    auto& services = scene.CreateObject("Combat");
    services.AddComponent<CameraReference>();
    services.AddComponent<CharacterClicker>().ignoreLayers = engine::LayerBit(GroundLayer) | engine::LayerBit(PlayerLayer);
    // Must be in place before the camera and the indicator are added below, since both look it up
    // on this object.
    services.AddComponent<CombatTargetSystem>();
    services.AddComponent<CameraImpulse>().impulseSource = &services.AddComponent<engine::CameraImpulseSource>();
    services.AddComponent<SeeThroughFader>();

    auto& player = BuildPlayer(scene, tuning, playerStart);
    // Dereferenced without a check: BuildPlayer always creates this child.
    engine::Object& visual = *player.FindChild("PlayerVisual");
    FollowWithGameCamera(scene, visual, tuning);
    AddCombatCamera(scene, services, visual, tuning);

    SpellLooks::Register(scene, spells);
    scene.CreateObject("SpellManager").AddComponent<SpellManager>();
    AddWalkTarget(scene, playerStart);
    AddTargetIndicator(scene, *services.GetComponent<CombatTargetSystem>());
    AddHealthDisplays(scene, services);
    SuperAttackUi::Build(scene);
    AttackButton::Build(scene);
    PlayerHurt::Build(scene);
    DeathScreen::Build(scene);
    OnScreenStick::Build(scene);
    // Hands back plain pointers to objects created through the scene; the caller does not own
    // them.
    return {&player, &services};
}

}  // namespace quorrin
