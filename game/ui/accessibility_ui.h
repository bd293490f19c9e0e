#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/ui/window_ui.h"

namespace quorrin {

// The accessibility window, opened from the settings menu: each row's button steps through its
// choices (camera shake, screen flashes, colour-blind-safe cues, walking keys, fight speed),
// applies the choice at once and keeps it in the settings file. Holds game time stopped.
class AccessibilityUi : public WindowUi {
public:
    struct Row {
        const char* name;
        const char* caption;
        std::vector<const char*> choices;
        int (*chosen)();
        void (*choose)(int);
    };
    static const std::vector<Row>& Rows();

    std::vector<engine::Handle<engine::Button>> buttons;

    void Next(std::size_t row);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void Refresh() override { ShowChoices(); }

private:
    void ShowChoices();
    std::vector<engine::Connection> listeners_;
};

}  // namespace quorrin
