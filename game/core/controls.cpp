/*
 * Maps the game's actions to keys and pad buttons: a fixed table gives the defaults, the settings
 * file overrides them, and the result is kept in one shared state. Read fills that state on first
 * use, parsing the entries for each action and then resolving clashes, and logs what was left out.
 * BindKey and BindPad ask Refusal first, then change the state and call Keep, which writes the
 * file and raises onChange. ControlsInUse answers by passing the bindings to the engine's input,
 * and ShortcutBinding by copying one onto its button.
 */
#include "game/core/controls.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "engine/core/scene.h"
#include "engine/core/settings_file.h"
#include "engine/render/virtual_camera.h"
#include "game/core/accessibility.h"
#include "game/core/time_manager.h"

namespace quorrin {

namespace {
using engine::Key;
using engine::PadButton;
using Action = Controls::Action;
using Binding = Controls::Binding;

constexpr const char* kPrefix = "controls.";

// The rows must follow the order of the Action values, because Index uses the value as the
// position, and the four walking directions must stay first for Apply. The short name is part of
// the entry in the settings file, so renaming it cuts off bindings already saved. The last flag
// marks a key that cannot change.
const std::array<Controls::ActionInfo, Controls::kCount> kActions = {{
    {Action::WalkUp, "walkUp", "Walk up", {Key::W, false, {}}, false},
    {Action::WalkDown, "walkDown", "Walk down", {Key::S, false, {}}, false},
    {Action::WalkLeft, "walkLeft", "Walk left", {Key::A, false, {}}, false},
    {Action::WalkRight, "walkRight", "Walk right", {Key::D, false, {}}, false},
    {Action::SuperAttack, "superAttack", "Super attack", {Key::Space, false, PadButton::RightShoulder}, false},
    {Action::Dismount, "dismount", "Dismount", {Key::E, false, PadButton::West}, false},
    {Action::Items, "items", "Items", {Key::I, false, {}}, false},
    {Action::Jobs, "jobs", "Jobs", {Key::J, false, {}}, false},
    {Action::Build, "build", "Build", {Key::B, false, {}}, false},
    {Action::Pieces, "pieces", "Tangram pieces", {Key::P, false, {}}, false},
    {Action::Quests, "quests", "Quests", {Key::Q, false, {}}, false},
    {Action::TurnPieceRight, "turnPieceRight", "Turn a piece", {Key::R, false, PadButton::RightShoulder}, false},
    {Action::TurnPieceLeft, "turnPieceLeft", "Turn it back", {Key::R, true, PadButton::LeftShoulder}, false},
    {Action::Close, "close", "Close", {Key::Escape, false, PadButton::East}, true},
    {Action::Confirm, "confirm", "Confirm", {Key::Enter, false, PadButton::South}, true},
    {Action::Fullscreen, "fullscreen", "Fullscreen", {Key::F11, false, {}}, false},
}};

// The tangram board's turns and the super attack never meet (the board stops the fight), so they
// may share a shoulder button.
bool MayShare(Action a, Action b) {
    // The test works in both directions, so callers may pass the two actions in either order. Two
    // turning actions, or two fighting ones, still may not share.
    auto turning = [](Action x) { return x == Action::TurnPieceRight || x == Action::TurnPieceLeft; };
    auto fighting = [](Action x) { return x == Action::SuperAttack || x == Action::Dismount; };
    return (turning(a) && fighting(b)) || (fighting(a) && turning(b));
}

// Keys the game needs for itself: closing, confirming, moving between buttons, typing a name,
// the arrows that always walk, and the modifiers.
bool Reserved(Key key) {
    // Only keys from the file or newly wanted ones are tested, never the defaults, which is how
    // Close and Confirm come to have Escape and Enter.
    switch (key) {
        case Key::Escape: case Key::Enter: case Key::Tab: case Key::Backspace: case Key::Delete:
        case Key::Home: case Key::End: case Key::Left: case Key::Right: case Key::Up: case Key::Down:
        case Key::LeftCtrl: case Key::RightCtrl: case Key::LeftShift: case Key::RightShift:
        case Key::LeftAlt: case Key::RightAlt:
            return true;
        default: return false;
    }
}

// Start opens the settings menu and the guide button is the system's.
bool Reserved(PadButton pad) { return pad == PadButton::Start || pad == PadButton::Guide; }

// A fresh State has read set to false, so assigning one is enough to make the next use load the
// file again.
struct State {
    bool read = false;
    std::array<Binding, Controls::kCount> bound{};
    std::vector<std::string> dropped;
};
State& Current() {
    static State state;
    return state;
}

std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

// This is the wording shown to the player; StoredKey below gives the form written to the file.
// Both are empty for an action without a key.
std::string KeyWords(const Binding& b) {
    if (!b.key) return "";
    return (b.shift ? "Shift+" : "") + engine::KeyLabel(*b.key);
}

std::string StoredKey(const Binding& b) { return b.key ? (b.shift ? "shift+" : "") + engine::KeyName(*b.key) : ""; }

// The binding comes in by value, so its pad button is carried over and the caller's own copy stays
// as it was on failure. The prefix "shift+" is six characters long and is cut off before the key's
// name is looked up.
std::optional<Binding> ParseKey(std::string text, Binding b) {
    b.shift = text.rfind("shift+", 0) == 0;
    if (b.shift) text = text.substr(6);
    auto key = engine::KeyFromName(text);
    if (!key) return std::nullopt;
    b.key = key;
    return b;
}

void Drop(State& state, const std::string& entry, const std::string& why) { state.dropped.push_back(entry + ": " + why); }

// Reads one action's two entries over its defaults; an entry that cannot be used is dropped.
void ReadAction(State& state, const engine::SettingsFile& file, const std::set<std::string>& present,
                const Controls::ActionInfo& info) {
    Binding& b = state.bound[Index(info.action)];
    // Starting from the defaults means that an entry refused below leaves the default in place.
    b = info.defaults;
    std::string keyEntry = std::string(kPrefix) + info.name + ".key", padEntry = std::string(kPrefix) + info.name + ".pad";
    std::string keyText = file.Text(keyEntry, ""), padText = file.Text(padEntry, "");
    // A missing entry and an empty one both read as "", so presence is looked up separately: the
    // missing one keeps its default silently, the empty one is reported.
    bool hasKey = present.count(keyEntry) != 0, hasPad = present.count(padEntry) != 0;
    if (hasKey && !info.keyFixed) {
        auto parsed = ParseKey(keyText, b);
        if (!parsed || Reserved(*parsed->key)) Drop(state, keyEntry, keyText.empty() ? "not a key" : "\"" + keyText.substr(0, 24) + "\" is no key it may have");
        else b = *parsed;
    } else if (hasKey) {
        Drop(state, keyEntry, "this key cannot change");
    }
    if (hasPad) {
        // "none" is a choice and not an error: it leaves the action without a pad button, and Keep
        // writes the same word.
        if (padText == "none") b.pad.reset();
        else if (auto pad = engine::PadButtonFromName(padText); pad && !Reserved(*pad)) b.pad = pad;
        else Drop(state, padEntry, padText.empty() ? "not a button" : "\"" + padText.substr(0, 24) + "\" is no button it may have");
    }
}

// A key or button bound twice keeps its first action; the later one goes back to its default
// (or to nothing, when the default is taken too).
void Untangle(State& state) {
    // Each action is compared with those before it in the table, so the earlier row wins. If Jobs
    // was given I, which Items has, it goes back to J. If Items was given J, then Jobs clashes on
    // its own default and ends up with no key.
    for (std::size_t i = 0; i < Controls::kCount; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            Binding& later = state.bound[i];
            const Binding& first = state.bound[j];
            if (later.key && first.key && *later.key == *first.key && later.shift == first.shift) {
                Drop(state, std::string(kPrefix) + kActions[i].name + ".key", std::string("already used by ") + kActions[j].caption);
                later.key = kActions[i].defaults.key == first.key && kActions[i].defaults.shift == first.shift
                                ? std::nullopt : kActions[i].defaults.key;
                later.shift = kActions[i].defaults.shift;
            }
            // Super attack and Turn a piece both have the right shoulder by default, so without
            // the MayShare test even the untouched defaults would count as a clash.
            if (later.pad && first.pad && *later.pad == *first.pad && !MayShare(kActions[i].action, kActions[j].action)) {
                Drop(state, std::string(kPrefix) + kActions[i].name + ".pad", std::string("already used by ") + kActions[j].caption);
                later.pad.reset();
            }
        }
    }
}

void ReadAll(State& state) {
    auto file = engine::SettingsFile::InDataFolder(Controls::FileName);
    state.dropped.clear();
    const auto keys = file.Keys();
    const std::set<std::string> present(keys.begin(), keys.end());
    for (const auto& key : keys) {
        // Other settings live in the same file, so entries without the prefix are passed over
        // without a report.
        if (key.rfind(kPrefix, 0) != 0) continue;
        std::string rest = key.substr(std::char_traits<char>::length(kPrefix));
        // The last dot divides the rest: "controls.walkUp.key" gives the name "walkUp" and the
        // part "key". Without a dot the part is empty, and a known action is then reported as
        // neither a key nor a button.
        auto dot = rest.rfind('.');
        std::string name = rest.substr(0, dot), part = dot == std::string::npos ? "" : rest.substr(dot + 1);
        bool known = std::any_of(kActions.begin(), kActions.end(), [&](const auto& a) { return name == a.name; });
        if (!known) Drop(state, key.substr(0, 48), "no such action");
        else if (part != "key" && part != "pad") Drop(state, key.substr(0, 48), "neither a key nor a button");
    }
    // All actions are read before clashes are sorted out, since a clash can only be judged on the
    // values that both sides ended up with.
    for (const auto& info : kActions) ReadAction(state, file, present, info);
    Untangle(state);
    if (!state.dropped.empty()) {
        std::string line = "settings: left out " + std::to_string(state.dropped.size()) + " control setting(s): ";
        // The line names at most four entries: with six left out it gives the number 6, lists four
        // and ends in "...".
        for (std::size_t i = 0; i < state.dropped.size() && i < 4; ++i) line += (i ? "; " : "") + state.dropped[i];
        if (state.dropped.size() > 4) line += "; ...";
        std::cerr << "quorrin: " << line << '\n';
    }
    state.read = true;
}

// The reference leads to the shared state itself, so a change made through it is seen by every
// later lookup.
State& Read() {
    State& state = Current();
    if (!state.read) ReadAll(state);
    return state;
}
}  // namespace

