#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace quorrin {

class ResourceData;

// Base of everything lying in the world that is collected by walking into it: the player, or a
// companion walking for the player. The object carries the trigger volume.
class Pickup : public engine::Component {
public:
    virtual void PickupObject() {}
    // What the world holds, for automation: a resource's name, "Gold Pile", "Small Gold", ...
    virtual std::string Kind() const = 0;
    bool IsCollected() const { return collected_; }

    // The player's object (named "Player") or a companion, or a volume riding on one of them.
    static bool IsCollector(const engine::Object& body);

    void OnTriggerEnter(engine::Object& other) override;

protected:
    // Scale from nothing to full size with a little overshoot, as every pickup appears.
    void PopIn();
    void PlayFoundSound();
    void Collected();

private:
    // The player and a companion touching it in the same step collect it once.
    bool collected_ = false;
};

// A resource of some type (a cactus flower, a stone, an ankh ...): one of it goes to the inventory.
class Resource : public Pickup {
public:
    static constexpr float RotSpeed = 60;  // degrees a second of game time

    const ResourceData* data = nullptr;
    bool isRotating = true;

    void PickupObject() override;
    std::string Kind() const override;

    void Start() override { PopIn(); }
    void Update() override;
};

// A heap of old coins: a popup says what was found, and it is worth 10 gold whatever it shows.
class Gold : public Resource {
public:
    static constexpr std::uint32_t Worth = 10;

    void PickupObject() override;
    std::string Kind() const override { return "Gold Pile"; }
};

enum class GoldAmount : std::uint16_t { Small = 5, Medium = 10, Large = 25 };

// Loose coins, worth their `GoldAmount`.
class GoldResource : public Pickup {
public:
    static constexpr float RotSpeed = 60;
    const ResourceData* data = nullptr;  // the gold item the pickup card shows

    explicit GoldResource(GoldAmount amount = GoldAmount::Small) : amount(amount) {}
    GoldAmount Amount() const { return amount; }

    void PickupObject() override;
    std::string Kind() const override { return KindOf(amount); }
    static std::string KindOf(GoldAmount amount);

    void Start() override { PopIn(); }
    void Update() override;

private:
    GoldAmount amount;
};

// A red tonic dropped by fallen creatures: thrown out with a hop, and drunk on the spot.
class HealthPotion : public Pickup {
public:
    static constexpr float RotSpeed = 60;
    const ResourceData* data = nullptr;  // the potion item the pickup card shows
    float percentageAmount = 10;         // of the player's full health
    bool isRotating = true;

    // Whoever keeps the player's health restores `percentageAmount` percent of the full health
    // (and keeps it within its limit); the potion only says how much.
    static inline engine::Event<float> onDrink;

    void PickupObject() override;
    std::string Kind() const override { return "Health Potion"; }

    void Start() override;
    void Update() override;
};

}  // namespace quorrin
