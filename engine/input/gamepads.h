#pragma once
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Input;

// Game controllers through SDL's game-controller layer, fed into Input: the face, shoulder,
// menu and direction buttons, and the left stick as the joystick. Controllers plugged in or
// pulled out while the game runs are opened and closed as they come and go; one that goes away
// lets go of everything it held.
class Gamepads {
public:
    // Starts the controller layer and opens what is plugged in; false (with SDL's reason) when
    // the layer cannot start. Counted: every Start needs a Stop.
    static bool Start(std::string* why = nullptr);
    static void Stop();
    static bool Started();

    // A window's event pump hands every event here; true when it was a controller's.
    static bool HandleEvent(const SDL_Event& event, Input& input);
    // Without a window: pumps SDL's events and handles the controllers' among them.
    static void Poll(Input& input);

    static int Connected();
    static std::vector<std::string> Names();

    // Stick travel below this is rest; the rest of the travel is rescaled to 0..1.
    static constexpr float kDeadZone = 0.22f;
};

}  // namespace engine
