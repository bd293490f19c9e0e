#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widget.h"
#include "game/combat/rideable.h"
#include "game/companions/figures.h"
#include "game/core/scene_singleton.h"
#include "game/ui/ui_factory.h"
#include "game/ui/world_labels.h"

namespace quorrin {

// A camel's name is player text: kept as typed but trimmed, at most `MaxLength` characters,
// and shown literally. A name read from a save is made safe the same way.
class CamelName {
public:
    static constexpr std::size_t MaxLength = 20;  // characters (code points)
    // The name as it is kept and shown; empty when there is nothing left to name the camel by.
    static std::string Clean(std::string_view typed);
};

// A rideable camel standing in the world. It is named before its first ride; a later tap from
// close by mounts it.
class Camel : public Rideable {
public:
    static constexpr float MountHeight = 1;
    static constexpr float TapDistance = 4;
    static constexpr float NameHeight = 3;
    static inline const int Moving = engine::Animator::StringToHash("Moving");
    static inline const int IdleIndex = engine::Animator::StringToHash("IdleIndex");

    engine::Handle<engine::Animator> anim;
    glm::vec3 previousPosition{0.f};
    float moveSpeed = 0;
    std::string camelId;
    CamelLook look;
    engine::Handle<WorldStringUi> worldName;
    bool showName = true;

    const std::string& CamelId() const { return camelId; }
    bool Named() const { return static_cast<bool>(worldName); }
    // The name on its label; empty while unnamed.
    std::string ShownName() const;
    bool Ridden() const;

    void Clicked() override;
    void Mount();
    void Show() override;
    void Hide() override;
    glm::vec3 Seat() const override { return CamelFigure::Saddle; }
    float BodyRadius() const override { return CamelFigure::LegReach; }
    // The same figure in its own coat, walking whenever the rider walks.
    bool BuildRiddenFigure(engine::Scene& scene, engine::Object& holder) override;
    void SetName(const std::string& newName);
    // The name the player gives: shown over the camel and kept in the save.
    void GiveName(const std::string& name);
    void DisplayName();
    void ChangeIdle();
    // Its happy grunt, on a name and on a ride.
    void Grunt();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLabel(bool shown);
    float idleTimer_ = 0;
};

// Under a rider the camel's figure walks with the rider's steps instead of its own.
class RiddenGait : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    void Update() override;
};

// The naming screen: a text field, a random-name button and a confirm button that stays off
// until a name is typed. Game time stands still while it is up.
class CamelNameUi : public engine::Component, public UiArgument<Camel> {
public:
    engine::Handle<engine::Widget> uiGroup;
    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<engine::InputField> inputField;
    std::vector<std::string> defaultNames;
    engine::Handle<Camel> targetCamel;
    engine::Handle<engine::Button> confirm;

    void Receive(Camel& camel) override { SetTargetCamel(camel); }
    void SetTargetCamel(Camel& camel) { targetCamel = &camel; }
    void OnNameChanged(const std::string& newString);
    void SetRandomName();
    std::string GenerateDefaultName();
    void ConfirmName();
    void Cancel();

    void Start() override;
    void OnDestroy() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, std::vector<std::string> defaultNames);

private:
    void CloseScreen();
    engine::Routine DestroyLater();
    bool closing_ = false;
    bool holdsTime_ = false;
    std::vector<engine::Connection> listeners_;
};

// The button that gets the player off the camel.
class DismountUi : public SceneSingleton<DismountUi> {
public:
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::Button> button;

    static void SetVisibility(bool visible);
    static bool Visible();
    void Dismount();
    // Behind the title it hides like the rest of the in-game interface (a run that starts in the
    // saddle shows it once play begins).
    void Start() override;

    static DismountUi& Build(engine::Scene& scene);

protected:
    void TearDown() override;

private:
    void Show(bool shown);
    bool visible_ = false;
    bool titleUp_ = false;
    engine::Connection click_, onTitle_, onShow_;
};

}  // namespace quorrin
