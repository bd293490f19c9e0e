/*
 * Works out how many pixels one interface unit takes. The player's percent is read once from the
 * settings file and remembered in a single static Memory; Choose updates that memory and the file
 * together. Apply hands the interface a rule that combines window, density and percent whenever it
 * is evaluated.
 */
#include "game/ui/interface_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/settings_file.h"
#include "engine/ui/ui_system.h"

namespace quorrin {

namespace {
struct Memory {
    // Kept apart from chosen, so that a file without a choice is not read again on each call.
    bool read = false;
    std::optional<int> chosen;
};

Memory& Remembered() {
    static Memory memory;
    return memory;
}

// Rounds to the nearest step, then clamps: 87 gives 85, 88 gives 90, and 60 ends at 75.
int Snap(int percent) {
    int stepped = static_cast<int>(std::lround(percent / static_cast<double>(InterfaceScale::Step))) * InterfaceScale::Step;
    return std::clamp(stepped, InterfaceScale::Smallest, InterfaceScale::Largest);
}
}  // namespace

std::optional<int> InterfaceScale::Chosen() {
    auto& memory = Remembered();
    if (!memory.read) {
        memory.read = true;
        // The default 0 lies outside the allowed range, so it can stand for "no choice".
        int percent = engine::SettingsFile::InDataFolder(FileName).Integer(Key, 0, Smallest, Largest);
        if (percent != 0) memory.chosen = Snap(percent);
    }
    return memory.chosen;
}

void InterfaceScale::Choose(int percent) {
    percent = Snap(percent);
    auto& memory = Remembered();
    memory.read = true;
    memory.chosen = percent;
    engine::SettingsFile::Change(FileName, std::string("the setting ") + Key,
                                 [&](engine::SettingsFile& file) { file.SetInteger(Key, percent); });
}

int InterfaceScale::Percent() { return Chosen().value_or(100); }

float InterfaceScale::DefaultScale(glm::vec2 window, float density) {
    // The lesser side decides, so a tall window is not blown up.
    float growth = std::max(1.f, std::min(window.x / 1920.f, window.y / 1080.f));
    return std::max({1.f, density, growth});
}

float InterfaceScale::PixelsPerUnit(glm::vec2 window, float density, int percent) {
    // In a 1280 x 720 window at density 1, 150 % wants 1.5, but the least canvas fits 1280 / 1024
    // = 1.25 times across and 720 / 600 = 1.2 times down, so the result is 1.2.
    float wanted = DefaultScale(window, density) * static_cast<float>(percent) / 100.f;
    float fits = std::min(window.x / kLeastCanvas.x, window.y / kLeastCanvas.y);
    // The floor keeps the scale above zero even for a window with no size.
    return std::max(0.05f, std::min(wanted, fits));
}

void InterfaceScale::Forget() { Remembered() = Memory{}; }

void InterfaceScale::Apply(engine::UiSystem& ui) {
    ui.SetScaleRule([](glm::vec2 screen, float density) { return PixelsPerUnit(screen, density, Percent()); });
}

}  // namespace quorrin
