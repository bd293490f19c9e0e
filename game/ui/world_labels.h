#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Places widgets over world points through the main camera and fades them with the player's
// distance. Characters are their scene objects.
class ScreenSpaceHelper {
public:
    // Over `target` + `newOffset`; with `lerp`, half way there each call so it follows smoothly.
    static void SetPos(const engine::Object* target, engine::Widget& group, const glm::vec3& newOffset, bool lerp);
    // Fully visible within 14 units of the player, gone from 24.
    static void SetAlpha(engine::FadeGroup& canvasGroup, const engine::Object* target);
    static float AlphaAtDistance(float distance);

    // Where the player is; by default the scene object named "Player". None: labels stay visible.
    using PlayerLocator = std::function<const engine::Object*()>;
    static void SetPlayerLocator(PlayerLocator locator);
};

// The root of every world label; hidden behind the title, shown when play shows the in-game
// interface.
class WorldUi : public SceneSingleton<WorldUi> {
public:
    engine::Handle<engine::Widget> holder;

    static engine::Widget* Holder() { return Instance().holder.Get(); }
    static void Show();
    static void Hide();

protected:
    void SetUp() override;

private:
    engine::Connection titleListener_, playListener_;
};

// A text that follows a character on screen (a camel's name).
class WorldStringUi : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<engine::Label> text;

    void SetText(const std::string& newText);
    void SetTarget(engine::Object* newTarget) { target = newTarget; }
    void SetWorldOffset(const glm::vec3& newWorldOffset) { worldOffset_ = newWorldOffset; }
    void Hide();

    void Start() override;
    void LateUpdate() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    glm::vec3 worldOffset_{0, 2.4f, 0};
    bool hiding_ = false;
};

class WorldStringCreator : public SceneSingleton<WorldStringCreator> {
public:
    std::string worldStringPrefab = "WorldStringUi";
    // Null when the label template is missing.
    static WorldStringUi* Create(engine::Object& target, const std::string& newName, const glm::vec3& worldOffset);
};

// A picture with a number beside it (a blueprint's cost line).
class IconNumberUi : public engine::Component {
public:
    IconNumberUi(engine::Image& iconImage, engine::Label& iconText) : iconImage(&iconImage), iconText(&iconText) {}
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Label> iconText;
    void Set(const std::string& sprite, std::int32_t number);
};

// An arrow turned towards a place, with the distance to it.
class LocationIndicator : public engine::Component {
public:
    LocationIndicator(engine::Label& distanceText, engine::Widget& rotateArrow)
        : distanceText(&distanceText), rotateArrow(&rotateArrow) {}
    engine::Handle<engine::Label> distanceText;
    engine::Handle<engine::Widget> rotateArrow;
    void SetPosition(const glm::vec3& fromPos, const glm::vec3& targetPos);
    // Three decimals at most, halves to even, a point as the separator: "12.346".
    static std::string FormatDistance(double distance);
};

}  // namespace quorrin
