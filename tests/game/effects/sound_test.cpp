/*
 * Checks temporary sounds, the mood music and the stored volume settings. The music tests share
 * one pattern: wait 3.05 seconds for the opening fade to finish, ask for a mood, then wait again
 * and compare the track volumes. Those waits use real time, because the fades do not follow the
 * game clock. A track's mood volume, the gain of its group and the saved volume step are separate
 * values, and the tests read each at its own place.
 */
#include <cmath>
#include <fstream>

#include "effects_fixture.h"
#include "engine/core/handle.h"
#include "engine/core/settings_file.h"
#include "game/effects/audio_creator.h"
#include "game/effects/music_jukebox.h"
#include "game/effects/sound_settings.h"

namespace {

using namespace quorrin;
using testing_support::EffectsTest;

// Two seconds of a quiet tone.
std::vector<float> TwoSeconds() { return std::vector<float>(2 * engine::AudioClip::kSampleRate, 0.2f); }

TEST_F(EffectsTest, AOneShotOfTwoSecondsIsRemovedTwoPointThreeSecondsAfterItStarts) {
    // Registered under a name with the function that makes the samples, so the sound below can be
    // asked for by that name like an authored one.
    audio->Clips().Register("two_seconds", TwoSeconds);
    engine::AudioSource& source = AudioCreator::CreateTemporarySound("two_seconds", 0.4f);
    engine::Handle<engine::Object> sound = &source.GetObject();
    EXPECT_EQ(sound->Name(), "two_seconds");
    EXPECT_EQ(sound->Parent(), &AudioCreator::Instance().GetObject());
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    EXPECT_TRUE(source.IsPlaying());
    // At 2.25 seconds the clip has run out but its object is still there; the next wait reaches
    // 2.35, past the 2.3 at which it is removed.
    h.GameSeconds(2.25);
    EXPECT_TRUE(sound);
    h.GameSeconds(0.1);
    EXPECT_FALSE(sound);
    // The log keeps the play after the object that made it has gone.
    EXPECT_EQ(audio->Log().plays.back().clip, "two_seconds");
}

TEST_F(EffectsTest, TheJukeboxCrossfadesToANewMoodInThreeSecondsAndTheOldFallsSilent) {
    MusicJukebox& box = MusicJukebox::Instance();
    // The four members are checked before use because they refer to objects in the scene and can
    // be empty.
    for (auto* track : {&box.villageMusic, &box.outAboutMusic, &box.combatMusic, &box.sadMusic}) {
        ASSERT_TRUE(*track);
        EXPECT_TRUE((*track)->IsPlaying()) << "every track plays from the start";
        EXPECT_TRUE((*track)->loop);
        EXPECT_EQ((*track)->group, "music");
    }
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::OutAbout);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::OutAbout), 1.f);

    MusicJukebox::PlayCombatMusic();
    h.RealSeconds(1.5);
    // Halfway through the fade, combat has climbed to half of its top of 0.5, which is 0.25, while
    // exploring has dropped from 1 to 0.5. The tolerance leaves room for the length of a frame.
    EXPECT_NEAR(MusicJukebox::TrackVolume(MusicMood::Combat), 0.25f, 0.05f);
    EXPECT_NEAR(MusicJukebox::TrackVolume(MusicMood::OutAbout), 0.5f, 0.05f);
    h.RealSeconds(1.55);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::Combat);
    // Combat music tops out at 0.5, not 1, so it counts as the loudest only once the other tracks
    // have dropped below that.
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::Combat), 0.5f);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::OutAbout), 0.f);
    EXPECT_TRUE(box.outAboutMusic->IsPlaying()) << "a silent track keeps its place";

    // Leaving the fight, even inside the village, returns to the exploring music.
    MusicJukebox::PlayOutAboutMusic();
    h.scene.Time().game.timeScale = 0;  // a menu opened: the fade goes on
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::OutAbout);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::Combat), 0.f);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::OutAbout), 1.f);
}

