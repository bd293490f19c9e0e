/*
 * Opens SDL game controllers and turns their events into button and stick calls on Input. A single
 * static State holds the start count, the open controllers and their raw sticks, and all of
 * Gamepads works on it. Events arrive either one at a time through HandleEvent or in batches
 * through Poll, which passes them to HandleEvent. Controllers are tracked by SDL's instance id,
 * which stays the same while a device is connected, unlike its device index.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/input/input.h"

namespace engine {

namespace {

struct State {
    // Starts not yet matched by a Stop; the SDL subsystem runs while this is above 0.
    int starts = 0;
    std::map<SDL_JoystickID, SDL_GameController*> open;
    // Raw left stick of every controller, so the one last moved drives the joystick.
    std::map<SDL_JoystickID, glm::vec2> sticks;
};

State& Pads() {
    static State state;
    return state;
}

// Buttons the game has no name for give nullopt, and HandleEvent then ignores them.
std::optional<PadButton> MapButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// Sint16 reaches -32768, which divides to slightly below -1, hence the clamp.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f); }

// Radial dead zone, rescaled so the stick leaves rest smoothly and reaches 1 at full travel.
glm::vec2 Shape(glm::vec2 raw) {
    float length = glm::length(raw);
    // Also catches a zero vector, which the division by length below could not take.
    if (length <= Gamepads::kDeadZone) return {0, 0};
    // With a dead zone of 0.22, a length of 0.61 becomes 0.39 / 0.78 = 0.5. A corner such as (1,
    // 1) has length 1.41 and is capped at 1, giving about (0.71, 0.71).
    float scaled = std::min(1.f, (length - Gamepads::kDeadZone) / (1.f - Gamepads::kDeadZone));
    return raw / length * scaled;
}

// Takes a device index, which is good only for opening; the map is keyed by the instance id read
// from the opened pad.
void Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    auto& open = Pads().open;
    // Start opens the devices present, and SDL can also announce those same devices with an added
    // event, so one may come here twice.
    if (open.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL counts the second open
        return;
    }
    open[id] = pad;
}

// Takes an instance id, not a device index. An id that was never opened is ignored.
void Close(SDL_JoystickID id, Input& input) {
    auto& state = Pads();
    auto it = state.open.find(id);
    if (it == state.open.end()) return;
    SDL_GameControllerClose(it->second);
    state.open.erase(it);
    state.sticks.erase(id);
    input.ReleaseAllPad();
}

}  // namespace

bool Gamepads::Start(std::string* why) {
    auto& state = Pads();
    // Only the first Start reaches SDL; later ones just raise the count.
    if (state.starts++ > 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Back to 0 so that Started reports false and a later Start tries again.
        state.starts = 0;
        if (why) *why = SDL_GetError();
        return false;
    }
    SDL_GameControllerEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    return true;
}

void Gamepads::Stop() {
    auto& state = Pads();
    // A Stop without a matching Start does nothing, and only the last one shuts down. Pads are
    // closed before the subsystem quits, since their handles belong to it.
    if (state.starts == 0 || --state.starts > 0) return;
    for (auto& [id, pad] : state.open) SDL_GameControllerClose(pad);
    state.open.clear();
    state.sticks.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Started() { return Pads().starts > 0; }

bool Gamepads::HandleEvent(const SDL_Event& e, Input& input) {
    auto& state = Pads();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event, which is a device index; for the removed event below it is an
            // instance id.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Still true: the event was a controller's, even though this pad is not open.
            if (!state.open.count(e.cbutton.which)) return true;
            if (auto button = MapButton(e.cbutton.button))
                e.type == SDL_CONTROLLERBUTTONDOWN ? input.PressPad(*button) : input.ReleasePad(*button);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!state.open.count(e.caxis.which)) return true;
            // Each event carries one axis, so the other is remembered here; the dead zone needs
            // both to measure the stick's length.
            glm::vec2& raw = state.sticks[e.caxis.which];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) raw.x = Axis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) raw.y = -Axis(e.caxis.value);  // SDL's y points down
            else return true;
            // Replaces the stick Input had, so the controller that moved last wins.
            input.SetPadStick(Shape(raw));
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::Poll(Input& input) {
    if (!Started()) return;
    // SDL_PeepEvents does not gather new events itself, so they must be pumped first.
    SDL_PumpEvents();
    SDL_Event events[32];
    int count;
    // Takes only the controller range off the queue, 32 at a time, and leaves other events there.
    // A count of 0, or -1 on error, ends the loop.
    while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < count; ++i) HandleEvent(events[i], input);
    // Plain joystick events are of no use to the game; drop them so the queue does not fill.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

int Gamepads::Connected() { return static_cast<int>(Pads().open.size()); }

std::vector<std::string> Gamepads::Names() {
    std::vector<std::string> names;
    for (const auto& [id, pad] : Pads().open) {
        // SDL may have no name for a controller and return null.
        const char* name = SDL_GameControllerName(pad);
        names.push_back(name ? name : "Game controller");
    }
    return names;
}

}  // namespace engine
