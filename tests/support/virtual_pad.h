#pragma once
#include <SDL.h>

#include <stdexcept>
#include <string>

namespace testing_support {

// A game controller made by SDL itself, plugged in for the test's lifetime: its buttons and
// sticks are set by the test and arrive as real controller events on the next event pump.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = kButtons;
        desc.button_mask = (1u << kButtons) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Virtual Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) throw std::runtime_error(std::string("cannot attach a virtual controller: ") + SDL_GetError());
        joystick_ = SDL_JoystickOpen(index_);
        if (!joystick_) throw std::runtime_error(std::string("cannot open the virtual controller: ") + SDL_GetError());
        // The axes rest at their middle.
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) SDL_JoystickSetVirtualAxis(joystick_, axis, 0);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    // x right, y up, each -1..1.
    void LeftStick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767));
    }

private:
    static constexpr int kButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testing_support