// Muting acts on the gain of the music group and leaves the fade running. The 1.5 seconds before
// the mute and the 2 during it make 3.5, more than a fade needs, so the village track is already
// full when the sound returns.
TEST_F(EffectsTest, MutingDuringACrossfadeSilencesAllAndUnmutingRestoresWhatItReached) {
    h.RealSeconds(3.05);
    MusicJukebox::PlayVillageMusic();
    h.RealSeconds(1.5);
    MusicJukebox::Mute();
    EXPECT_TRUE(MusicJukebox::IsMuted());
    EXPECT_EQ(audio->GroupGain("music"), 0.f);
    h.RealSeconds(2);
    MusicJukebox::Unmute();
    EXPECT_FALSE(MusicJukebox::IsMuted());
    EXPECT_EQ(audio->GroupGain("music"), 1.f);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::Village), 1.f);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::OutAbout), 0.f);
}

TEST_F(EffectsTest, ASadPlacePlaysItsThemeForThePlayerOnly) {
    auto& place = h.scene.CreateObject("Ruins").AddComponent<MusicTrigger>();
    auto& camel = h.scene.CreateObject("Camel");
    auto& player = h.scene.CreateObject("Player");
    // A child of the player stands for the player too, as when a collider sits on a body part.
    auto& feet = h.scene.CreateObject("Feet", &player);
    h.RealSeconds(3.05);
    // The trigger is called directly, without physics. After each call a full fade is waited out,
    // so a change of mood that should not have happened would be heard by the check.
    place.OnTriggerEnter(camel);
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::OutAbout);
    place.OnTriggerEnter(feet);
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::Sad);
    EXPECT_FLOAT_EQ(MusicJukebox::TrackVolume(MusicMood::Sad), 0.5f);
    place.OnTriggerExit(camel);
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::Sad);
    place.OnTriggerExit(player);
    h.RealSeconds(3.05);
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::OutAbout);
}

TEST_F(EffectsTest, VolumesAreKeptInWholeStepsInTheSettingsFile) {
    EXPECT_EQ(SoundSettings::MusicVolume(), SoundSettings::DefaultMusicVolume);
    EXPECT_EQ(SoundSettings::EffectsVolume(), SoundSettings::DefaultEffectsVolume);
    // The opening fade must be complete first, because the source's volume is the mood volume
    // multiplied by the music step.
    h.RealSeconds(3.05);
    SoundSettings::SetMusicVolume(5);
    SoundSettings::SetEffectsVolume(0);
    // Step 5 is 10 decibels down, and 10 to the power of -0.5 is about 0.316.
    EXPECT_NEAR(MusicJukebox::Instance().outAboutMusic->Volume(), std::pow(10.f, -10.f / 20.f), 1e-3f) << "half as loud";
    EXPECT_EQ(audio->GroupGain("effects"), 0.f);
    SoundSettings::SetEffectsVolume(14);
    EXPECT_EQ(audio->GroupGain("effects"), 1.f) << "clamped to the top step";

    // The file is opened afresh, so these checks read what was really saved. The fallback of -1
    // lies outside the range 0 to 10, so a missing key cannot pass for a stored step.
    auto file = engine::SettingsFile::InDataFolder(SoundSettings::FileName);
    EXPECT_EQ(file.Integer("musicVolume", -1, 0, 10), 5);
    EXPECT_EQ(file.Integer("effectsVolume", -1, 0, 10), 10);
    // Another setting in the same file is left alone.
    file.SetText("quality", "high");
    file.Save();
    // Saving a volume must start from what is on disk now, or the quality text written above would
    // be lost.
    SoundSettings::SetMusicVolume(3);
    EXPECT_EQ(engine::SettingsFile::InDataFolder(SoundSettings::FileName).Text("quality", ""), "high");

    // A damaged file gives the defaults, and no error.
    std::ofstream(file.Path(), std::ios::trunc) << "{\"musicVolume\": 4, \"effects";
    EXPECT_EQ(SoundSettings::MusicVolume(), SoundSettings::DefaultMusicVolume);
    EXPECT_NO_THROW(SoundSettings::Apply());
}

}  // namespace
