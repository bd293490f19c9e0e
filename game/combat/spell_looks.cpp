/*
 * Builds spell projectiles in code and registers a factory for each under its template name. When
 * the scene instantiates such a name, Build makes a root object with the attack, a trigger
 * collider and a kinematic body, then a child "Look" that one shape function fills with meshes,
 * spin and a particle trail. Keeping the two apart lets SpellLook turn the visible part into the
 * flight while the root keeps its own axes. Mesh dimensions are fractions of the template's
 * `size`, whereas the collider takes its own `radius`, so the two have to be tuned together.
 */
#include "game/combat/spell_looks.h"

#include <glm/common.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/combat/scene_behaviours.h"
#include "game/combat/spell_attack.h"
#include "game/effects/particle_creator.h"

namespace quorrin {

namespace {

using engine::MeshBuilder;
namespace Shapes = engine::Shapes;
using Look = SpellTemplate::Look;

// `strength` scales only the emitted rgb; the alpha in `colour` stays with the material's base
// colour, which is where the halos carry their 0.4 and 0.35.
engine::MaterialPtr Glow(glm::vec4 colour, float strength, engine::BlendMode blend = engine::BlendMode::Opaque) {
    auto m = std::make_shared<engine::Material>(colour);
    m->emission = glm::vec4(glm::vec3(colour) * strength, 0);
    m->blend = blend;
    return m;
}

// The new object is returned so that a caller can hang a Rotator or further children on this one
// piece without affecting its siblings.
engine::Object& Renderer(engine::Scene& scene, engine::Object& parent, const char* name, engine::MeshPtr mesh,
                         engine::MaterialPtr material) {
    auto& o = scene.CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    r.castShadows = false;
    return o;
}

engine::ParticleSystem& Trail(engine::Scene& scene, engine::Object& parent, const SpellTemplate& s, float rate,
                              float lifetime, engine::BlendMode blend) {
    auto& o = scene.CreateObject("Trail", &parent);
    // The wake's look is authored; its size, length and colours are the spell's own.
    auto& ps = ParticleCreator::AddEmitter(o, "spellWake");
    // Set after AddEmitter so these values replace the authored ones. For a size of 1 the
    // particles start within a radius of 0.3, measure 0.5 to 0.9, and live between 60% and 100% of
    // `lifetime`.
    ps.rateOverTime = rate;
    ps.shapeRadius = s.size * 0.3f;
    ps.startLifetimeMin = lifetime * 0.6f;
    ps.startLifetimeMax = lifetime;
    ps.startSizeMin = s.size * 0.5f;
    ps.startSizeMax = s.size * 0.9f;
    ps.startColor = s.trail;
    ps.startColorAlt = glm::mix(s.trail, s.colour, 0.5f);
    ps.blend = blend;
    return ps;
}

engine::Object& Fireball(engine::Scene& scene, engine::Object& look, const SpellTemplate& s) {
    float r = s.size * 0.5f;
    // Blended, not added: on bright sand added light would wash out to white.
    Renderer(scene, look, "Core", Shapes::Sphere(r, 1, glm::vec4(1.f)), Glow(glm::mix(s.colour, glm::vec4(1, 0.9f, 0.5f, 1), 0.35f), 0.45f));
    // At 1.45 times the core's radius the halo encloses it: for a size of 1 the core reaches 0.5
    // and the halo 0.725. It needs its alpha below 1, or the core would be hidden.
    Renderer(scene, look, "Halo", Shapes::Sphere(r * 1.45f, 1, glm::vec4(1.f)),
             Glow({s.trail.r, s.trail.g, s.trail.b, 0.4f}, 0.4f, engine::BlendMode::Alpha));
    look.AddComponent<Rotator>().worldRotateAmount = {0, 0, 540};
    Trail(scene, look, s, 70, 0.35f, engine::BlendMode::Alpha);
    return look;
}

engine::Object& Bone(engine::Scene& scene, engine::Object& look, const SpellTemplate& s) {
    float l = s.size;
    // The quarter turn about x lays the shaft along z. Its length is 0.8 of `l`, and a pair of
    // knobs sits at 0.42 of `l` towards each end.
    auto mesh = MeshBuilder()
                    .Add(Shapes::Cylinder(l * 0.09f, l * 0.8f, 6, s.colour), {}, {90, 0, 0})
                    .Add(Shapes::Sphere(l * 0.13f, 0, s.colour), {l * 0.09f, 0, l * 0.42f})
                    .Add(Shapes::Sphere(l * 0.13f, 0, s.colour), {-l * 0.09f, 0, l * 0.42f})
                    .Add(Shapes::Sphere(l * 0.13f, 0, s.colour), {l * 0.09f, 0, -l * 0.42f})
                    .Add(Shapes::Sphere(l * 0.13f, 0, s.colour), {-l * 0.09f, 0, -l * 0.42f})
                    .Build();
    auto& spinner = Renderer(scene, look, "Bone", mesh, Glow(glm::vec4(1.f), 0.15f));
    // The spin sits on the mesh's own object, not on `look`, which SpellLook turns once at the
    // start; about x the bone goes end over end, two turns a second.
    spinner.AddComponent<Rotator>().worldRotateAmount = {720, 0, 0};
    Trail(scene, look, s, 30, 0.5f, engine::BlendMode::Alpha);
    return look;
}

engine::Object& Meteor(engine::Scene& scene, engine::Object& look, const SpellTemplate& s) {
    float r = s.size * 0.5f;
    auto& rock = Renderer(scene, look, "Rock", Shapes::Sphere(r, 0, s.colour), Glow(glm::vec4(1.f), 0.1f));
    rock.AddComponent<Rotator>().worldRotateAmount = {160, 90, 40};
    // The ember centres lie about 0.73 to 0.76 of `r` from the middle with radii of 0.3 to 0.35 of
    // `r`, so each breaks the rock's surface by roughly 5 to 8% of `r`. Moved much further in,
    // they would vanish inside it.
    auto cracks = MeshBuilder()
                      .Add(Shapes::Sphere(r * 0.35f, 0, glm::vec4(1.f)), {r * 0.7f, r * 0.2f, 0})
                      .Add(Shapes::Sphere(r * 0.3f, 0, glm::vec4(1.f)), {-r * 0.4f, r * 0.5f, r * 0.4f})
                      .Add(Shapes::Sphere(r * 0.3f, 0, glm::vec4(1.f)), {0, -r * 0.6f, -r * 0.45f})
                      .Build();
    // Parented to the rock rather than to `look`, so the embers turn with its surface.
    Renderer(scene, rock, "Embers", cracks, Glow(s.trail, 0.7f));
    Trail(scene, look, s, 80, 0.45f, engine::BlendMode::Alpha);
    auto& smoke = Trail(scene, look, s, 25, 0.9f, engine::BlendMode::Alpha);
    // A second wake over the first: Trail has already given it the spell's colours, so the greys
    // must be assigned afterwards. Its upward gravity and growth to 1.8 make it billow above the
    // fire.
    smoke.startColor = {0.35f, 0.28f, 0.25f, 0.55f};
    smoke.startColorAlt = {0.5f, 0.42f, 0.36f, 0.45f};
    smoke.sizeOverLifetimeEnd = 1.8f;
    smoke.gravity = {0, 1.2f, 0};
    return look;
}

engine::Object& Star(engine::Scene& scene, engine::Object& look, const SpellTemplate& s) {
    float r = s.size * 0.5f;
    MeshBuilder star;
    star.Add(Shapes::Sphere(r * 0.45f, 1, glm::vec4(1.f)));
    // Each turn takes the y axis to one of six directions: up, down, +z, -z, -x and +x. The same
    // turn moves the cone out by 0.7 of `r` and tilts it, so position and tilt always agree.
    const glm::vec3 points[] = {{0, 0, 0}, {180, 0, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, -90}};
    for (const auto& turn : points) {
        glm::quat q(glm::radians(turn));
        star.Add(Shapes::Cone(r * 0.28f, r * 0.9f, 5, glm::vec4(1.f)), q * glm::vec3(0, r * 0.7f, 0), turn);
    }
    auto& body = Renderer(scene, look, "Star", star.Build(), Glow(s.colour, 1.1f));
    body.AddComponent<Rotator>().worldRotateAmount = {200, 420, 0};
    Renderer(scene, look, "Halo", Shapes::Sphere(r * 1.4f, 1, glm::vec4(1.f)),
             Glow({s.trail.r, s.trail.g, s.trail.b, 0.35f}, 1.f, engine::BlendMode::Additive));
    auto& sparks = Trail(scene, look, s, 60, 0.6f, engine::BlendMode::Additive);
    sparks.texture = engine::Pictures::Star();
    sparks.rotationSpeed = 180;
    return look;
}

engine::Object& Thorn(engine::Scene& scene, engine::Object& look, const SpellTemplate& s) {
    float l = s.size;
    glm::vec4 leaf = glm::mix(s.colour, s.trail, 0.5f);
    // The -90 turn about x points the cone's y axis along -z, while the two leaves sit at +z,
    // splayed 30 degrees to either side.
    auto mesh = MeshBuilder()
                    .Add(Shapes::Cone(l * 0.16f, l, 6, s.colour), {0, 0, -l * 0.2f}, {-90, 0, 0})
                    .Add(Shapes::Box({l * 0.3f, l * 0.03f, l * 0.14f}, leaf), {l * 0.12f, 0, l * 0.28f}, {0, 30, 0})
                    .Add(Shapes::Box({l * 0.3f, l * 0.03f, l * 0.14f}, leaf), {-l * 0.12f, 0, l * 0.28f}, {0, -30, 0})
                    .Build();
    Renderer(scene, look, "Thorn", mesh, Glow(glm::vec4(1.f), 0.2f));
    auto& specks = Trail(scene, look, s, 35, 0.5f, engine::BlendMode::Alpha);
    specks.gravity = {0, -2.f, 0};
    specks.startSizeMin = l * 0.15f;
    specks.startSizeMax = l * 0.3f;
    return look;
}

}  // namespace

engine::Object& SpellLooks::Build(engine::Scene& scene, engine::Object* parent, const SpellTemplate& s) {
    auto& root = scene.CreateObject(s.templateName, parent);
    auto& spell = root.AddComponent<SpellAttack>();
    spell.projectileSpeed = s.speed;
    spell.attackPower = s.attackPower;
    // A trigger reports touches without pushing anything, and the kinematic body leaves the motion
    // to SpellAttack::Update, which sets the position itself.
    root.AddComponent<engine::SphereCollider>(s.radius).SetTrigger(true);
    root.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& look = scene.CreateObject("Look", &root);
    switch (s.look) {
        case Look::Fireball: Fireball(scene, look, s); break;
        case Look::Bone: Bone(scene, look, s); break;
        case Look::Meteor: Meteor(scene, look, s); break;
        case Look::Star: Star(scene, look, s); break;
        case Look::Thorn: Thorn(scene, look, s); break;
    }
    // SpellLook::Start reads the `moveDir` that SpellAttack::Start works out, so it has to run
    // after it; the attack is added first and this last.
    root.AddComponent<SpellLook>().look = &look;
    return root;
}

void SpellLooks::Register(engine::Scene& scene, const SpellBook& book) {
    for (const SpellTemplate& s : book.spells)
        scene.Templates().Register(s.templateName, [s](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
            return Build(scene, parent, s);
        });
}

}  // namespace quorrin
