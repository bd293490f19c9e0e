#pragma once
#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

enum class MusicMood { Village, OutAbout, Combat, Sad };
// "village", "exploring", "combat", "sad".
const char* MoodName(MusicMood mood);

// The clips of the four moods.
struct MusicTracks {
    std::string village = "music_oasis", outAbout = "music_dunes", combat = "music_battle", sad = "music_lament";
};

// Background music: four looping tracks that play from the start to the end of the run; a mood
// change only crossfades their volumes. Fades run on real time, so a menu that stops the game
// does not leave the music stuck halfway.
class MusicJukebox : public SceneSingleton<MusicJukebox> {
public:
    static constexpr float CrossfadeDuration = 3;
    static constexpr const char* VolumeParameter = "MusicVolume";

    explicit MusicJukebox(MusicTracks tracks = {}) : tracks_(std::move(tracks)) {}

    std::string musicGroup = "music";
    engine::Handle<engine::AudioSource> villageMusic, outAboutMusic, combatMusic, sadMusic;

    static void PlayOutAboutMusic();
    static void PlayVillageMusic();
    static void PlayCombatMusic();
    static void PlaySadMusic();

    // Through the mixer: the tracks keep their volumes, so unmuting restores what a fade reached.
    static void Mute();
    static void Unmute();
    static void SetMuted(bool muted) { muted ? Mute() : Unmute(); }
    // The player's choice: muted or not, and kept in the save.
    static void SaveMuted(bool muted);
    static bool IsMuted();

    // The player's music volume, 0..1, over every track.
    static void SetLevel(float level);
    // The mood whose track is loudest now.
    static MusicMood Loudest();
    // Where the crossfade has brought a mood's track, 0..1, before the player's volume.
    static float TrackVolume(MusicMood mood);

protected:
    void SetUp() override;

private:
    void FadeTo(const std::array<float, 4>& targets);
    void Apply(std::size_t track);
    engine::Handle<engine::AudioSource>& Track(std::size_t index);

    MusicTracks tracks_;
    std::array<float, 4> mix_{};
    float level_ = 1;
};

// A place with its own sad theme: the player's body entering the volume plays it, leaving
// returns to the exploring music. Other bodies are ignored.
class MusicTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
};

}  // namespace quorrin
