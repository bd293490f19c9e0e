/*
 * Turns key, controller and pointer events into state that a frame can query, and translates keys
 * and buttons to and from their names. Press and release calls keep a lasting held flag and set
 * one-frame down and up flags, which EndFrame clears, so it has to run after the frame's readers.
 * Walking merges bound keys, arrows, pad buttons and latched directions, and Joystick falls back
 * on it when neither stick is deflected. The press calls also record which device was used last.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <glm/geometric.hpp>

namespace engine {

namespace {
struct NamedKey {
    std::string_view name;
    Key key;
};

// Order matters where a key has several names: KeyName returns the first match, so Escape gives
// "escape" and LeftCtrl gives "ctrl", while KeyFromName accepts every spelling.
constexpr NamedKey kNamedKeys[] = {
    {"space", Key::Space},   {"escape", Key::Escape},   {"esc", Key::Escape},      {"enter", Key::Enter},
    {"return", Key::Enter},  {"tab", Key::Tab},         {"backspace", Key::Backspace},
    {"delete", Key::Delete}, {"home", Key::Home},       {"end", Key::End},         {"left", Key::Left},
    {"right", Key::Right},   {"up", Key::Up},           {"down", Key::Down},       {"ctrl", Key::LeftCtrl},
    {"lctrl", Key::LeftCtrl}, {"rctrl", Key::RightCtrl}, {"shift", Key::LeftShift}, {"lshift", Key::LeftShift},
    {"rshift", Key::RightShift}, {"alt", Key::LeftAlt}, {"lalt", Key::LeftAlt},    {"ralt", Key::RightAlt},
};
struct NamedPadButton {
    std::string_view name;
    PadButton button;
};

constexpr NamedPadButton kNamedPadButtons[] = {
    {"south", PadButton::South}, {"east", PadButton::East}, {"west", PadButton::West}, {"north", PadButton::North},
    {"back", PadButton::Back}, {"guide", PadButton::Guide}, {"start", PadButton::Start},
    {"leftstick", PadButton::LeftStick}, {"rightstick", PadButton::RightStick},
    {"leftshoulder", PadButton::LeftShoulder}, {"rightshoulder", PadButton::RightShoulder},
    {"up", PadButton::DpadUp}, {"down", PadButton::DpadDown}, {"left", PadButton::DpadLeft}, {"right", PadButton::DpadRight},
};

std::string Lower(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters, as std::tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}
}  // namespace

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    // The arithmetic needs the letters, digits and function keys each to be consecutive in the Key
    // enum, here and in KeyFromName.
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('a' + (k - static_cast<int>(Key::A))));
    if (key >= Key::Num0 && key <= Key::Num9) return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    if (key >= Key::F1 && key <= Key::F12) return "f" + std::to_string(k - static_cast<int>(Key::F1) + 1);
    for (const auto& named : kNamedKeys)
        if (named.key == key) return std::string(named.name);
    return "";
}

namespace {
std::string OwnLabel(Key key) {
    std::string name = KeyName(key);
    if (name.empty()) return name;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
KeyLabeller labeller = &OwnLabel;
}  // namespace

// Null restores the built-in labels, so labeller is never null and KeyLabel can call it unchecked.
void SetKeyLabeller(KeyLabeller l) { labeller = l ? l : &OwnLabel; }

std::string KeyLabel(Key key) {
    // An empty answer from the installed labeller means it has no label for this key, and the
    // built-in one is used.
    std::string label = labeller(key);
    return label.empty() ? OwnLabel(key) : label;
}

std::string PadButtonName(PadButton button) {
    for (const auto& named : kNamedPadButtons)
        if (named.button == button) return std::string(named.name);
    return "";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    std::string lower = Lower(name);
    for (const auto& named : kNamedPadButtons)
        if (named.name == lower) return named.button;
    return std::nullopt;
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower = Lower(name);
    // A lone "f" is settled here as the letter, which is why the function-key branch asks for at
    // least two characters.
    if (lower.size() == 1) {
        char c = lower[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        for (std::size_t i = 1; i < lower.size(); ++i) {
            // Setting n to -1 fails the range test below, so a name such as "f1x" goes on to the
            // table. "f12" builds 1, then 12, and maps to F1 + 11.
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) { n = -1; break; }
            n = n * 10 + (lower[i] - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    for (const auto& named : kNamedKeys)
        if (named.name == lower) return named.key;
    return std::nullopt;
}

void Input::PressKey(Key key) {
    lastDevice_ = InputDevice::Keyboard;
    auto& k = keys_[Index(key)];
    // Repeated presses of a key already held raise no new down flag and, just as important, do not
    // flip the latch again.
    if (!k.held) {
        k.down = true;
        constexpr Key kArrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};
        for (int d = 0; d < 4; ++d)
            if (key == walkKeys_[d] || key == kArrows[d]) Latch(d);
    }
    k.held = true;
}

void Input::SetWalkToggle(bool toggle) {
    walkToggle_ = toggle;
    // Switching modes drops any latched walk, so none carries over from an earlier use of
    // toggling.
    latched_ = {};
}

// Directions run up 0, down 1, left 2, right 3, so direction ^ 1 is the opposite one. With up
// latched, pressing down only clears up and the walk stops; a second press of down latches it.
// Pressing the latched direction again also stops it.
void Input::Latch(int direction) {
    if (!walkToggle_) return;
    // Up/down and left/right are pairs: the opposite way stops a walk.
    if (latched_[direction ^ 1]) {
        latched_[direction ^ 1] = false;
        return;
    }
    latched_[direction] = !latched_[direction];
}

bool Input::Walking(int direction) const {
    constexpr Key kArrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};
    bool pad = walkPads_[direction] && PadHeld(*walkPads_[direction]);
    // With toggling on, held keys do not count, only their latches; a bound pad button still works
    // by being held.
    if (walkToggle_) return latched_[direction] || pad;
    return KeyHeld(walkKeys_[direction]) || KeyHeld(kArrows[direction]) || pad;
}

std::optional<Key> Input::AnyKeyDown() const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].down) return static_cast<Key>(i);
    return std::nullopt;
}

std::optional<PadButton> Input::AnyPadDown() const {
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].down) return static_cast<PadButton>(i);
    return std::nullopt;
}

void Input::ReleaseKey(Key key) {
    auto& k = keys_[Index(key)];
    // A release without a held key raises no up flag. A press and release within one frame leave
    // both down and up set until EndFrame, so a quick tap is not lost.
    if (k.held) k.up = true;
    k.held = false;
}

void Input::PressPad(PadButton button) {
    lastDevice_ = InputDevice::Gamepad;
    auto& b = pads_[Index(button)];
    if (!b.held) b.down = true;
    b.held = true;
}

void Input::ReleasePad(PadButton button) {
    auto& b = pads_[Index(button)];
    if (b.held) b.up = true;
    b.held = false;
}

void Input::SetPadStick(glm::vec2 deflection) {
    // The squared length is compared, so the threshold is a deflection of 0.001. A stick reporting
    // rest does not take over as the last device, but its position is still stored, which lets it
    // return to centre.
    if (glm::dot(deflection, deflection) > 1e-6f) lastDevice_ = InputDevice::Gamepad;
    padStick_ = deflection;
}

// A controller that went away lets go of everything it held.
void Input::ReleaseAllPad() {
    // Going through ReleasePad gives each held button its up flag and leaves the others untouched.
    for (std::size_t i = 0; i < pads_.size(); ++i) ReleasePad(static_cast<PadButton>(i));
    padStick_ = {0, 0};
}

void Input::PointerPress(glm::vec2 position) {
    lastDevice_ = InputDevice::Pointer;
    // Both positions are set together, so the jump to a new press does not show up as pointer
    // movement.
    pointer_ = lastPointer_ = position;
    if (!pointerHeld_) {
        pointerDown_ = true;
        pressedAt_ = position;
    }
    pointerHeld_ = true;
}

void Input::PointerMove(glm::vec2 position) { pointer_ = position; }

void Input::PointerRelease(glm::vec2 position) {
    pointer_ = position;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

glm::vec2 Input::Joystick() const {
    glm::vec2 v = stick_;
    // Sources are ranked, not summed: the pad stick counts only while stick_ is at rest, and
    // walking only while both are.
    if (glm::dot(v, v) < 1e-6f) v = padStick_;
    if (glm::dot(v, v) < 1e-6f) {
        // Opposite directions held together cancel to 0.
        v.x = (Walking(WalkRight) ? 1.f : 0.f) - (Walking(WalkLeft) ? 1.f : 0.f);
        v.y = (Walking(WalkUp) ? 1.f : 0.f) - (Walking(WalkDown) ? 1.f : 0.f);
    }
    v = glm::clamp(v, glm::vec2(-1.f), glm::vec2(1.f));
    float len = glm::length(v);
    // Keeps diagonals no faster than straight movement: (1, 1) has length 1.414 and becomes about
    // (0.707, 0.707), while shorter deflections pass unchanged.
    return len > 1.f ? v / len : v;
}

void Input::EndFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& b : pads_) b.down = b.up = false;
    confirmClaimed_ = cancelClaimed_ = false;
    pointerDown_ = pointerUp_ = false;
    pointerClaimed_ = false;
    // From here, the difference between the two positions is the movement of the coming frame.
    lastPointer_ = pointer_;
    typed_.clear();
    scroll_ = 0;
}

// Lets go of everything held; the bindings stay as the player chose them.
void Input::Reset() {
    // Whatever is not copied below falls back to its default, latched walks included, so a new
    // binding member needs its own line here to survive a reset.
    Input fresh;
    fresh.walkKeys_ = walkKeys_;
    fresh.walkPads_ = walkPads_;
    fresh.walkToggle_ = walkToggle_;
    fresh.fullscreenKey_ = fullscreenKey_;
    fresh.confirmPad_ = confirmPad_;
    fresh.cancelPad_ = cancelPad_;
    *this = fresh;
}

}  // namespace engine
