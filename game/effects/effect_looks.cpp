/*
 * Reads authored effect data into checked looks, then turns each look into a scene template that
 * builds its objects on demand. Load and LoadEmitters both go through ReadEmitter, which refuses
 * unknown fields and emitters that would emit nothing. Register stores Build under the effect's
 * name. Build makes a root with one child object per layer and puts an EffectLifetime on the root.
 * EffectLifetime then watches those children and removes the root when its time is up or their
 * particles have ended.
 */
#include "game/effects/effect_looks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/core/accessibility.h"

namespace quorrin {

namespace {

// The names an author may write. Picture has a branch for each except "disc", which falls through
// to its last else, so a name added here without a branch there would be drawn as a disc.
const std::set<std::string> kPictures{"disc", "ring", "star", "spark", "heart", "puff", "square"};

// Pictures are shared by every effect that uses them.
engine::TexturePtr Picture(const std::string& name) {
    // Filled on first use and kept for the rest of the run, so two emitters with the same picture
    // share one texture.
    static std::map<std::string, engine::TexturePtr> made;
    // operator[] inserts an empty pointer for a new name, and the reference lets the branches
    // below fill that slot in place.
    auto& texture = made[name];
    if (texture) return texture;
    if (name == "ring") texture = engine::Pictures::Ring(64);
    else if (name == "star") texture = engine::Pictures::Star(64, 5);
    else if (name == "spark") texture = engine::Pictures::Spark(64);
    else if (name == "heart") texture = engine::Pictures::Heart(64);
    else if (name == "puff") texture = engine::Pictures::PuffSheet(32, 8);
    else if (name == "square") texture = engine::Pictures::Solid(glm::vec4(1.f), 8);
    else texture = engine::Pictures::SoftDisc(64);
    return texture;
}

// Accepts one number for both ends, or a pair. The upper end is checked against the lower one, so
// lo <= hi holds for the particle system. With a minimum of 0.01, 0.5 gives 0.5 to 0.5, [0.2, 0.6]
// gives 0.2 to 0.6, and [0.6, 0.2] fails at its second element.
void Range(const engine::DataNode& node, float& lo, float& hi, float minimum) {
    if (node.IsArray()) {
        if (node.Size() != 2) node.Fail("must be a number or [lowest, highest]");
        lo = node[0].FloatAtLeast(minimum);
        hi = node[1].FloatAtLeast(lo);
    } else {
        lo = hi = node.FloatAtLeast(minimum);
    }
}

// Makes a misspelt field an error; otherwise the default would quietly apply and the author would
// not learn why the setting had no effect.
void OnlyKnownFields(const engine::DataNode& node, const std::set<std::string>& known) {
    for (const std::string& key : node.Keys())
        if (!known.count(key)) node[key].Fail("is not a field of an effect's look");
}

EmitterLook ReadEmitter(const engine::DataNode& n) {
    // Must list every field read below: one that is read but not listed is refused before its
    // reader is reached.
    OnlyKnownFields(n, {"picture", "color", "colorAlt", "endColor", "burst", "bursts", "rate", "duration", "looping",
                        "lifetime", "speed", "size", "sizeStart", "sizeEnd", "shape", "radius", "angle", "gravity",
                        "offset", "rotation", "drag", "spin", "framesPerSecond", "additive", "worldSpace",
                        "maxParticles"});
    EmitterLook e;
    if (n.Has("picture")) {
        e.picture = n["picture"].String();
        if (!kPictures.count(e.picture)) n["picture"].Fail("must be one of disc, ring, star, spark, heart, puff, square");
    }
    // The only field read with neither a Has check nor a default.
    e.color = n["color"].Colour();
    // Falls back to the authored colour, not to the struct's white, so an emitter with a single
    // colour does not get white as its alternative.
    e.colorAlt = n.Has("colorAlt") ? n["colorAlt"].Colour() : e.color;
    if (n.Has("endColor")) e.endColor = n["endColor"].Colour();
    // Shorthand for one burst at time 0. It adds to "bursts" and does not replace it: a burst of
    // 10 with bursts [[0.5, 20]] gives {0, 10} and {0.5, 20}.
    if (n.Has("burst")) e.bursts.push_back({0.f, n["burst"].IntBetween(1, 500)});
    if (n.Has("bursts"))
        for (const auto& b : n["bursts"].Items()) {
            if (b.Size() != 2) b.Fail("must be [time, count]");
            e.bursts.push_back({b[0].FloatAtLeast(0), b[1].IntBetween(1, 500)});
        }
    e.rate = n.Has("rate") ? n["rate"].FloatAtLeast(0) : 0.f;
    // A rate of 0 counts as no rate, so such an emitter passes only if it has a burst.
    if (e.bursts.empty() && e.rate <= 0) n.Fail("emits nothing: give it a burst, bursts or a rate");
    e.duration = n.Has("duration") ? n["duration"].FloatAtLeast(0.01f) : 1.f;
    e.looping = n.Bool("looping", false);
    if (n.Has("lifetime")) Range(n["lifetime"], e.lifetimeMin, e.lifetimeMax, 0.01f);
    if (n.Has("speed")) Range(n["speed"], e.speedMin, e.speedMax, 0);
    if (n.Has("size")) Range(n["size"], e.sizeMin, e.sizeMax, 0.001f);
    e.sizeStart = n.Has("sizeStart") ? n["sizeStart"].FloatAtLeast(0) : 1.f;
    e.sizeEnd = n.Has("sizeEnd") ? n["sizeEnd"].FloatAtLeast(0) : 1.f;
    if (n.Has("shape")) {
        std::string shape = n["shape"].String();
        if (shape == "point") e.shape = engine::ParticleShape::Point;
        else if (shape == "sphere") e.shape = engine::ParticleShape::Sphere;
        else if (shape == "cone") e.shape = engine::ParticleShape::Cone;
        else n["shape"].Fail("must be point, sphere or cone");
    }
    if (n.Has("radius")) e.radius = n["radius"].FloatAtLeast(0);
    if (n.Has("angle")) e.angle = n["angle"].FloatAtLeast(0);
    if (n.Has("gravity")) e.gravity = n["gravity"].Vec3();
    if (n.Has("offset")) e.offset = n["offset"].Vec3();
    if (n.Has("rotation")) e.rotation = n["rotation"].Vec3();
    if (n.Has("drag")) e.drag = n["drag"].FloatAtLeast(0);
    e.spin = n.Float("spin", 0);
    if (n.Has("framesPerSecond")) e.framesPerSecond = n["framesPerSecond"].FloatAtLeast(0);
    e.additive = n.Bool("additive", false);
    e.worldSpace = n.Bool("worldSpace", true);
    if (n.Has("maxParticles")) e.maxParticles = n["maxParticles"].IntBetween(1, 2000);
    return e;
}

EffectLook ReadEffect(const std::string& name, const engine::DataNode& n) {
    OnlyKnownFields(n, {"layers", "model", "lifetime", "rotation"});
    EffectLook look;
    look.name = name;
    if (n.Has("model")) {
        look.model = n["model"].String();
        if (look.model != "exclamation") n["model"].Fail("must be \"exclamation\"");
    }
    // The minimum keeps an authored lifetime above 0, because 0 is the value that means "wait for
    // the emitters".
    if (n.Has("lifetime")) look.lifetime = n["lifetime"].FloatAtLeast(0.05f);
    if (n.Has("rotation")) look.rotation = n["rotation"].Vec3();
    if (n.Has("layers"))
        for (const auto& layer : n["layers"].Items()) look.layers.push_back(ReadEmitter(layer));
    if (look.layers.empty() && look.model.empty()) n.Fail("shows nothing: give it layers or a model");
    // A model has no particle system, so with a model alone EffectLifetime would find no emitter
    // to wait for and would never remove the effect.
    if (!look.model.empty() && look.lifetime <= 0) n["model"].Fail("needs a lifetime");
    return look;
}

// The warning mark over a creature about to attack: a chunky "!" that pops in and bobs.
// With colour-blind-safe cues it is near-black with a white cap: it reads by brightness against
// the sand and the sun-yellow round badges of the villagers, not by its red.
engine::MeshPtr ExclamationMesh(glm::vec4 body, glm::vec4 cap) {
    return engine::MeshBuilder()
        .Add(engine::Shapes::Box({0.34f, 0.9f, 0.34f}, body), {0, 0.75f, 0})
        .Add(engine::Shapes::Box({0.42f, 0.12f, 0.42f}, cap), {0, 1.22f, 0})
        .Add(engine::Shapes::Sphere(0.2f, 1, body), {0, 0.08f, 0})
        .Build();
}

void AddExclamation(engine::Scene& scene, engine::Object& root) {
    // Both meshes are built on the first call, whichever is needed, and then shared by all marks.
    static engine::MeshPtr warm = ExclamationMesh({0.86f, 0.2f, 0.12f, 1.f}, {1.f, 0.78f, 0.2f, 1.f});
    static engine::MeshPtr safe = ExclamationMesh({0.1f, 0.07f, 0.06f, 1.f}, {1.f, 1.f, 0.96f, 1.f});
    // The setting is read as the mark is built; a mark already on show keeps the mesh it got.
    const engine::MeshPtr& mesh = Accessibility::ColourBlindCues() ? safe : warm;
    auto& mark = scene.CreateObject("Mark", &root);
    mark.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(glm::vec4(1.f)));
    auto& animator = mark.AddComponent<engine::Animator>();
    animator.AddClip({.motion = engine::Motion::Bob, .amount = 1.5f, .speed = 2.5f});
    animator.AddClip({.motion = engine::Motion::Spin, .speed = 0.5f});
}

}  // namespace

