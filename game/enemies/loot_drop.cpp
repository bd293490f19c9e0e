/*
 * Builds a loot object in the world, plays its short flight to the player and pays it out on
 * arrival. DropOneOf picks an entry and Create makes the object; Start then launches the Fly
 * routine, which ends by calling Collect and destroying the object. The payment waits for the end
 * of the flight, so a drop removed earlier gives nothing.
 */
#include "game/enemies/loot_drop.h"

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/combat/player_controller.h"
#include "game/economy/economy_system.h"
#include "game/economy/lootable.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/effects/audio_creator.h"
#include "game/ui/notifications.h"

namespace quorrin {

namespace {

namespace Shapes = engine::Shapes;

// Each coin is two discs on one spot: a wide rim and a narrower gold face. The gold is 0.065 thick
// against 0.06, so it stands 0.0025 proud on both sides and the two surfaces don't flicker through
// each other.
engine::MeshPtr CoinHeap() {
    const glm::vec4 gold{0.99f, 0.76f, 0.25f, 1}, rim{0.86f, 0.58f, 0.16f, 1};
    engine::MeshBuilder b;
    const glm::vec3 spots[] = {{0, 0, 0}, {0.18f, 0.02f, 0.08f}, {-0.15f, 0.03f, 0.1f}, {0.03f, 0.12f, -0.02f}, {0.05f, 0.22f, 0.04f}};
    for (const auto& s : spots) {
        b.Add(Shapes::Cylinder(0.16f, 0.06f, 10, rim), s, {8, 0, -6});
        b.Add(Shapes::Cylinder(0.12f, 0.065f, 10, gold), s, {8, 0, -6});
    }
    return b.Build();
}

engine::MeshPtr Bundle() {
    const glm::vec4 cloth{0.78f, 0.5f, 0.32f, 1}, tie{0.55f, 0.3f, 0.16f, 1};
    return engine::MeshBuilder()
        .Add(Shapes::Sphere(0.22f, 1, cloth), {0, 0.05f, 0}, {}, {1, 0.85f, 1})
        .Add(Shapes::Cone(0.12f, 0.18f, 6, cloth), {0, 0.28f, 0})
        .Add(Shapes::Cylinder(0.08f, 0.05f, 6, tie), {0, 0.22f, 0})
        .Build();
}

}  // namespace

LootDrop& LootDrop::Create(engine::Scene& scene, const LootEntry& loot, const glm::vec3& at) {
    auto& object = scene.CreateObject(loot.gold ? "GoldLoot" : "Loot");
    object.GetTransform().localPosition = at + glm::vec3(0, 0.3f, 0);
    // The figure is a child so that its pop and spin stay apart from the parent's hop, flight and
    // shrinking. Fly looks it up by the name "Look", so the two must agree.
    auto& look = scene.CreateObject("Look", &object);
    auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    material->emission = glm::vec4(0.18f, 0.12f, 0.02f, 0);
    look.AddComponent<engine::MeshRenderer>(loot.gold ? CoinHeap() : Bundle(), material);
    auto& drop = object.AddComponent<LootDrop>();
    drop.loot = loot;
    return drop;
}

void LootDrop::DropOneOf(engine::Scene& scene, const std::vector<LootEntry>& loot, float dropChance, const glm::vec3& at) {
    // Choose may return nothing, and then no object is made. Otherwise the value is an index into
    // the same list.
    if (const auto pick = Lootable::Choose(scene.GetRandom(), dropChance, loot.size())) Create(scene, loot[*pick], at);
}

void LootDrop::Start() { StartRoutine(Fly()); }

engine::Routine LootDrop::Fly() {
    engine::Object& self = GetObject();
    if (engine::Object* look = self.FindChild("Look")) {
        look->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*look, 1.f, 0.3f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Turn(*look, {0, 1, 0}, 360, 1.f).SetLoops(-1, engine::LoopType::Restart);
    }
    engine::Tweens::LocalMoveY(self, GetTransform().localPosition.y + 0.9f, 0.35f).SetEase(engine::Ease::OutQuad);
    // The hop takes 0.35 seconds and the hover 0.7, so the heap has come to rest before the
    // flight's starting point is read.
    co_await engine::WaitForSeconds(kHover);
    const glm::vec3 start = GetTransform().Position();
    for (float t = 0; t < kFlight;) {
        co_await engine::NextFrame();
        t += GetScene().Time().game.deltaTime;
        const float k = std::min(1.f, t / kFlight);
        // The goal is read anew each frame, so the heap homes in on a player who keeps walking.
        const glm::vec3 goal = PlayerController::Position() + glm::vec3(0, 0.4f, 0);
        // Squaring k makes a slow start and a fast finish: halfway through the time, k is 0.5 and
        // the heap has covered a quarter of the way at scale 0.7. The cap at 1 lands it exactly on
        // the goal, at scale 0.4.
        GetTransform().SetPosition(start + (goal - start) * (k * k));
        GetTransform().localScale = glm::vec3(1.f - 0.6f * k);
    }
    Collect();
    GetScene().Destroy(self);
}

void LootDrop::Collect() {
    // Gold takes precedence: an entry that holds both gold and a resource pays the gold alone.
    if (loot.gold > 0) {
        EconomySystem::AddGold(loot.gold);
    } else {
        ResourceInventory::Add(ResourceStruct(loot.resource), loot.amount);
        if (const ResourceData* data = ResourceLookup::GetResourceData(loot.resource))
            ItemNotificationHolderUi::Create(*data, static_cast<std::uint32_t>(loot.amount));
    }
    AudioCreator::CreateTemporarySound(loot.gold > 0 ? AudioCreator::References().coin : AudioCreator::References().pickup, 0.5f);
}

}  // namespace quorrin