const std::array<Controls::ActionInfo, Controls::kCount>& Controls::All() { return kActions; }
const Controls::ActionInfo& Controls::Info(Action action) { return kActions[Index(action)]; }
const Binding& Controls::Of(Action action) { return Read().bound[Index(action)]; }
const std::vector<std::string>& Controls::Dropped() { return Read().dropped; }

bool Controls::Down(const engine::Input& input, Action action) {
    const Binding& b = Of(action);
    // The pad button is tried first and takes no notice of Shift.
    if (b.pad && input.PadDown(*b.pad)) return true;
    if (!b.key || !input.KeyDown(*b.key)) return false;
    if (b.shift) return input.ShiftHeld();
    // A plain key gives way to its Shift binding while Shift is held.
    bool shiftTaken = std::any_of(kActions.begin(), kActions.end(), [&](const ActionInfo& other) {
        const Binding& o = Of(other.action);
        return o.shift && o.key == b.key;
    });
    return !(shiftTaken && input.ShiftHeld());
}

std::string Controls::KeyText(Action action) { return KeyWords(Of(action)); }

std::string Controls::PadLabel(PadButton pad) {
    switch (pad) {
        case PadButton::South: return "South (A)";
        case PadButton::East: return "East (B)";
        case PadButton::West: return "West (X)";
        case PadButton::North: return "North (Y)";
        case PadButton::Back: return "Back";
        case PadButton::Guide: return "Guide";
        case PadButton::Start: return "Start";
        case PadButton::LeftStick: return "Left stick press";
        case PadButton::RightStick: return "Right stick press";
        case PadButton::LeftShoulder: return "Left shoulder";
        case PadButton::RightShoulder: return "Right shoulder";
        case PadButton::DpadUp: return "Pad up";
        case PadButton::DpadDown: return "Pad down";
        case PadButton::DpadLeft: return "Pad left";
        case PadButton::DpadRight: return "Pad right";
        default: return "";
    }
}

