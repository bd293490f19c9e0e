#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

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

    // Joystick: the on-screen stick when it is deflected, else WASD / arrow keys. Length <= 1.
    void SetStick(glm::vec2 deflection) { stick_ = deflection; }
    glm::vec2 Stick() const { return stick_; }
    glm::vec2 Joystick() const;

    // Called once at the end of every frame.
    void EndFrame();
    void Reset();

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    glm::vec2 pointer_{0, 0};
    glm::vec2 lastPointer_{0, 0};
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerClaimed_ = false;
    std::string typed_;
    glm::vec2 stick_{0, 0};
    float scroll_ = 0;
};

}  // namespace engine
