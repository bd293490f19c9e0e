#pragma once
#include <optional>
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
#include "game/core/controls.h"
#include "game/ui/window_ui.h"

namespace quorrin {

// The Controls screen, opened from the settings menu: every action with its key and its
// controller button. Pressing a key cell (or a button cell) and then a key (or a button)
// rebinds the action; a refused choice says why below. Escape stops choosing, a second Escape
// closes. "Reset to defaults" brings every binding back. Holds game time stopped while open.
class ControlsUi : public WindowUi {
public:
    struct Cell {
        Controls::Action action;
        bool pad;
        engine::Handle<engine::Button> button;
    };

    engine::Handle<engine::Label> note;
    std::vector<Cell> cells;

    // The caption shown for the action's key or button: its binding, or what walks without one.
    static std::string KeyCaption(Controls::Action action);
    static std::string PadCaption(Controls::Action action);
    bool Choosing() const { return choosing_.has_value(); }

    void Choose(std::size_t cell);
    void Reset();
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void Refresh() override;
    // Escape while choosing only stops choosing; the east button then is the choice.
    void Cancel() override;

private:
    void Take(const Cell& cell, engine::Input& input);
    void ShowBindings();
    void Say(const std::string& text);
    std::string DroppedNote() const;
    std::optional<std::size_t> choosing_;
    std::vector<engine::Connection> listeners_;
};

}  // namespace quorrin
