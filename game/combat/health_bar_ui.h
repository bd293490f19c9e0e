#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "game/combat/game_character.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// A fighter's health as a small bar floating over its head: the front fill jumps to the new
// value, the back fill catches up over a second, an optional number, and for the player a fill
// that flashes faster the lower health falls.
class HealthBarUi : public engine::Component {
public:
    static constexpr float kWidth = 96, kHeight = 16;

    engine::Handle<engine::Slider> healthSlider;
    engine::Handle<engine::Slider> backSlider;
    engine::Handle<GameCharacter> target;
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<engine::Label> value;
    glm::vec4 frontColor{0.36f, 0.78f, 0.27f, 1};
    glm::vec4 flashColor{0.96f, 0.2f, 0.14f, 1};
    bool shouldFlash = false;
    // The front fill whose colour flashes.
    engine::Handle<engine::Slider> healthFront;
    float health = 0, maxHealth = 0;
    float flashThreshold = 0.35f;
    glm::vec3 offset_{0.f};

    engine::Widget* Group() const { return group.Get(); }

    void SetHealth(float newHealth, float newMaxHealth);
    void SetTarget(GameCharacter* newTarget) { target = newTarget; }
    void SetOffset(const glm::vec3& newOffset) { offset_ = newOffset; }
    void ShowText();
    void EnableFlashing() { shouldFlash = true; }
    // Fades out and goes; owners make a new bar on the next change.
    void Hide();
    bool Hidden() const { return hidden_; }

    void LateUpdate() override;

    // The bar's template: registered in the scene's library as "HealthBarUi".
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void Flash();
    bool hidden_ = false;
    bool placed_ = false;
};

// A damage number that pops up where a hit landed, jumps, rises and fades; a critical one is
// twice the size and red.
class DamageNumberUi : public engine::Component {
public:
    static constexpr float kFontSize = 34;
    static constexpr float kLifetime = 2;

    engine::Handle<engine::Label> damageText;
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<GameCharacter> target;
    glm::vec3 offset{0.f};

    void Init(GameCharacter* newTarget, const glm::vec3& newOffset, float damageValue, bool isCrit);
    void SetPosition(const glm::vec3& newOffset);
    void SetTarget(GameCharacter* newTarget) { target = newTarget; }

    // The number's template: registered in the scene's library as "DamageNumberUi".
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

class HealthbarCreator : public SceneSingleton<HealthbarCreator> {
public:
    std::string healthPrefab = "HealthBarUi";

    static HealthBarUi& Create(GameCharacter& target, const glm::vec3& offset, float currentHealth, float maxHealth,
                               float scale);
};

class DamageNumberCreator : public SceneSingleton<DamageNumberCreator> {
public:
    std::string damagePrefab = "DamageNumberUi";

    static DamageNumberUi& Create(GameCharacter& target, const glm::vec3& offset, float value, bool isCrit);
};

// Registers both templates and puts both creators on `services`.
void AddHealthDisplays(engine::Scene& scene, engine::Object& services);

}  // namespace quorrin
