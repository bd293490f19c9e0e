#pragma once
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// One pickup card of the corner stack: pops in, then shrinks out of the stack and fades.
class ItemNotificationUi : public engine::Component {
public:
    engine::Handle<engine::Widget> slot;  // its place in the stack
    engine::Handle<engine::FadeGroup> group;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Label> itemName;

    void Set(const std::string& newSprite, const std::string& newName);
    // Makes room for a newer card at once: a quick shrink and fade.
    void LeaveNow();
    bool IsLeaving() const { return leaving_; }
    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine Leave();
    void GiveUpSlot(float duration, float fade);
    bool leaving_ = false;
};

// The corner stack of pickup cards.
class ItemNotificationHolderUi : public SceneSingleton<ItemNotificationHolderUi> {
public:
    // As many cards as the stack has room for; a newer one sends the oldest away early.
    static constexpr int MaxCards = 5;

    std::string notificationPrefab = "ItemNotificationUi";
    engine::Handle<engine::Object> holder;

    // Gold picked up: "25 Gold", loot: "3 Scarab Shells". `resource` is a resource type (its icon
    // and counted name); taken by its shape so the interface needs nothing from the economy.
    template <class Description>
        requires requires(const Description& d) { d.sprite; d.CountText(1); }
    static void Create(const Description& resource, std::uint32_t amount) {
        Card(resource.sprite, resource.CountText(amount));
    }
    // A resource or a potion picked up: its name alone.
    template <class Description>
        requires requires(const Description& d) { d.sprite; d.resourceName; }
    static void Create(const Description& resource) {
        Card(resource.sprite, resource.resourceName);
    }

    static void Card(const std::string& sprite, const std::string& text);
};

// One centred message that fades in, holds and fades out, on game time.
class TemporaryTextUi : public engine::Component {
public:
    engine::Handle<engine::Label> textObject;
    engine::Handle<engine::FadeGroup> fadeGroup;

    void Set(const std::string& text, float duration);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

// The bouncing, wiggling badge on an interface button.
class MiniNotificationUi {
public:
    static void StartBouncing(engine::Widget& rt);
    static void Hide(engine::Widget& target);
};

// A marker over a character in the world that pulses until hidden.
class WorldNotificationUi : public engine::Component {
public:
    explicit WorldNotificationUi(engine::Widget& rect) : rect_(&rect) {}
    void Start() override;
    // Grows back from a Hide and pulses again.
    void Show();
    void Hide();

private:
    engine::Handle<engine::Widget> rect_;
};

}  // namespace quorrin
