#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

using namespace engine;

TEST(AudioSystem, SilentBackendRecordsOneShotsAndTheirEnd) {
    AudioSystem audio(AudioSettings{.headless = true});
    EXPECT_TRUE(audio.Silent());
    audio.SetTime(3.5);
    VoiceId voice = audio.PlayOneShot("coin_jingle", 0.1f, 1.25f);
    ASSERT_NE(voice, 0u);
    ASSERT_EQ(audio.Log().plays.size(), 1u);
    const SoundPlay& play = audio.Log().plays.front();
    EXPECT_EQ(play.clip, "coin_jingle");
    EXPECT_FLOAT_EQ(play.volume, 0.1f);
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_DOUBLE_EQ(play.time, 3.5);
    EXPECT_EQ(play.group, "effects");

    // Played faster, it ends sooner.
    double length = audio.ClipLength("coin_jingle");
    audio.SetTime(3.5 + length / 1.25 - 0.01);
    EXPECT_TRUE(audio.VoicePlaying(voice));
    audio.SetTime(3.5 + length / 1.25 + 0.01);
    EXPECT_FALSE(audio.VoicePlaying(voice));

    EXPECT_EQ(audio.PlayOneShot("no_such_clip"), 0u);
    EXPECT_EQ(audio.Log().plays.size(), 1u) << "an unknown clip is not recorded as playing";
}

TEST(AudioSystem, MixerParameterInDecibelsSilencesAndRestoresItsGroup) {
    AudioSystem audio(AudioSettings{.headless = true});
    float db = 1;
    ASSERT_TRUE(audio.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_TRUE(audio.SetFloat("MusicVolume", -80));
    EXPECT_FLOAT_EQ(audio.GroupGain("music"), 0);
    EXPECT_FLOAT_EQ(audio.GroupGain("effects"), 1);
    EXPECT_TRUE(audio.SetFloat("MusicVolume", -6));
    EXPECT_NEAR(audio.GroupGain("music"), 0.501f, 1e-3f);
    EXPECT_FALSE(audio.SetFloat("NoSuchParameter", 0));
    audio.SetFloat("MusicVolume", -200);
    audio.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, AudioSystem::kSilentDb);

    ASSERT_EQ(audio.Log().volumeChanges.size(), 3u);
    EXPECT_EQ(audio.Log().volumeChanges[0].target, "MusicVolume");
    EXPECT_FLOAT_EQ(audio.Log().volumeChanges[0].value, -80);
}

TEST(AudioSource, LoopingSourceKeepsPlayingWhileItsVolumeChanges) {
    Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSettings{.headless = true});
    Object& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>("music_calm", 0.f, true, true);
    source.group = "music";
    scene.RunFrame(0.016f);
    ASSERT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Log().plays.size(), 1u);
    EXPECT_TRUE(audio.Log().plays[0].loop);

    for (int i = 1; i <= 10; ++i) {
        source.SetVolume(i / 10.f);
        scene.RunFrame(1.f);  // well past the clip's length
    }
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Log().volumeChanges.size(), 10u);
    EXPECT_EQ(audio.Log().volumeChanges.back().target, "music_calm");
    EXPECT_FLOAT_EQ(audio.Log().volumeChanges.back().value, 1.f);
    EXPECT_EQ(audio.Log().plays.size(), 1u) << "the loop was never restarted";

    music.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, OneShotSourceReportsItsClipLength) {
    Scene scene;
    scene.AddSystem<AudioSystem>(AudioSettings{.headless = true});
    Object& object = scene.CreateObject("click");
    auto& source = object.AddComponent<AudioSource>("click", 0.5f);
    EXPECT_FALSE(source.IsPlaying()) << "not played on awake unless asked";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.ClipLength(), 0.01);
    EXPECT_LT(source.ClipLength(), 0.5);
}

TEST(ClipLibrary, EveryBuiltInClipIsCleanAndMusicLoopsLastSeconds) {
    ClipLibrary clips;
    for (const auto& name : clips.Names()) {
        const AudioClip* clip = clips.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_FALSE(clip->samples.empty()) << name;
        int peak = 0;
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << name << " is audible";
        EXPECT_LT(peak, 32000) << name << " leaves headroom";
        if (name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(clip->loopable) << name;
            EXPECT_GT(clip->Seconds(), 4) << name;
            EXPECT_LT(clip->Seconds(), 15) << name;
        }
    }
}

TEST(AudioSystem, OpensSdlMixerWithTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    if (audio.Silent()) GTEST_SKIP() << "SDL_mixer could not open the dummy driver here";
    EXPECT_STREQ(audio.BackendName(), "sdl_mixer");
    VoiceId voice = audio.PlayOneShot("chime", 1, 0.8f);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(audio.VoicePlaying(voice));
    audio.SetFloat("EffectsVolume", -80);
    audio.StopVoice(voice);
    EXPECT_FALSE(audio.VoicePlaying(voice));
}
