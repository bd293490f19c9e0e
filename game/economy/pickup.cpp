/*
 * Runs a pickup from its appearance to its collection. Start scales the object up from nothing,
 * Update turns it, and a collector entering the trigger reaches the subclass's PickupObject, which
 * pays out the reward. Each override ends in Collected, which sets the flag that OnTriggerEnter
 * tests and destroys the object; one that skipped it would pay again on the next touch. Gold and
 * potions without data still pay out, just without a card or popup.
 */
#include "game/economy/pickup.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/companion_roster.h"
#include "game/core/event_reporter.h"
#include "game/economy/economy_system.h"
#include "game/economy/physics_tools.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/effects/audio_creator.h"
#include "game/ui/notifications.h"
#include "game/ui/popup_info_ui.h"

namespace quorrin {

namespace {
constexpr const char* kPlayerName = "Player";
constexpr float kFoundVolume = 0.1f;

void Spin(engine::Component& pickup, float degreesPerSecond) {
    // Scaled by game time, so the turn does not depend on the frame rate: 60 degrees a second over
    // a 0.02 second step is 1.2 degrees.
    pickup.GetTransform().Rotate({0, 1, 0}, degreesPerSecond * pickup.GetScene().Time().game.deltaTime);
}
}  // namespace

bool Pickup::IsCollector(const engine::Object& body) {
    // Starts at the body itself and climbs, so a collider on a child object counts for the player
    // or companion above it.
    for (const engine::Object* o = &body; o; o = o->Parent())
        if (o->Name() == kPlayerName || o->GetComponent<CompanionRoster>()) return true;
    return false;
}

void Pickup::OnTriggerEnter(engine::Object& other) {
    if (collected_ || !IsCollector(other)) return;
    PickupObject();
}

void Pickup::PopIn() {
    auto& object = GetObject();
    object.GetTransform().localScale = glm::vec3(0.f);
    engine::Tweens::Scale(object, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}

void Pickup::PlayFoundSound() {
    AudioCreator::CreateTemporarySound(AudioCreator::References().itemFound, kFoundVolume);
}

void Pickup::Collected() {
    // Set before Destroy, so a second touch is turned away even if the object is still around for
    // the rest of the step.
    collected_ = true;
    GetScene().Destroy(GetObject());
}

// ---- resources ----

void Resource::PickupObject() {
    EventReporter::ReportItemFound(data);
    PlayFoundSound();
    if (data) {
        ItemNotificationHolderUi::Create(*data);
        ResourceInventory::Add(ResourceStruct(*data), 1);
    }
    Collected();
}

std::string Resource::Kind() const { return data ? data->resourceName : "Resource"; }

void Resource::Update() {
    if (isRotating) Spin(*this, RotSpeed);
}

// Replaces the Resource version whole, so nothing enters the inventory; the pop-in and spin are
// still inherited.
void Gold::PickupObject() {
    if (data) PopupInfoUi::ShowItemPopup(data->resourceName, data->sprite);
    EconomySystem::AddGold(Worth);
    Collected();
}

// ---- loose gold ----

void GoldResource::PickupObject() {
    // The enumerator's value is the worth in gold: Large pays 25.
    const auto worth = static_cast<std::uint32_t>(amount);
    EconomySystem::AddGold(worth);
    EventReporter::ReportGoldEarned(worth);
    if (data) ItemNotificationHolderUi::Create(*data, worth);
    PlayFoundSound();
    Collected();
}

std::string GoldResource::KindOf(GoldAmount amount) {
    switch (amount) {
        case GoldAmount::Small: return "Small Gold";
        case GoldAmount::Medium: return "Medium Gold";
        case GoldAmount::Large: return "Large Gold";
    }
    return "Gold";
}

void GoldResource::Update() { Spin(*this, RotSpeed); }

// ---- health potion ----

void HealthPotion::Start() {
    PopIn();
    PhysicsTools::RandomThrow(GetObject(), true, true, 1);
}

void HealthPotion::PickupObject() {
    PlayFoundSound();
    onDrink.Raise(percentageAmount);
    if (data) ItemNotificationHolderUi::Create(*data);
    Collected();
}

void HealthPotion::Update() {
    if (isRotating) Spin(*this, RotSpeed);
}

}  // namespace quorrin
