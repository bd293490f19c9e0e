#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace quorrin {

// The player's controls: every action a key or a controller button does, what is bound to each
// (the player's choice kept in the settings file, else the default), and the rules a new
// binding keeps. Keys are kept by their place on the keyboard and shown by their label.
class Controls {
public:
    enum class Action {
        WalkUp, WalkDown, WalkLeft, WalkRight,
        SuperAttack, Dismount, Items, Jobs, Build, Pieces, Quests,
        TurnPieceRight, TurnPieceLeft, Close, Confirm, Fullscreen,
        Count
    };
    static constexpr std::size_t kCount = static_cast<std::size_t>(Action::Count);

    struct Binding {
        std::optional<engine::Key> key;
        bool shift = false;  // the key with Shift held (Shift+R turns a piece back)
        std::optional<engine::PadButton> pad;
        bool operator==(const Binding&) const = default;
    };
    struct ActionInfo {
        Action action;
        const char* name;     // its name in the settings file
        const char* caption;  // what the Controls screen calls it
        Binding defaults;
        bool keyFixed;        // Escape always closes and Enter always confirms
    };
    static constexpr const char* FileName = "settings.json";

    static const std::array<ActionInfo, kCount>& All();
    static const ActionInfo& Info(Action action);
    static const Binding& Of(Action action);
    // The action's key or button went down this frame.
    static bool Down(const engine::Input& input, Action action);
    // "Space", "Shift+R", "Z" on a layout that labels the W place so; "" when nothing is bound.
    static std::string KeyText(Action action);
    static std::string PadText(Action action);
    static std::string PadLabel(engine::PadButton button);

    // Binds the key (or button) to the action, applies it and keeps it in the settings file; the
    // reason in words when it is refused, and nothing changes then.
    static std::optional<std::string> BindKey(Action action, engine::Key key, bool shift);
    static std::optional<std::string> BindPad(Action action, engine::PadButton pad);
    static void ResetToDefaults();

    // What the settings file held that could not be used, one entry each ("controls.jump: no such
    // action"), read at launch; said once on stderr.
    static const std::vector<std::string>& Dropped();
    // Reads the settings file's bindings (once, until Forget) and gives the engine's input the
    // walking keys and buttons, the fullscreen key and the menu buttons.
    static void Apply(engine::Input& input);
    static void Forget();

    // Raised after any binding changes.
    static inline engine::Event<> onChange;

private:
    static std::optional<std::string> Refusal(Action action, const Binding& wanted);
    static void Keep();
};

// Keeps the scene's input on the player's choices from launch on: the bindings, walking by
// toggle or by holding, and how strongly the camera may shake.
class ControlsInUse : public engine::Component {
public:
    void Awake() override;

private:
    void ApplyAll();
    engine::Connection controlsListener_, accessibilityListener_;
};

// Keeps a button's keyboard and controller shortcut on an action's binding, as the player
// rebinds it.
class ShortcutBinding : public engine::Component {
public:
    ShortcutBinding(engine::Button& button, Controls::Action action);
    void Start() override;

private:
    void Follow();
    engine::Handle<engine::Button> button_;
    Controls::Action action_;
    engine::Connection listener_;
};

}  // namespace quorrin
