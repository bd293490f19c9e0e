#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class UiSystem;
}

namespace quorrin {

// How large the interface is drawn. At 100 % one unit is one pixel of an ordinary screen, and
// the default grows from there with the window and the display: a window larger than
// 1920 x 1080 draws it larger in step (a 4K window at twice the size, so its text reads as it
// does on a 1080p screen), and a dense display at least as large as its density asks. The
// player's choice, 75 % to 150 % and kept in the settings file, multiplies that default.
// Whatever the choice, the interface never grows so far that its 1024 x 600 units stop fitting
// the window: everything fits a 1280 x 720 window and a tall one alike.
class InterfaceScale {
public:
    static constexpr int Smallest = 75;
    static constexpr int Largest = 150;
    static constexpr int Step = 5;
    static constexpr const char* FileName = "settings.json";
    static constexpr const char* Key = "interfaceScale";
    static constexpr glm::vec2 kLeastCanvas{1024, 600};

    // The player's choice from the settings file, if any (read once, then kept).
    static std::optional<int> Chosen();
    // Clamped to the range and the steps, used at once and written to the settings file; a
    // file that cannot be written only loses the choice for the next run.
    static void Choose(int percent);
    // The percent in use: the choice, else 100.
    static int Percent();
    // Pixels per unit at 100 % in a window of `window` pixels on a display of `density`.
    static float DefaultScale(glm::vec2 window, float density);
    static float PixelsPerUnit(glm::vec2 window, float density, int percent);
    // Forgets what was read, so the file is read again (tests, a new data folder).
    static void Forget();

    // Makes this the interface's rule: a resized window or a new choice is followed at once.
    static void Apply(engine::UiSystem& ui);
};

}  // namespace quorrin
