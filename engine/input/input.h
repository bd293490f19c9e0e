#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Enter, Tab, Backspace, Delete, Home, End,
    Left, Right, Up, Down,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);
// The stable lower-case name a key is kept under ("w", "space", "f11"); KeyFromName reads it back.
std::string KeyName(Key key);
// What the key at this place is labelled on the player's keyboard. Keys are read by their place
// (so walking keys sit under the same fingers on every layout) and shown by their label; the window
// installs the labeller of the player's layout, and without one a key shows its own name.
using KeyLabeller = std::string (*)(Key);
void SetKeyLabeller(KeyLabeller labeller);
std::string KeyLabel(Key key);

// A game controller's buttons, by place (south is the bottom face button: A on one layout,
// cross on another).
enum class PadButton {
    South, East, West, North,
    Back, Guide, Start, LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);

// What the player touched last, so prompts and help can speak of the controls in hand.
enum class InputDevice { Pointer, Keyboard, Gamepad, Touch };

// Per-frame input state. The platform (window or test) feeds events between frames; the
// "this frame" flags hold for one frame and are cleared by EndFrame.
class Input {
public:
    // Keys
    void PressKey(Key key);
    void ReleaseKey(Key key);
    bool KeyDown(Key key) const { return keys_[Index(key)].down; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyUp(Key key) const { return keys_[Index(key)].up; }
    bool CtrlHeld() const { return KeyHeld(Key::LeftCtrl) || KeyHeld(Key::RightCtrl); }
    bool ShiftHeld() const { return KeyHeld(Key::LeftShift) || KeyHeld(Key::RightShift); }

    // The primary pointer: mouse button 0 or the first touch, in window pixels (origin top left).
    void PointerPress(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerRelease(glm::vec2 position);
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    glm::vec2 PointerPosition() const { return pointer_; }
    // Where the last press went down: a quick press and drag moves the pointer on within the
    // same frame, and the press belongs to what was under it when it went down.
    glm::vec2 PointerPressPosition() const { return pressedAt_; }
    glm::vec2 PointerDelta() const { return pointer_ - lastPointer_; }

    // The mouse wheel: notches turned this frame, positive away from the player (scrolling up).
    void Scroll(float notches) { scroll_ += notches; }
    float ScrollDelta() const { return scroll_; }

    // A press taken by an interface widget is not a tap in the world.
    void ClaimPointer() { pointerClaimed_ = true; }
    bool PointerClaimed() const { return pointerClaimed_; }

    // Text typed this frame (UTF-8), for input fields; and the clipboard's text on paste.
    void TypeText(std::string_view utf8) { typed_ += utf8; }
    const std::string& TypedText() const { return typed_; }

    // Joystick: the on-screen stick when it is deflected, else the gamepad's left stick, else
    // the walking keys (W A S D unless rebound, and always the arrow keys) or walking buttons.
    // Length <= 1.
    void SetStick(glm::vec2 deflection) { stick_ = deflection; }
    glm::vec2 Stick() const { return stick_; }
    glm::vec2 Joystick() const;

    // The walking keys and controller buttons, in the order up, down, left, right.
    enum Direction { WalkUp, WalkDown, WalkLeft, WalkRight };
    void SetWalkKeys(const std::array<Key, 4>& keys) { walkKeys_ = keys; }
    const std::array<Key, 4>& WalkKeys() const { return walkKeys_; }
    void SetWalkPads(const std::array<std::optional<PadButton>, 4>& pads) { walkPads_ = pads; }
    // Toggle walking: a walking key starts a walk that way and the next press of it (or of the
    // opposite way) stops it, for players who cannot hold a key down.
    void SetWalkToggle(bool toggle);
    bool WalkToggle() const { return walkToggle_; }

    // The first key or controller button that went down this frame, for choosing a binding.
    std::optional<Key> AnyKeyDown() const;
    std::optional<PadButton> AnyPadDown() const;

    // The key that flips the window between fullscreen and a window (Alt+Enter always does), and a
    // request from the interface to flip it, which the window takes.
    void SetFullscreenKey(Key key) { fullscreenKey_ = key; }
    Key FullscreenKey() const { return fullscreenKey_; }
    void RequestFullscreenToggle() { fullscreenRequested_ = true; }
    bool TakeFullscreenRequest() { return std::exchange(fullscreenRequested_, false); }

    // Gamepad: buttons, and the left stick (x right, y up, dead zone already applied).
    void PressPad(PadButton button);
    void ReleasePad(PadButton button);
    bool PadDown(PadButton button) const { return pads_[Index(button)].down; }
    bool PadHeld(PadButton button) const { return pads_[Index(button)].held; }
    bool PadUp(PadButton button) const { return pads_[Index(button)].up; }
    void SetPadStick(glm::vec2 deflection);
    glm::vec2 PadStick() const { return padStick_; }
    void ReleaseAllPad();

    // The menu intents every screen shares: confirm (Enter, the south button unless rebound) and
    // cancel (Escape, the east button unless rebound). Whoever acts on one claims it, so one
    // press does one thing.
    bool ConfirmDown() const { return KeyDown(Key::Enter) || PadDown(confirmPad_); }
    bool CancelDown() const { return KeyDown(Key::Escape) || PadDown(cancelPad_); }
    void SetIntentPads(PadButton confirm, PadButton cancel) { confirmPad_ = confirm, cancelPad_ = cancel; }
    void ClaimConfirm() { confirmClaimed_ = true; }
    void ClaimCancel() { cancelClaimed_ = true; }
    bool ConfirmClaimed() const { return confirmClaimed_; }
    bool CancelClaimed() const { return cancelClaimed_; }

    InputDevice LastDevice() const { return lastDevice_; }
    void SetLastDevice(InputDevice device) { lastDevice_ = device; }

    // The window has the player's attention: focused and not minimised.
    bool WindowActive() const { return windowActive_; }
    void SetWindowActive(bool active) { windowActive_ = active; }

    // Called once at the end of every frame.
    void EndFrame();
    void Reset();

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(PadButton button) { return static_cast<std::size_t>(button); }

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<KeyState, static_cast<std::size_t>(PadButton::Count)> pads_{};
    void Latch(int direction);
    bool Walking(int direction) const;
    std::array<Key, 4> walkKeys_{Key::W, Key::S, Key::A, Key::D};
    std::array<std::optional<PadButton>, 4> walkPads_{};
    std::array<bool, 4> latched_{};
    bool walkToggle_ = false;
    Key fullscreenKey_ = Key::F11;
    bool fullscreenRequested_ = false;
    PadButton confirmPad_ = PadButton::South, cancelPad_ = PadButton::East;
    glm::vec2 padStick_{0, 0};
    bool confirmClaimed_ = false, cancelClaimed_ = false;
    InputDevice lastDevice_ = InputDevice::Pointer;
    bool windowActive_ = true;
    glm::vec2 pointer_{0, 0};
    glm::vec2 lastPointer_{0, 0};
    glm::vec2 pressedAt_{0, 0};
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerClaimed_ = false;
    std::string typed_;
    glm::vec2 stick_{0, 0};
    float scroll_ = 0;
};

}  // namespace engine
