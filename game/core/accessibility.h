#pragma once
#include <string>

#include "engine/core/event.h"

namespace quorrin {

// What a player may turn down or change to play comfortably, kept in the settings file: the
// camera's shake, the screen's flashes, cues that differ by shape and brightness and not only
// by red and green, walking keys that toggle instead of being held, and a slower game in fights.
class Accessibility {
public:
    enum class Level { Off, Half, Full };
    static constexpr const char* FileName = "settings.json";
    static constexpr int kFightSpeeds[] = {100, 75, 50};

    static Level CameraShake();
    static Level ScreenFlashes();
    static bool ColourBlindCues();
    static bool ToggleWalk();
    // Percent of the ordinary speed game time runs at during a fight.
    static int FightSpeed();

    // How strongly a shake or a flash plays: 0, a half (a soft flash a third) or all of it.
    static float ShakeScale();
    static float FlashScale();

    static void SetCameraShake(Level level);
    static void SetScreenFlashes(Level level);
    static void SetColourBlindCues(bool on);
    static void SetToggleWalk(bool on);
    static void SetFightSpeed(int percent);

    static std::string LevelName(Level level);
    // Forgets what was read, so the file is read again (tests, a new data folder).
    static void Forget();

    static inline engine::Event<> onChange;
};

}  // namespace quorrin
