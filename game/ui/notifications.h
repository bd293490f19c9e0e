#pragma once
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class ResourceData;

// One pickup card of the corner stack: pops in, then shrinks out of the stack and fades.
class ItemNotificationUi : public engine::Component {
public:
    engine::Handle<engine::Widget> slot;  // its place in the stack
    engine::Handle<engine::FadeGroup> group;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Label> itemName;

    void Set(const std::string& newSprite, const std::string& newName);
    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine Leave();
};

// The corner stack of pickup cards.
class ItemNotificationHolderUi : public SceneSingleton<ItemNotificationHolderUi> {
public:
    std::string notificationPrefab = "ItemNotificationUi";
    engine::Handle<engine::Object> holder;

    // Gold picked up: "25 Gold".
    static void Create(const ResourceData& resource, std::uint32_t amount);
    // A resource or a potion picked up: its name alone.
    static void Create(const ResourceData& resource);

private:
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
