#pragma once

namespace quorrin {

// The player's music and effects volumes, in whole steps, kept in the settings file of the data
// folder (a convenience, never progress: a missing or damaged file gives the defaults).
class SoundSettings {
public:
    static constexpr int Steps = 10;
    static constexpr int DefaultMusicVolume = 8;
    static constexpr int DefaultEffectsVolume = 10;
    static constexpr const char* FileName = "settings.json";

    static int MusicVolume();
    static int EffectsVolume();
    // Clamped to 0..Steps, applied at once and written to the file; a file that cannot be written
    // only loses the setting for the next run.
    static void SetMusicVolume(int step);
    static void SetEffectsVolume(int step);
    // Applies the file's volumes to the music and the mixer.
    static void Apply();
    // Step 0 is silence; the others follow the ear, loudness falling evenly.
    static float StepDecibels(int step);
};

}  // namespace quorrin
