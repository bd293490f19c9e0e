/*
 * Builds the boss creatures, the nest, the strike mark and the arena out of simple shapes, in
 * code. A creature starts with Body, which makes the root with its collider and agent; Model then
 * adds the scaled, animated figure, the parts are hung below it, and the game components are added
 * last and given handles to what was built. Animation clips find their parts by name and start on
 * parameter names, so renaming a part or a parameter means changing its clips as well. The arena
 * is built with its door and shield switched off and hands both to the BossTrigger on its stone.
 */
#include "game/bosses/boss_looks.h"

#include <cmath>
#include <memory>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/bosses/battle_bugs.h"
#include "game/bosses/boss_trigger.h"
#include "game/bosses/summoners.h"
#include "game/combat/player_animation.h"
#include "game/core/layers.h"
#include "game/effects/animation_effects.h"
#include "game/effects/particle_creator.h"
#include "game/effects/spawn_smoke.h"

namespace quorrin {

namespace {

using engine::MeshBuilder;
using engine::Motion;
namespace Shapes = engine::Shapes;

// One white material shared by the parts that bring none of their own; their colours come from the
// mesh. Changing it at run time would change all those parts together.
engine::MaterialPtr Painted() {
    static auto m = std::make_shared<engine::Material>(glm::vec4(1.f));
    return m;
}

// Makes a new material on each call, so one glow can be changed without touching another.
// Strengths above 1 push the emission past the plain colour: a blue of 1.0 at strength 1.6 emits
// 1.6.
engine::MaterialPtr Glow(glm::vec4 colour, float strength = 0.9f) {
    auto m = std::make_shared<engine::Material>(colour);
    m->emission = glm::vec4(glm::vec3(colour) * strength, 0);
    return m;
}

// Unlit and blended, for things one looks through. Drawing both sides matters for the shield,
// which the player sees from inside during a fight.
engine::MaterialPtr Clear(glm::vec4 colour, float strength = 0.5f) {
    auto m = Glow(colour, strength);
    m->blend = engine::BlendMode::Alpha;
    m->lit = false;
    m->doubleSided = true;
    return m;
}

// The position is relative to the parent. Without a mesh the part is an empty joint, as Model and
// Figure are; with a mesh but no material it is given the shared white one.
engine::Object& Part(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec3 at,
                     const engine::MeshPtr& mesh = nullptr, engine::MaterialPtr material = nullptr) {
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = at;
    if (mesh) part.AddComponent<engine::MeshRenderer>(mesh, material ? material : Painted());
    return part;
}

// The body every boss creature shares: a solid capsule, a kinematic body moved by its agent.
engine::Object& Body(engine::Scene& scene, engine::Object* parent, const BossTuning& t, float radius, float height,
                     engine::CapsuleCollider*& capsule, engine::NavAgent*& agent) {
    // The object takes its name from the tuning's id. The capsule and agent go back through the
    // reference parameters, because the callers must hand them to the creature's own components.
    auto& object = scene.CreateObject(t.id, parent);
    object.layer = CharacterLayer;
    capsule = &object.AddComponent<engine::CapsuleCollider>(radius * t.size, height * t.size);
    // The capsule is lifted by half its height so that the object's origin lies at the feet. For
    // the lich at size 1 the height is 3.4 and the centre sits at 1.7.
    capsule->SetCenter({0, height * t.size / 2, 0});
    object.AddComponent<engine::RigidBody>().SetKinematic(true);
    agent = &object.AddComponent<engine::NavAgent>();
    agent->SetSpeed(t.speed);
    agent->SetRadius(radius * t.size);
    agent->SetHeight(height * t.size);
    // Four times the speed per second, so full speed is reached in about a quarter of a second
    // whatever the tuning says.
    agent->SetAcceleration(t.speed * 4);
    // The agent halts a little more than its own radius short of its goal: 1.2 x 0.8 = 0.96 for a
    // lich of size 1.
    agent->stoppingDistance = 1.2f * radius * t.size;
    agent->angularSpeed = 240;
    return object;
}

// Borrowed pointers into the scene, which owns the objects. The model carries the size and the
// animator, while the figure below it is what the whole-body clips move, so those clips and the
// size do not write to the same transform.
struct Figure {
    engine::Object* model;
    engine::Object* figure;
    engine::Animator* anim;
};

// The size is applied here for the looks alone; Body multiplies it into the collider and agent
// separately, so both must be given the same value. The name Model matters beyond this function:
// BattleBug::Start looks the child up by it to grow the bug from nothing.
Figure Model(engine::Scene& scene, engine::Object& object, float size) {
    auto& model = Part(scene, object, "Model", {0, 0, 0});
    model.GetTransform().localScale = glm::vec3(size);
    auto& figure = Part(scene, model, "Figure", {0, 0, 0});
    auto& anim = model.AddComponent<engine::Animator>();
    AnimationEffects::AnimationListener::Attach(anim, "creature");
    // The bob names no parameter and so waits for no trigger, unlike the two clips after it. It
    // moves the part called Body, which each creature has to add under Figure.
    anim.AddClip({.motion = Motion::Bob, .part = "Body", .amount = 0.8f, .speed = 0.6f});
    anim.AddClip({.parameter = "TakeDamage", .motion = Motion::Recoil, .part = "Figure", .amount = 0.6f, .duration = 0.3f});
    // The fallen pose is held, so a dead creature does not stand up again before it is removed.
    anim.AddClip({.parameter = "Die", .motion = Motion::Fall, .part = "Figure", .amount = 1.f, .duration = 0.8f, .hold = true});
    return {&model, &figure, &anim};
}

// Starts from the shared bossMist emitter and sets its area, rate and two colours. The emitter is
// returned so that a caller can change size, lifetime or gravity, as the nest and the shield do.
engine::ParticleSystem& Mist(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec4 colour,
                             glm::vec4 alt, float radius, float rate) {
    auto& object = Part(scene, parent, name, {0, 0.1f, 0});
    auto& mist = ParticleCreator::AddEmitter(object, "bossMist");
    mist.shapeRadius = radius;
    mist.rateOverTime = rate;
    mist.startColor = colour;
    mist.startColorAlt = alt;
    return mist;
}

// Darkens the colour and keeps its alpha: a red of 0.62 at 0.55 becomes 0.341.
glm::vec4 Shade(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }

}  // namespace

// ---- the lich: a tall robed figure of cold blue with a crown, glowing eyes and a staff ----

engine::Object& BossLooks::Lich(engine::Scene& scene, engine::Object* parent, const BossTuning& t) {
    engine::CapsuleCollider* capsule = nullptr;
    engine::NavAgent* agent = nullptr;
    auto& object = Body(scene, parent, t, 0.8f, 3.4f, capsule, agent);
    Figure f = Model(scene, object, t.size);
    const glm::vec4 robe{0.32f, 0.45f, 0.72f, 1}, deep = Shade(robe, 0.6f), bone{0.86f, 0.90f, 0.96f, 1},
                    gold{0.95f, 0.74f, 0.30f, 1}, ice{0.62f, 0.90f, 1.f, 1};
    auto& body = Part(scene, *f.figure, "Body", {0, 0, 0},
                      MeshBuilder()
                          .Add(Shapes::Cone(0.85f, 2.3f, 9, robe), {0, 1.15f, 0})
                          .Add(Shapes::Cylinder(0.5f, 0.9f, 9, deep), {0, 2.2f, 0})
                          .Add(Shapes::Cylinder(0.56f, 0.12f, 9, gold), {0, 1.75f, 0})
                          .Add(Shapes::Sphere(0.55f, 1, deep), {0, 2.75f, 0.05f}, {}, {1.25f, 0.55f, 1.f})
                          .Build());
    // The head hangs from Body, so it follows the idle bob, and the eyes in turn follow the head.
    auto& head = Part(scene, body, "Head", {0, 3.15f, 0},
                      MeshBuilder()
                          .Add(Shapes::Sphere(0.36f, 1, bone), {0, 0, 0}, {}, {0.9f, 1.05f, 0.95f})
                          .Add(Shapes::Cone(0.5f, 0.7f, 8, deep), {0, 0.15f, 0.12f}, {-12, 0, 0}, {1.f, 1.f, 1.1f})
                          .Add(Shapes::Cylinder(0.3f, 0.12f, 8, gold), {0, 0.32f, 0})
                          .Add(Shapes::Cone(0.07f, 0.3f, 4, gold), {0, 0.5f, -0.22f})
                          .Add(Shapes::Cone(0.06f, 0.24f, 4, gold), {-0.2f, 0.46f, -0.14f})
                          .Add(Shapes::Cone(0.06f, 0.24f, 4, gold), {0.2f, 0.46f, -0.14f})
                          .Build());
    // The eyes are a part of their own because a part has one material, and only they should glow.
    // They sit at negative z, which is the front of all the creatures here.
    Part(scene, head, "Eyes", {0, 0.02f, -0.3f},
         MeshBuilder()
             .Add(Shapes::Sphere(0.07f, 0, ice), {-0.12f, 0, 0})
             .Add(Shapes::Sphere(0.07f, 0, ice), {0.12f, 0, 0})
             .Build(),
         Glow(ice, 1.6f));
    // The mesh is laid out downwards from its origin, so the part's position is the shoulder and
    // turning the part swings the whole arm. Both arms share this one mesh.
    auto sleeve = MeshBuilder()
                      .Add(Shapes::Cone(0.22f, 1.1f, 7, robe), {0, -0.5f, 0}, {180, 0, 0})
                      .Add(Shapes::Sphere(0.13f, 0, bone), {0, -1.1f, 0})
                      .Build();
    Part(scene, body, "ArmL", {-0.6f, 2.45f, 0}, sleeve).GetTransform().SetLocalEulerAngles({0, 0, -18});
    auto& armR = Part(scene, body, "ArmR", {0.6f, 2.45f, 0}, sleeve);
    armR.GetTransform().SetLocalEulerAngles({0, 0, 18});
    // The staff hangs from the right arm at -1.1, the height of the hand, so raising the arm for a
    // spell lifts the staff and its orb too.
    auto& staff = Part(scene, armR, "Staff", {0, -1.1f, 0},
                       MeshBuilder().Add(Shapes::Cylinder(0.06f, 2.8f, 6, {0.45f, 0.30f, 0.18f, 1}), {0, 0.3f, 0}).Build());
    Part(scene, staff, "Orb", {0, 1.8f, 0}, Shapes::Sphere(0.22f, 1, ice), Glow(ice, 1.2f));
    // The frost about its feet: a pale ring on the sand and a cold breath rising.
    Part(scene, *f.model, "FrostRing", {0, 0.04f, 0}, Shapes::Cylinder(1.9f, 0.03f, 20, {0.7f, 0.92f, 1.f, 0.35f}),
         Clear({0.7f, 0.92f, 1.f, 0.35f}));
    Mist(scene, *f.model, "FrostAura", {0.80f, 0.94f, 1.f, 0.55f}, {0.55f, 0.80f, 1.f, 0.4f}, 1.4f, 18);
    // Two clips answer the same CastSpell parameter with the same length, so the arm goes up while
    // the whole figure hops.
    f.anim->AddClip({.parameter = "CastSpell", .motion = Motion::Raise, .part = "ArmR", .amount = 1.2f, .duration = 0.8f});
    f.anim->AddClip({.parameter = "CastSpell", .motion = Motion::Hop, .part = "Figure", .amount = 0.3f, .duration = 0.8f});
    f.anim->AddClip({.motion = Motion::Swing, .part = "ArmL", .amount = 0.15f, .speed = 0.5f});

    // The namespace is spelled out because inside BossLooks the plain name Lich means this member
    // function, not the component. The same holds for the other creatures and the strike mark.
    auto& lich = object.AddComponent<quorrin::Lich>();
    lich.combatTeam = CombatTeam::Enemy;
    lich.col = capsule;
    lich.navAgent = agent;
    lich.standoff = t.standoff;
    lich.stats.id = t.id;
    lich.stats.displayName = t.displayName;
    // One CharacterAnimation is shared by the lich and its combat component, so both drive the
    // same animator.
    auto& animation = object.AddComponent<CharacterAnimation>();
    animation.animator = f.anim;
    lich.anim = &animation;
    object.AddComponent<LichCombat>().anim = &animation;
    return object;
}

// ---- the cactus boss: a towering cactus with raised arms, a scowl and a crown of blossoms ----

engine::Object& BossLooks::CactusBoss(engine::Scene& scene, engine::Object* parent, const BossTuning& t) {
    engine::CapsuleCollider* capsule = nullptr;
    engine::NavAgent* agent = nullptr;
    auto& object = Body(scene, parent, t, 0.9f, 4.2f, capsule, agent);
    Figure f = Model(scene, object, t.size);
    const glm::vec4 green{0.36f, 0.62f, 0.30f, 1}, dark = Shade(green, 0.7f), spine{0.98f, 0.92f, 0.70f, 1},
                    bloom{0.95f, 0.42f, 0.55f, 1}, brow{0.20f, 0.10f, 0.05f, 1}, pot{0.78f, 0.42f, 0.24f, 1};
    MeshBuilder trunk;
    trunk.Add(Shapes::Cylinder(0.85f, 0.5f, 10, pot), {0, 0.25f, 0})
        .Add(Shapes::Capsule(0.75f, 3.6f, 10, green), {0, 2.3f, 0})
        .Add(Shapes::Sphere(0.62f, 1, bloom), {0, 4.1f, 0}, {}, {1.f, 0.35f, 1.f});
    for (int i = 0; i < 10; ++i) {
        // Ten ribs stand 36 degrees apart. They are centred at 0.74, just inside the trunk's
        // radius of 0.75, so they look grown into it and leave no gap.
        const float a = glm::radians(36.f * i);
        trunk.Add(Shapes::Box({0.06f, 3.0f, 0.06f}, dark), {0.74f * std::sin(a), 2.3f, 0.74f * std::cos(a)});
        // Three spines per rib, at heights 1.4, 2.3 and 3.2, make thirty in all. Each cone is
        // tipped over by 90 degrees and then turned by the rib's angle, so it points away from the
        // trunk.
        for (int k = 0; k < 3; ++k)
            trunk.Add(Shapes::Cone(0.04f, 0.25f, 4, spine), {0.8f * std::sin(a), 1.4f + 0.9f * k, 0.8f * std::cos(a)},
                      {90, glm::degrees(a), 0});
    }
    auto& body = Part(scene, *f.figure, "Body", {0, 0, 0}, trunk.Build());
    // The scowl: dark slanted brows over burning eyes and a grim mouth.
    Part(scene, body, "Face", {0, 3.1f, -0.72f},
         MeshBuilder()
             .Add(Shapes::Box({0.34f, 0.09f, 0.08f}, brow), {-0.22f, 0.22f, 0}, {0, 0, -22})
             .Add(Shapes::Box({0.34f, 0.09f, 0.08f}, brow), {0.22f, 0.22f, 0}, {0, 0, 22})
             .Add(Shapes::Box({0.42f, 0.08f, 0.06f}, brow), {0, -0.3f, 0}, {0, 0, 0})
             .Build());
    Part(scene, body, "Eyes", {0, 3.1f, -0.74f},
         MeshBuilder()
             .Add(Shapes::Sphere(0.09f, 0, {1.f, 0.55f, 0.15f, 1}), {-0.2f, 0.05f, 0})
             .Add(Shapes::Sphere(0.09f, 0, {1.f, 0.55f, 0.15f, 1}), {0.2f, 0.05f, 0})
             .Build(),
         Glow({1.f, 0.55f, 0.15f, 1}, 1.4f));
    // The arm reaches out along positive x and then bends upwards, which suits the right side as
    // it stands.
    auto arm = MeshBuilder()
                   .Add(Shapes::Capsule(0.32f, 1.1f, 8, green), {0, 0, -0.0f}, {0, 0, 90})
                   .Add(Shapes::Capsule(0.3f, 1.3f, 8, green), {0.55f, 0.6f, 0})
                   .Add(Shapes::Sphere(0.2f, 0, bloom), {0.55f, 1.3f, 0}, {}, {1.f, 0.5f, 1.f})
                   .Build();
    Part(scene, body, "ArmR", {0.95f, 2.2f, 0}, arm);
    // Half a turn about the upright axis makes the same mesh reach to the left. This arm is set at
    // 2.6 and the other at 2.2, which gives the cactus its uneven outline.
    Part(scene, body, "ArmL", {-0.95f, 2.6f, 0}, arm).GetTransform().SetLocalEulerAngles({0, 180, 0});
    f.anim->AddClip({.parameter = "MoveSpeed", .motion = Motion::Walk, .part = "Figure", .amount = 0.4f, .speed = 2.f,
                     .floatFull = 2.f});
    // The hop and the raised arm share one trigger and one length, so they play as a single blow.
    f.anim->AddClip({.parameter = "Attack", .motion = Motion::Hop, .part = "Figure", .amount = 0.5f, .duration = 0.7f});
    f.anim->AddClip({.parameter = "Attack", .motion = Motion::Raise, .part = "ArmR", .amount = 0.5f, .duration = 0.7f});
    f.anim->AddClip({.parameter = "CastSpell", .motion = Motion::Spin, .part = "Figure", .amount = 1.f, .duration = 0.9f});

    auto& boss = object.AddComponent<quorrin::CactusBoss>();
    boss.combatTeam = CombatTeam::Enemy;
    boss.col = capsule;
    boss.navAgent = agent;
    boss.standoff = t.standoff;
    boss.stats.id = t.displayName;
    boss.stats.displayName = t.displayName;
    auto& animation = object.AddComponent<CharacterAnimation>();
    animation.animator = f.anim;
    boss.anim = &animation;
    object.AddComponent<CactusBossCombat>().anim = &animation;
    return object;
}

// ---- a cactus minion: a little cactus on stubby feet with a single blossom ----

engine::Object& BossLooks::CactusMinion(engine::Scene& scene, engine::Object* parent, const BossTuning& t) {
    engine::CapsuleCollider* capsule = nullptr;
    engine::NavAgent* agent = nullptr;
    auto& object = Body(scene, parent, t, 0.45f, 1.4f, capsule, agent);
    Figure f = Model(scene, object, t.size);
    const glm::vec4 green{0.45f, 0.70f, 0.34f, 1}, dark = Shade(green, 0.7f), bloom{0.98f, 0.78f, 0.30f, 1};
    auto& body = Part(scene, *f.figure, "Body", {0, 0, 0},
                      MeshBuilder()
                          .Add(Shapes::Capsule(0.4f, 1.2f, 8, green), {0, 0.8f, 0})
                          .Add(Shapes::Sphere(0.16f, 0, bloom), {0.1f, 1.42f, 0}, {}, {1.f, 0.6f, 1.f})
                          .Add(Shapes::Box({0.1f, 0.07f, 0.06f}, {0.15f, 0.08f, 0.04f, 1}), {-0.12f, 1.05f, -0.38f}, {0, 0, -20})
                          .Add(Shapes::Box({0.1f, 0.07f, 0.06f}, {0.15f, 0.08f, 0.04f, 1}), {0.12f, 1.05f, -0.38f}, {0, 0, 20})
                          .Add(Shapes::Sphere(0.05f, 0, {0.1f, 0.05f, 0.03f, 1}), {-0.12f, 0.97f, -0.39f})
                          .Add(Shapes::Sphere(0.05f, 0, {0.1f, 0.05f, 0.03f, 1}), {0.12f, 0.97f, -0.39f})
                          .Build());
    auto foot = Shapes::Sphere(0.14f, 0, dark);
    // The feet hang from Figure and not from Body, so the idle bob moves the trunk while they stay
    // on the ground. Walking and lunging move Figure and take them along.
    Part(scene, *f.figure, "LegL", {-0.18f, 0.14f, 0}, foot);
    Part(scene, *f.figure, "LegR", {0.18f, 0.14f, 0}, foot);
    Part(scene, body, "ArmL", {-0.42f, 0.9f, 0}, Shapes::Capsule(0.12f, 0.45f, 6, green));
    f.anim->AddClip({.parameter = "MoveSpeed", .motion = Motion::Walk, .part = "Figure", .amount = 0.6f, .speed = 4.f,
                     .floatFull = 2.f});
    // A short lunge of 0.35 s, half the length of the big cactus's blow.
    f.anim->AddClip({.parameter = "Attack", .motion = Motion::Lunge, .part = "Figure", .amount = 0.6f, .duration = 0.35f});

    auto& minion = object.AddComponent<quorrin::CactusMinion>();
    minion.combatTeam = CombatTeam::Enemy;
    minion.col = capsule;
    minion.navAgent = agent;
    auto& animation = object.AddComponent<CharacterAnimation>();
    animation.animator = f.anim;
    minion.characterAnimation = &animation;
    object.AddComponent<CactusMinionCombat>();
    return object;
}

// ---- a battle bug: a great armoured beetle with a split shell, a horn and snapping jaws ----

engine::Object& BossLooks::BattleBug(engine::Scene& scene, engine::Object* parent, const BossTuning& t) {
    engine::CapsuleCollider* capsule = nullptr;
    engine::NavAgent* agent = nullptr;
    auto& object = Body(scene, parent, t, 1.0f, 2.0f, capsule, agent);
    Figure f = Model(scene, object, t.size);
    const glm::vec4 shell{0.62f, 0.24f, 0.16f, 1}, dark = Shade(shell, 0.55f), sheen{0.95f, 0.70f, 0.30f, 1},
                    belly{0.25f, 0.15f, 0.10f, 1};
    auto& body = Part(scene, *f.figure, "Body", {0, 0.75f, 0},
                      MeshBuilder()
                          .Add(Shapes::Sphere(0.9f, 1, belly), {0, -0.1f, 0.1f}, {}, {1.1f, 0.55f, 1.4f})
                          .Add(Shapes::Sphere(0.85f, 1, shell), {-0.42f, 0.2f, 0.25f}, {0, 0, 8}, {0.55f, 0.62f, 1.35f})
                          .Add(Shapes::Sphere(0.85f, 1, shell), {0.42f, 0.2f, 0.25f}, {0, 0, -8}, {0.55f, 0.62f, 1.35f})
                          .Add(Shapes::Box({0.08f, 0.1f, 2.0f}, sheen), {0, 0.62f, 0.25f})
                          .Add(Shapes::Sphere(0.48f, 1, dark), {0, 0.05f, -1.0f}, {}, {1.f, 0.8f, 0.9f})
                          .Add(Shapes::Cone(0.16f, 0.9f, 6, sheen), {0, 0.45f, -1.3f}, {-60, 0, 0})
                          .Add(Shapes::Sphere(0.1f, 0, {1.f, 0.85f, 0.4f, 1}), {-0.26f, 0.15f, -1.38f})
                          .Add(Shapes::Sphere(0.1f, 0, {1.f, 0.85f, 0.4f, 1}), {0.26f, 0.15f, -1.38f})
                          .Build());
    // The reference is kept because the combat component needs the jaw: the smash is centred on it
    // and its hitbox is attached to it.
    auto& jaw = Part(scene, body, "Jaw", {0, -0.15f, -1.45f},
                     MeshBuilder()
                         .Add(Shapes::Cone(0.1f, 0.6f, 5, sheen), {-0.2f, 0, -0.2f}, {-90, 0, 25})
                         .Add(Shapes::Cone(0.1f, 0.6f, 5, sheen), {0.2f, 0, -0.2f}, {-90, 0, -25})
                         .Build());
    // One leg mesh, reaching towards positive x, serves all six legs; those on the left are turned
    // by 180 degrees below.
    auto leg = MeshBuilder().Add(Shapes::Box({0.8f, 0.1f, 0.1f}, dark), {0.35f, -0.2f, 0}, {0, 0, -35}).Build();
    const char* legs[] = {"LegL0", "LegR0", "LegL1", "LegR1", "LegL2", "LegR2"};
    for (int i = 0; i < 6; ++i) {
        // The lowest bit of i gives the side and i / 2 gives the pair from front to back. For i =
        // 3 that is LegR1: right side, middle pair, z = -0.5 + 0.55 = 0.05.
        const bool right = i % 2;
        auto& l = Part(scene, body, legs[i], {right ? 0.7f : -0.7f, -0.2f, -0.5f + 0.55f * (i / 2)}, leg);
        l.GetTransform().SetLocalEulerAngles({0, right ? 0.f : 180.f, 0});
        // The phase differs when side and pair are not both even or both odd. So LegL0, LegR1 and
        // LegL2 swing together, and LegR0, LegL1 and LegR2 follow half a cycle later, three legs
        // at a time as a beetle walks.
        f.anim->AddClip({.parameter = "MoveSpeed", .motion = Motion::Swing, .part = legs[i], .amount = 0.7f, .speed = 4.f,
                         .phase = (i % 2) ^ ((i / 2) % 2) ? 0.5f : 0.f});
    }
    f.anim->AddClip({.parameter = "MoveSpeed", .motion = Motion::Walk, .part = "Figure", .amount = 0.3f, .speed = 5.f});
    // The smash: it rears up, then lunges its jaws down.
    f.anim->AddClip({.parameter = "SmashAttack", .motion = Motion::Raise, .part = "Body", .amount = -0.35f, .duration = 0.9f});
    // Both smash clips run for 0.9 s from the same trigger. BattleBugCombat makes its hitbox 0.6 s
    // after that trigger, two thirds of the way through, so changing this length means looking at
    // that wait too.
    f.anim->AddClip({.parameter = "SmashAttack", .motion = Motion::Lunge, .part = "Figure", .amount = 1.f, .duration = 0.9f});

    auto& bug = object.AddComponent<quorrin::BattleBug>();
    bug.combatTeam = CombatTeam::Enemy;
    bug.col = capsule;
    bug.bossData.characterName = t.displayName;
    auto& animation = object.AddComponent<BattleBugAnimation>();
    // The parameter names in the clips above must match the strings BattleBugAnimation hashes, or
    // its triggers would find no clip.
    animation.anim = f.anim;
    auto& combat = object.AddComponent<BattleBugCombat>();
    combat.navAgent = agent;
    // Without this handle the smash would be centred on the bug's own position at its feet.
    combat.jaw = &jaw;
    combat.animation = &animation;
    return object;
}

// ---- the nest, the strike mark and the arena ----

engine::Object& BossLooks::Smoke(engine::Scene& scene, engine::Object* parent) {
    auto& object = scene.CreateObject("BattleBugSmoke", parent);
    Part(scene, object, "Scorch", {0, 0.03f, 0},
         MeshBuilder()
             .Add(Shapes::Cylinder(1.4f, 0.04f, 14, {0.28f, 0.18f, 0.12f, 1}))
             .Add(Shapes::Cylinder(0.7f, 0.06f, 10, {0.85f, 0.38f, 0.14f, 1}), {0, 0.02f, 0})
             .Build(),
         Glow({0.85f, 0.38f, 0.14f, 1}, 0.7f));
    // A thick column that rises well above the dunes, so a nest is seen from afar, even in the fog.
    auto& smoke = Mist(scene, object, "Smoke", {0.42f, 0.36f, 0.33f, 0.75f}, {0.70f, 0.62f, 0.55f, 0.65f}, 0.6f, 30);
    // Gravity points upwards here, so the smoke gathers speed as it climbs. Over the longest life
    // of 2.8 s it would by itself lift a particle from rest by about 8.6 units (half of 2.2 times
    // 2.8 squared).
    smoke.gravity = {0, 2.2f, 0};
    smoke.startLifetimeMin = 1.8f;
    smoke.startLifetimeMax = 2.8f;
    smoke.startSizeMax = 1.5f;
    smoke.sizeOverLifetimeEnd = 2.4f;
    auto& embers = Mist(scene, object, "Embers", {1.f, 0.55f, 0.2f, 1.f}, {1.f, 0.8f, 0.35f, 1.f}, 0.7f, 10);
    embers.startSizeMin = 0.08f;
    embers.startSizeMax = 0.16f;
    // The embers shrink as they rise, while the smoke above spreads to 2.4.
    embers.sizeOverLifetimeEnd = 0.4f;
    embers.gravity = {0, 1.4f, 0};
    // The distances are not set here; BattleBugSpawner::CreateSmoke writes them into this
    // component after it has placed the nest.
    object.AddComponent<SpawnSmoke>();
    return object;
}

engine::Object& BossLooks::StrikeMark(engine::Scene& scene, const glm::vec3& at, float seconds) {
    auto& object = scene.CreateObject("StrikeMark");
    // Raised a little above the given point so that the flat ring does not flicker against the
    // ground.
    object.GetTransform().SetPosition(at + glm::vec3(0, 0.05f, 0));
    Part(scene, object, "Ring", {0, 0, 0},
         MeshBuilder()
             .Add(Shapes::Cylinder(1.2f, 0.02f, 18, {1.f, 0.45f, 0.15f, 0.45f}))
             .Add(Shapes::Cylinder(0.45f, 0.03f, 12, {1.f, 0.8f, 0.3f, 0.7f}), {0, 0.01f, 0})
             .Build(),
         Clear({1.f, 0.55f, 0.2f, 0.55f}, 0.9f));
    object.AddComponent<quorrin::StrikeMark>().impactDelay = seconds;
    return object;
}

BossTrigger& BossLooks::Arena(engine::Scene& scene, const glm::vec3& centre, float radius) {
    auto& arena = scene.CreateObject("Arena");
    arena.GetTransform().SetPosition(centre);
    const glm::vec4 stone{0.80f, 0.64f, 0.44f, 1}, dark{0.58f, 0.42f, 0.28f, 1}, rune{0.98f, 0.72f, 0.30f, 1};
    Part(scene, arena, "Floor", {0, 0.02f, 0},
         MeshBuilder()
             .Add(Shapes::Cylinder(radius, 0.04f, 36, {0.86f, 0.70f, 0.50f, 1}))
             .Add(Shapes::Cylinder(radius * 0.55f, 0.05f, 28, {0.80f, 0.62f, 0.42f, 1}), {0, 0.005f, 0})
             .Build());
    // The ring of standing stones, open to the village side (towards the well).
    const int stones = 18;
    // Eighteen places lie 20 degrees apart, counted from negative z. Places 0, 1 and 17 are left
    // out, so fifteen pillars stand and the opening is centred on negative z.
    for (int i = 0; i < stones; ++i) {
        const float angle = 360.f / stones * i;
        if (i == 0 || i == 1 || i == stones - 1) continue;  // the door
        const float a = glm::radians(angle);
        auto& pillar = Part(scene, arena, "ArenaPillar", {radius * std::sin(a), 0, -radius * std::cos(a)},
                            MeshBuilder()
                                .Add(Shapes::Box({1.1f, 2.6f, 0.9f}, stone), {0, 1.3f, 0})
                                .Add(Shapes::Box({1.3f, 0.3f, 1.1f}, dark), {0, 2.7f, 0})
                                .Build());
        // Turning by the negative angle lays the pillar's broad side along the ring.
        pillar.GetTransform().SetLocalEulerAngles({0, -angle, 0});
        pillar.layer = ObstacleLayer;
        pillar.AddComponent<engine::BoxCollider>(glm::vec3(1.1f, 2.6f, 0.9f)).SetCenter({0, 1.3f, 0});
    }
    // The door posts either side of the gap, and the block that closes it during a fight.
    for (int side : {-1, 1}) {
        // One step of 20 degrees to either side, so the posts stand where stones 1 and 17 were
        // left out.
        const float a = glm::radians(side * 360.f / stones);
        Part(scene, arena, "DoorPost", {radius * std::sin(a), 0, -radius * std::cos(a)},
             MeshBuilder()
                 .Add(Shapes::Box({1.2f, 3.6f, 1.2f}, dark), {0, 1.8f, 0})
                 .Add(Shapes::Sphere(0.35f, 1, rune), {0, 3.8f, 0})
                 .Build());
    }
    // The straight distance between the two posts less half a post's width at each end. With a
    // radius of 12 that is 24 x sin 20 = 8.21, less 1.2, about 7.0.
    const float doorWidth = 2 * radius * std::sin(glm::radians(360.f / stones)) - 1.2f;
    auto& door = Part(scene, arena, "BlockedDoor", {0, 0, -radius},
                      MeshBuilder().Add(Shapes::Box({doorWidth, 3.f, 0.5f}, {1.f, 0.6f, 0.25f, 0.6f}), {0, 1.5f, 0}).Build(),
                      Clear({1.f, 0.6f, 0.25f, 0.6f}, 0.8f));
    door.layer = ObstacleLayer;
    door.AddComponent<engine::BoxCollider>(glm::vec3(doorWidth, 3.f, 0.5f)).SetCenter({0, 1.5f, 0});
    // The door starts switched off, which leaves the arena open; the trigger is given a pointer to
    // it below.
    door.SetActive(false);
    // The shield lies 0.8 outside the ring of stones. Its glowing foot, wall pieces and sparks are
    // its children, so switching this one object on or off takes them all along.
    auto& shield = Part(scene, arena, "Shield", {0, 0, 0},
                        MeshBuilder()
                            .Add(Shapes::Cylinder(radius + 0.8f, 5.f, 36, {1.f, 0.78f, 0.4f, 0.16f}), {0, 2.5f, 0})
                            .Build(),
                        Clear({1.f, 0.78f, 0.4f, 0.16f}, 0.6f));
    // Where the shield meets the sand it glows, so the closed arena reads from any camera angle.
    Part(scene, shield, "ShieldFoot", {0, 0.06f, 0},
         MeshBuilder()
             .Add(Shapes::Cylinder(radius + 0.9f, 0.5f, 36, {1.f, 0.72f, 0.3f, 0.3f}), {0, 0.25f, 0})
             .Build(),
         Clear({1.f, 0.72f, 0.3f, 0.3f}, 1.f));
    // The shield holds: a ring of solid wall pieces along it, which the walking map also takes
    // in while the shield is up, so neither the player nor a monster crosses it.
    const int pieces = 40;
    const float wallRadius = radius + 0.8f;
    // The chord of one 9 degree piece plus 0.4, so that neighbours overlap and leave no slit at
    // the joints. With a radius of 12 the wall radius is 12.8, the chord about 2.01 and the piece
    // about 2.41 long.
    const float pieceLength = 2 * wallRadius * std::sin(glm::radians(180.f / pieces)) + 0.4f;
    for (int i = 0; i < pieces; ++i) {
        // Half a step is added, so the pieces are centred at 4.5, 13.5 and so on up to 355.5
        // degrees.
        const float angle = 360.f / pieces * (i + 0.5f);
        const float a = glm::radians(angle);
        auto& piece = scene.CreateObject("ShieldWall", &shield);
        piece.GetTransform().localPosition = {wallRadius * std::sin(a), 0, -wallRadius * std::cos(a)};
        piece.GetTransform().SetLocalEulerAngles({0, -angle, 0});
        piece.layer = ObstacleLayer;
        // The pieces have a collider and no mesh: what the player sees is the cylinder above, what
        // stops a body is this box.
        piece.AddComponent<engine::BoxCollider>(glm::vec3(pieceLength, 4.f, 0.6f)).SetCenter({0, 2.f, 0});
    }
    // The emitter spreads over the whole arena radius, and the upward gravity set below makes the
    // sparks rise from the floor.
    auto& sparks = Mist(scene, shield, "ShieldSparks", {1.f, 0.85f, 0.45f, 0.8f}, {1.f, 0.7f, 0.3f, 0.6f}, radius, 40);
    sparks.startSizeMin = 0.15f;
    sparks.startSizeMax = 0.3f;
    sparks.gravity = {0, 1.2f, 0};
    // Switched off only after its children have been added; they stay off with it until the shield
    // is raised.
    shield.SetActive(false);

    // The arena stone itself: a carved obelisk with glowing runes.
    auto& stoneObject = scene.CreateObject("ArenaStone", &arena);
    stoneObject.layer = CharacterLayer;
    // Tapped like a character, yet it stands for good: walkers go round it.
    stoneObject.AddComponent<engine::NavMeshSource>(engine::NavRole::Obstacle);
    // The four-sided cap has a radius of 0.85, about half the diagonal of the 1.2 wide shaft
    // (0.849), and the turn of 45 degrees brings its corners over the shaft's.
    Part(scene, stoneObject, "Obelisk", {0, 0, 0},
         MeshBuilder()
             .Add(Shapes::Box({2.2f, 0.5f, 2.2f}, dark), {0, 0.25f, 0})
             .Add(Shapes::Box({1.2f, 3.2f, 1.2f}, stone), {0, 2.1f, 0})
             .Add(Shapes::Cone(0.85f, 0.9f, 4, stone), {0, 4.15f, 0}, {0, 45, 0})
             .Build());
    // The shaft's faces lie at 0.6 from the middle. Plates 0.05 thick centred at 0.62 reach from
    // 0.595 to 0.645, so they stand just proud of the stone and are not hidden in it.
    Part(scene, stoneObject, "Runes", {0, 0, 0},
         MeshBuilder()
             .Add(Shapes::Box({0.5f, 0.5f, 0.05f}, rune), {0, 2.6f, -0.62f})
             .Add(Shapes::Box({0.5f, 0.5f, 0.05f}, rune), {0, 2.6f, 0.62f})
             .Add(Shapes::Box({0.05f, 0.5f, 0.5f}, rune), {0.62f, 2.6f, 0})
             .Add(Shapes::Box({0.05f, 0.5f, 0.5f}, rune), {-0.62f, 2.6f, 0})
             .Build(),
         Glow(rune, 1.1f));
    // The box is a little wider than the shaft but narrower than the plinth, which is 2.2 across.
    stoneObject.AddComponent<engine::BoxCollider>(glm::vec3(1.4f, 4.4f, 1.4f)).SetCenter({0, 2.2f, 0});
    // The trigger sits on the stone, a child of the arena, so the object behind the returned
    // reference is the stone and not the arena's root.
    auto& trigger = stoneObject.AddComponent<BossTrigger>();
    trigger.combatTeam = CombatTeam::Enemy;
    trigger.shield = &shield;
    trigger.blockedDoor = &door;
    // This has to be the radius the ring was built with, so that the trigger and the visible wall
    // agree on where the arena ends.
    trigger.radius = radius;
    return trigger;
}

}  // namespace quorrin
