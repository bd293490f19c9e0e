#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace quorrin {

// The help screen, opened from the settings menu: the game's controls for the device the
// player used last (keyboard and mouse, a controller, or touch), and it follows along when the
// player picks up another. Holds game time stopped while open, like every window.
class ControlsUi : public engine::Component {
public:
    enum class Kind { KeyboardAndMouse, Controller, Touch };
    struct Row {
        std::string action;
        std::string control;
    };
    static constexpr std::size_t MaxRows = 10;

    engine::Handle<engine::FadeGroup> uiGroup;
    engine::Handle<engine::Label> heading;
    std::vector<engine::Handle<engine::Label>> actions, controls;

    static Kind KindOf(engine::InputDevice device);
    static const char* Heading(Kind kind);
    static const std::vector<Row>& Rows(Kind kind);
    Kind Showing() const { return showing_; }

    // Bound to its close button.
    void Hide();
    void Start() override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void Show(Kind kind);
    engine::Routine DestroyLater();
    Kind showing_ = Kind::KeyboardAndMouse;
    bool closing_ = false;
    engine::Connection closeListener_;
};

}  // namespace quorrin