// Copies everything but offset and rotation, which belong to the object carrying the system. Build
// sets them on the layer's transform, and other callers have to place their object themselves.
void EmitterLook::ApplyTo(engine::ParticleSystem& s) const {
    s.texture = Picture(picture);
    s.startColor = color;
    s.startColorAlt = colorAlt;
    // Fixed at opaque white, so only the end of the fade is authored. By default that end is white
    // with zero alpha.
    s.colorOverLifetimeStart = glm::vec4(1.f);
    s.colorOverLifetimeEnd = endColor;
    s.bursts = bursts;
    s.rateOverTime = rate;
    s.duration = duration;
    s.looping = looping;
    s.startLifetimeMin = lifetimeMin;
    s.startLifetimeMax = lifetimeMax;
    s.startSpeedMin = speedMin;
    s.startSpeedMax = speedMax;
    s.startSizeMin = sizeMin;
    s.startSizeMax = sizeMax;
    s.sizeOverLifetimeStart = sizeStart;
    s.sizeOverLifetimeEnd = sizeEnd;
    s.shape = shape;
    s.shapeRadius = radius;
    s.coneAngle = angle;
    s.gravity = gravity;
    s.drag = drag;
    s.rotationSpeed = spin;
    s.blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    s.worldSpace = worldSpace;
    // Only "puff" is a sheet of frames. With framesPerSecond at 0 the frames are spread over each
    // particle's life; with 12 they play at that rate instead. For other pictures the system's own
    // frame settings stay untouched.
    if (picture == "puff") {
        s.framesOverLifetime = framesPerSecond <= 0;
        s.framesPerSecond = framesPerSecond;
    }
    s.maxParticles = maxParticles;
}