std::string Controls::PadText(Action action) {
    const Binding& b = Of(action);
    return b.pad ? PadLabel(*b.pad) : "";
}

// Gives the sentence to show the player, or nothing when the binding is allowed. It changes no
// state itself.
std::optional<std::string> Controls::Refusal(Action action, const Binding& wanted) {
    const ActionInfo& info = Info(action);
    // The key is only judged when it differs from the present one. BindPad passes the present key
    // along, so Close and Confirm, whose keys are fixed, can still get another button.
    if (wanted.key != Of(action).key || wanted.shift != Of(action).shift) {
        if (info.keyFixed) return std::string(info.caption) + " keeps " + KeyWords(info.defaults);
        if (wanted.key && Reserved(*wanted.key))
            return KeyWords(wanted) + " is the game's own (" + (*wanted.key == Key::Escape ? "it closes windows" : "it stays as it is") + ")";
    }
    if (wanted.pad && Reserved(*wanted.pad)) return PadLabel(*wanted.pad) + " is the game's own (it opens the settings)";
    for (const ActionInfo& other : kActions) {
        if (other.action == action) continue;
        const Binding& o = Of(other.action);
        // Shift is part of the comparison, so R and Shift+R count as two different keys.
        if (wanted.key && o.key == wanted.key && o.shift == wanted.shift && wanted.key != Of(action).key)
            return KeyWords(wanted) + " is already " + other.caption;
        if (wanted.pad && o.pad == wanted.pad && wanted.pad != Of(action).pad && !MayShare(action, other.action))
            return PadLabel(*wanted.pad) + " is already " + other.caption;
    }
    return std::nullopt;
}

