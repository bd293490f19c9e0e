/*
 * Registers a builder for each pickup template. Register hands the scene closures that run later,
 * when a template is instantiated: Body makes the common part, a mesh, a trigger and a sparkle
 * child, and the closure then adds the component that gives the pickup its behaviour and data. The
 * closures keep raw ResourceData pointers, so the resource types must outlive the templates just
 * as the catalog must.
 */
#include "game/economy/pickup_templates.h"

#include <functional>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/layers.h"
#include "game/economy/pickup.h"
#include "game/economy/pickup_models.h"
#include "game/effects/particle_creator.h"

namespace quorrin {

namespace {

// A faint warm glow, so things worth picking up stand out from the sand.
engine::MaterialPtr PickupMaterial() {
    // One material shared by all these pickups, so a change to it shows on each of them; their
    // colours differ through the shapes in the mesh.
    static auto material = [] {
        auto m = std::make_shared<engine::Material>(glm::vec4(1.f));
        m->emission = {0.10f, 0.08f, 0.04f, 0};
        return m;
    }();
    return material;
}

// A few motes drifting up: the twinkle that says "take me".
void AddSparkle(engine::Object& pickup, glm::vec4 colour) {
    auto& sparkle = pickup.GetScene().CreateObject("Sparkle", &pickup);
    auto& p = ParticleCreator::AddEmitter(sparkle, "pickupSparkle");
    p.startColor = colour;
    // Only the alpha of the second colour is matched; its red, green and blue stay as the emitter
    // set them.
    p.startColorAlt.a = colour.a;
    sparkle.GetTransform().localPosition = {0, 0.35f, 0};
}

engine::Object& Body(engine::Scene& scene, engine::Object* parent, const std::string& name, const engine::MeshPtr& mesh,
                     glm::vec4 sparkle) {
    auto& object = scene.CreateObject(name, parent);
    object.layer = PickupLayer;
    // The component added afterwards must call PopIn from Start, or the pickup stays at zero size.
    object.GetTransform().localScale = glm::vec3(0.f);  // it pops in when it starts
    object.AddComponent<engine::MeshRenderer>(mesh, PickupMaterial());
    auto& trigger = object.AddComponent<engine::SphereCollider>(PickupTemplates::TriggerRadius);
    trigger.SetTrigger(true);
    trigger.SetCenter({0, 0.4f, 0});
    AddSparkle(object, sparkle);
    return object;
}

using Builder = engine::TemplateLibrary::Builder;

const glm::vec4 kGoldSpark{1.f, 0.85f, 0.35f, 0.9f};
const glm::vec4 kWarmSpark{1.f, 0.95f, 0.75f, 0.8f};

Builder ResourceBuilder(const ResourceData* type, engine::MeshPtr mesh) {
    // Captured by value because the builder outlives this call; the mesh is shared by every object
    // it makes.
    return [type, mesh](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
        auto& object = Body(scene, parent, type->resourceName, mesh, kWarmSpark);
        object.AddComponent<Resource>().data = type;
        return object;
    };
}

Builder GoldBuilder(GoldAmount amount, const ResourceData* item, int coins) {
    return [amount, item, coins](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
        // The coin count only sets the look, while the worth comes from amount: Large Gold shows
        // 12 coins and pays 25.
        auto& object = Body(scene, parent, GoldResource::KindOf(amount), PickupModels::Coins(coins), kGoldSpark);
        object.AddComponent<GoldResource>(amount).data = item;
        return object;
    };
}

}  // namespace

void PickupTemplates::Register(engine::Scene& scene, const PickupCatalog& catalog,
                               const std::vector<const ResourceData*>& types) {
    auto& templates = scene.Templates();
    for (const auto* type : types)
        templates.Register(PickupCatalog::TemplateOf(type->resourceName),
                           ResourceBuilder(type, PickupModels::ForIcon(type->sprite)));
    // Carries the crop's name and data, so picking it up gives one of the crop; only the mesh is
    // the cactus.
    templates.Register(PickupCatalog::TemplateOf("Cactus"), ResourceBuilder(catalog.cactusCrop, PickupModels::Cactus()));

    const ResourceData* gold = catalog.goldItem.get();
    templates.Register(PickupCatalog::TemplateOf("Small Gold"), GoldBuilder(GoldAmount::Small, gold, 4));
    templates.Register(PickupCatalog::TemplateOf("Medium Gold"), GoldBuilder(GoldAmount::Medium, gold, 7));
    templates.Register(PickupCatalog::TemplateOf("Large Gold"), GoldBuilder(GoldAmount::Large, gold, 12));

    const ResourceData* potion = catalog.potionItem.get();
    // Has no Pickup/ prefix, so it is instantiated by this constant and not through TemplateOf.
    templates.Register(HealthPotionTemplate, [potion](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        auto& object = Body(s, parent, "Health Potion", PickupModels::Potion(), {1.f, 0.55f, 0.55f, 0.9f});
        object.AddComponent<HealthPotion>().data = potion;
        return object;
    });

    const ResourceData* treasure = catalog.treasureItem.get();
    // This key and the three gold keys above have to match PickupCatalog::GoldKinds, or a pool
    // name that Read accepts would have no template here.
    templates.Register(PickupCatalog::TemplateOf("Gold Pile"), [treasure](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        auto& object = Body(s, parent, "Gold Pile", PickupModels::Treasure(), kGoldSpark);
        auto& pile = object.AddComponent<Gold>();
        pile.data = treasure;
        return object;
    });
}

}  // namespace quorrin