// A look with a looping layer and a lifetime of 2 ends; the same look with lifetime 0 does not.
// none_of is true for an empty list, but ReadEffect refuses a look that has neither layers nor a
// lifetime.
bool EffectLook::EndsByItself() const {
    if (lifetime > 0) return true;
    return std::none_of(layers.begin(), layers.end(), [](const EmitterLook& e) { return e.looping; });
}

std::vector<EffectLook> EffectLooks::Load(const engine::DataNode& root) {
    std::vector<EffectLook> looks;
    // The key for single emitters shares the root with the effects, so it is skipped here and left
    // to LoadEmitters.
    for (const std::string& name : root.Keys())
        if (name != EmittersField) looks.push_back(ReadEffect(name, root[name]));
    return looks;
}

EffectLooks::Emitters EffectLooks::LoadEmitters(const engine::DataNode& root) {
    Emitters emitters;
    // The section is optional; without it the map is empty.
    if (!root.Has(EmittersField)) return emitters;
    const engine::DataNode node = root[EmittersField];
    for (const std::string& name : node.Keys()) emitters.emplace(name, ReadEmitter(node[name]));
    return emitters;
}

engine::Object& EffectLooks::Build(engine::Scene& scene, engine::Object* parent, const EffectLook& look) {
    auto& root = scene.CreateObject(look.name, parent);
    root.GetTransform().SetLocalEulerAngles(look.rotation);
    for (std::size_t i = 0; i < look.layers.size(); ++i) {
        const EmitterLook& e = look.layers[i];
        // Layers must be direct children of the root, because EffectLifetime looks no deeper for
        // particle systems.
        auto& layer = scene.CreateObject(look.name + "Layer" + std::to_string(i), &root);
        layer.GetTransform().localPosition = e.offset;
        layer.GetTransform().SetLocalEulerAngles(e.rotation);
        e.ApplyTo(layer.AddComponent<engine::ParticleSystem>());
    }
    if (look.model == "exclamation") AddExclamation(scene, root);
    root.AddComponent<EffectLifetime>().lifetime = look.lifetime;
    return root;
}

void EffectLooks::Register(engine::Scene& scene, const std::vector<EffectLook>& looks) {
    for (const EffectLook& look : looks)
        scene.Templates().Register(look.name, [look](engine::Scene& s, engine::Object* parent) -> engine::Object& {
            // The lambda holds its own copy of the look, so the template keeps working after the
            // caller's vector is gone, as happens when Install returns.
            return Build(s, parent, look);
        });
}

// ---- lifetime ----

void EffectLifetime::Update() {
    // While removeWhenDone is off the age stands still, so switching it on later starts the count
    // from where it stopped. gone_ prevents a second Destroy call if Update runs again.
    if (gone_ || !removeWhenDone) return;
    age_ += GetScene().Time().game.deltaTime;
    bool done = false;
    if (lifetime > 0) {
        done = age_ >= lifetime;
    } else {
        bool alive = false, any = false;
        for (engine::Object* child : GetObject().Children())
            if (auto* system = child->GetComponent<engine::ParticleSystem>()) {
                any = true;
                alive = alive || system->IsAlive();
            }
        // Without "any", a root with no emitter children would count as finished at once. With
        // three layers, the root stays until the last of them is no longer alive.
        done = any && !alive;
    }
    if (done) {
        gone_ = true;
        GetScene().Destroy(GetObject());
    }
}

void EffectLifetime::LateUpdate() {
    // Only x is read, so the root is expected to scale evenly. A root shrunk to 0.5 gives each
    // child system a sizeScale of 0.5, written again on every call.
    float scale = GetTransform().localScale.x;
    for (engine::Object* child : GetObject().Children())
        if (auto* system = child->GetComponent<engine::ParticleSystem>()) system->sizeScale = scale;
}

}  // namespace quorrin