// An empty result means success; a text is the reason for refusing. The change is tried on a copy,
// so a refusal leaves both the state and the file untouched.
std::optional<std::string> Controls::BindKey(Action action, Key key, bool shift) {
    Binding wanted = Of(action);
    wanted.key = key;
    wanted.shift = shift;
    if (auto why = Refusal(action, wanted)) return why;
    Read().bound[Index(action)] = wanted;
    Keep();
    return std::nullopt;
}

std::optional<std::string> Controls::BindPad(Action action, PadButton pad) {
    Binding wanted = Of(action);
    wanted.pad = pad;
    if (auto why = Refusal(action, wanted)) return why;
    Read().bound[Index(action)] = wanted;
    Keep();
    return std::nullopt;
}

// With every binding back at its default, Keep finds no difference to write and only removes the
// old entries.
void Controls::ResetToDefaults() {
    State& state = Read();
    for (const auto& info : kActions) state.bound[Index(info.action)] = info.defaults;
    state.dropped.clear();
    Keep();
}

// Writes every binding that differs from its default and forgets the rest, keeping every other
// setting of the file as it is.
void Controls::Keep() {
    State& state = Read();
    engine::SettingsFile::Change(FileName, "the controls", [&](engine::SettingsFile& file) {
        // Every entry with the prefix goes first, including any that were left out while reading.
        // A binding put back to its default therefore leaves nothing behind, and a player who
        // never changed it follows the table's default.
        for (const auto& key : file.Keys())
            if (key.rfind(kPrefix, 0) == 0) file.Remove(key);
        for (const auto& info : kActions) {
            const Binding& b = state.bound[Index(info.action)];
            std::string base = std::string(kPrefix) + info.name;
            if (b.key != info.defaults.key || b.shift != info.defaults.shift) file.SetText(base + ".key", b.key ? StoredKey(b) : "none");
            if (b.pad != info.defaults.pad) file.SetText(base + ".pad", b.pad ? engine::PadButtonName(*b.pad) : "none");
        }
    });
    // The state and the file are both up to date by now, so a listener may read either.
    onChange.Raise();
}

void Controls::Apply(engine::Input& input) {
    std::array<Key, 4> walk{};
    std::array<std::optional<PadButton>, 4> pads{};
    // The numbers 0 to 3 are cast to the walking actions and also index the table, giving the
    // order up, down, left, right.
    for (int d = 0; d < 4; ++d) {
        const Binding& b = Of(static_cast<Action>(d));
        // The walk keys are plain keys that cannot be empty, so a direction without one falls back
        // to its default. The pad buttons are optional and may stay empty.
        walk[d] = b.key.value_or(kActions[d].defaults.key.value());
        pads[d] = b.pad;
    }
    input.SetWalkKeys(walk);
    input.SetWalkPads(pads);
    input.SetFullscreenKey(Of(Action::Fullscreen).key.value_or(Key::F11));
    // Confirming and closing must be possible from the pad at all times, so an action without a
    // button passes its default here.
    input.SetIntentPads(Of(Action::Confirm).pad.value_or(PadButton::South), Of(Action::Close).pad.value_or(PadButton::East));
}

// No event is raised, so nothing is applied again until someone asks for it.
void Controls::Forget() { Current() = State{}; }

void ControlsInUse::Awake() {
    // A new world reads the player's settings afresh.
    Controls::Forget();
    Accessibility::Forget();
    // Forgetting raises no event, so the settings are applied once by hand. This also makes both
    // caches read the file before the listeners are connected.
    ApplyAll();
    controlsListener_ = Controls::onChange.Connect([this] { ApplyAll(); });
    accessibilityListener_ = Accessibility::onChange.Connect([this] { ApplyAll(); });
}

// Both events lead here and neither says what changed, so everything is applied again each time.
void ControlsInUse::ApplyAll() {
    auto& input = GetScene().GetInput();
    Controls::Apply(input);
    // The toggle is only set when it really differs, so changing some other setting does not touch
    // it.
    if (input.WalkToggle() != Accessibility::ToggleWalk()) input.SetWalkToggle(Accessibility::ToggleWalk());
    engine::CameraImpulses::Of(GetScene()).gain = Accessibility::ShakeScale();
    TimeManager::FollowPace();
}

// The action is only remembered here; the button gets its shortcut in Start and follows every
// change from then on.
ShortcutBinding::ShortcutBinding(engine::Button& button, Controls::Action action) : button_(&button), action_(action) {}

void ShortcutBinding::Start() {
    Follow();
    listener_ = Controls::onChange.Connect([this] { Follow(); });
}

void ShortcutBinding::Follow() {
    // The button may be gone by the time the controls change.
    if (!button_) return;
    const Controls::Binding& b = Controls::Of(action_);
    // An unbound key or button is copied as empty, so the button loses that shortcut and does not
    // keep an outdated one.
    button_->shortcutKey = b.key;
    button_->shortcutPad = b.pad;
}

}  // namespace quorrin
