/*
 * Exercises clip registration, voices, mixer parameters, looping sources and the on-disk clip
 * cache. The tests of one-shots, mixer and sources run headless: time moves by SetTime or by scene
 * frames, and a log of plays and volume changes is what gets checked. The cache tests make a new
 * ClipLibrary for each imagined program start and count synth runs to tell a read from a render.
 * The last two open SDL_mixer with its dummy driver and skip themselves if that fails.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth_kit.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Two clips of the tests' own: a short blip and a one-second hum made to loop.
void AddTestClips(ClipLibrary& clips) {
    clips.Register("blip", [] {
        return synth::OneShot(0.3f, [](float t) { return 0.5f * std::sin(synth::kTwoPi * 660 * t); });
    });
    // At 110 Hz exactly 110 periods fit into the one-second loop, so the sine ends where it began
    // and the seam makes no jump.
    clips.Register("hum", [] {
        synth::Loop loop(1.f);
        loop.Note(0, 1.f, [](float t) { return 0.4f * std::sin(synth::kTwoPi * 110 * t); });
        return loop.Take();
    }, true);
}

}  // namespace

TEST(AudioSystem, SilentBackendRecordsOneShotsAndTheirEnd) {
    AudioSystem audio(AudioSettings{.headless = true});
    AddTestClips(audio.Clips());
    EXPECT_TRUE(audio.Silent());
    audio.SetTime(3.5);
    VoiceId voice = audio.PlayOneShot("blip", 0.1f, 1.25f);
    ASSERT_NE(voice, 0u);
    ASSERT_EQ(audio.Log().plays.size(), 1u);
    const SoundPlay& play = audio.Log().plays.front();
    EXPECT_EQ(play.clip, "blip");
    EXPECT_FLOAT_EQ(play.volume, 0.1f);
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_DOUBLE_EQ(play.time, 3.5);
    EXPECT_EQ(play.group, "effects");

    // Played faster, it ends sooner.
    double length = audio.ClipLength("blip");
    // The end is bracketed by 10 ms on either side of length / pitch: a clip of 0.3 s at pitch
    // 1.25 would last 0.24 s. The length is asked of the system, not assumed.
    audio.SetTime(3.5 + length / 1.25 - 0.01);
    EXPECT_TRUE(audio.VoicePlaying(voice));
    audio.SetTime(3.5 + length / 1.25 + 0.01);
    EXPECT_FALSE(audio.VoicePlaying(voice));

    EXPECT_EQ(audio.PlayOneShot("no_such_clip"), 0u);
    EXPECT_EQ(audio.Log().plays.size(), 1u) << "an unknown clip is not recorded as playing";
}

TEST(AudioSystem, MixerParameterInDecibelsSilencesAndRestoresItsGroup) {
    AudioSystem audio(AudioSettings{.headless = true});
    // Starts at 1 so that reading 0 proves the call wrote it.
    float db = 1;
    ASSERT_TRUE(audio.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_TRUE(audio.SetFloat("MusicVolume", -80));
    // At the floor the gain is exactly 0, not the 0.0001 that 10^(dB/20) gives for -80; by the
    // same formula -6 gives 0.501.
    EXPECT_FLOAT_EQ(audio.GroupGain("music"), 0);
    EXPECT_FLOAT_EQ(audio.GroupGain("effects"), 1);
    EXPECT_TRUE(audio.SetFloat("MusicVolume", -6));
    EXPECT_NEAR(audio.GroupGain("music"), 0.501f, 1e-3f);
    EXPECT_FALSE(audio.SetFloat("NoSuchParameter", 0));
    audio.SetFloat("MusicVolume", -200);
    audio.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, AudioSystem::kSilentDb);

    // The settings to -80, -6 and -200 count; the refused parameter leaves no entry.
    ASSERT_EQ(audio.Log().volumeChanges.size(), 3u);
    EXPECT_EQ(audio.Log().volumeChanges[0].target, "MusicVolume");
    EXPECT_FLOAT_EQ(audio.Log().volumeChanges[0].value, -80);
}

TEST(AudioSource, LoopingSourceKeepsPlayingWhileItsVolumeChanges) {
    Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSettings{.headless = true});
    AddTestClips(audio.Clips());
    Object& music = scene.CreateObject("Music");
    // Volume 0, looping and playing from the start: a muted source still holds its voice, so
    // fading it in later needs no restart.
    auto& source = music.AddComponent<AudioSource>("hum", 0.f, true, true);
    source.group = "music";
    scene.RunFrame(0.016f);
    ASSERT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Log().plays.size(), 1u);
    EXPECT_TRUE(audio.Log().plays[0].loop);

    // Ten one-second frames would outlast the one-second hum if it did not loop. Each pass sets a
    // different volume, from 0.1 up to 1, which gives the ten logged changes.
    for (int i = 1; i <= 10; ++i) {
        source.SetVolume(i / 10.f);
        scene.RunFrame(1.f);  // well past the clip's length
    }
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Log().volumeChanges.size(), 10u);
    EXPECT_EQ(audio.Log().volumeChanges.back().target, "hum");
    EXPECT_FLOAT_EQ(audio.Log().volumeChanges.back().value, 1.f);
    EXPECT_EQ(audio.Log().plays.size(), 1u) << "the loop was never restarted";

    music.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, OneShotSourceReportsItsClipLength) {
    Scene scene;
    AddTestClips(scene.AddSystem<AudioSystem>(AudioSettings{.headless = true}).Clips());
    Object& object = scene.CreateObject("blip");
    auto& source = object.AddComponent<AudioSource>("blip", 0.5f);
    EXPECT_FALSE(source.IsPlaying()) << "not played on awake unless asked";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.ClipLength(), 0.01);
    EXPECT_LT(source.ClipLength(), 0.5);
}

TEST(ClipLibrary, SilentRunsLearnAMusicTracksLengthWithoutRenderingIt) {
    int renders = 0;
    ClipOptions options;
    options.loopable = true;
    // The declared length answers ClipLength without running the synth, and on the silent backend
    // even starting a voice leaves it unrun.
    options.seconds = 0.5;
    AudioSystem audio(AudioSettings{.headless = true});
    audio.Clips().Register("long", [&] { ++renders; return std::vector<float>(22050, 0.1f); }, options);
    EXPECT_DOUBLE_EQ(audio.ClipLength("long"), 0.5);
    EXPECT_NE(audio.StartVoice("long", 1, 1, true, "music"), 0u);
    EXPECT_EQ(renders, 0);
}

// Gives each test an empty cache folder and a render counter. The process id in the name keeps
// test processes running side by side apart, and SetUp clears what an aborted run may have left.
class ClipCache : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("quorrin-clip-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A library with one cached clip whose synth counts its renders.
    std::unique_ptr<ClipLibrary> Library(std::uint32_t revision = 1) {
        auto clips = std::make_unique<ClipLibrary>();
        ClipOptions options;
        options.cached = true;
        options.loopable = true;
        options.revision = revision;
        // The counter belongs to the fixture, so it adds up over all libraries a test makes; a
        // library must not outlive the fixture it captures.
        clips->Register("tune", [this] {
            ++renders;
            std::vector<float> v(4410);
            for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::sin(static_cast<float>(i) * 0.05f);
            return v;
        }, options);
        clips->SetCacheFolder(folder);
        return clips;
    }

    std::filesystem::path folder;
    int renders = 0;
};

TEST_F(ClipCache, ARenderedTrackIsReadBackTheSameOnTheNextStart) {
    auto first = Library();
    std::vector<std::int16_t> made = first->Get("tune")->samples;
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(std::filesystem::exists(first->CacheFile("tune")));

    auto second = Library();
    const AudioClip* read = second->Get("tune");
    EXPECT_EQ(renders, 1) << "read from the cache, not rendered";
    EXPECT_EQ(second->CacheReads(), 1);
    EXPECT_EQ(read->samples, made);
    EXPECT_TRUE(read->loopable);
}

TEST_F(ClipCache, ADamagedOrOutdatedFileIsRenderedAgainAndRewritten) {
    // The samples are copied before the temporary library goes at the end of the statement, taking
    // its clip with it.
    std::vector<std::int16_t> made = Library()->Get("tune")->samples;
    auto file = Library()->CacheFile("tune");
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    // The flipped bit leaves the file's size and first byte as they were, so it is noticed only if
    // the contents are checked; the other cases change the length or the first byte.
    const Damage damages[] = {
        {"a flipped sample", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 3); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"wrong magic", [](std::vector<char>& b) { b[0] = 'X'; }},
    };
    // Each round damages the file that the round before rewrote, so a failed rewrite would upset
    // later cases too. The second library of a round starts with nothing in memory and proves that
    // the repaired file is read without another render.
    for (const Damage& damage : damages) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        damage.apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        renders = 0;
        auto clips = Library();
        EXPECT_EQ(clips->Get("tune")->samples, made) << damage.what;
        EXPECT_EQ(renders, 1) << damage.what;
        renders = 0;
        Library()->Get("tune");
        EXPECT_EQ(renders, 0) << damage.what << ": the rewritten file is good";
    }
    renders = 0;
    Library(2)->Get("tune");
    EXPECT_EQ(renders, 1) << "a new revision of the synth is rendered again";
}

TEST_F(ClipCache, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
    std::filesystem::create_directories(folder.parent_path());
    // A plain file at this path keeps the folder from being created, even for a user whom
    // permissions would not stop.
    std::ofstream(folder) << "a file where the folder should be";
    auto clips = Library();
    EXPECT_NE(clips->Get("tune"), nullptr);
    EXPECT_EQ(renders, 1);
    std::filesystem::remove(folder);
}

TEST(AudioSystem, OpensSdlMixerWithTheDummyDriver) {
    // Set before AudioSystem is constructed, because SDL picks its driver when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    if (audio.Silent()) GTEST_SKIP() << "SDL_mixer could not open the dummy driver here";
    EXPECT_STREQ(audio.BackendName(), "sdl_mixer");
    AddTestClips(audio.Clips());
    VoiceId voice = audio.PlayOneShot("blip", 1, 0.8f);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(audio.VoicePlaying(voice));
    audio.SetFloat("EffectsVolume", -80);
    audio.StopVoice(voice);
    EXPECT_FALSE(audio.VoicePlaying(voice));
}

// A long clip is made on a worker: the voice is handed out at once, plays as soon as the clip
// arrives, and the synth runs once however often the clip is asked for meanwhile.
TEST(AudioSystem, AVoiceOfALongClipWaitsForItsWorkerAndThenPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    if (audio.Silent()) GTEST_SKIP() << "SDL_mixer could not open the dummy driver here";
    // The worker blocks on this promise, so the checks before set_value are sure to meet an
    // unfinished clip. The counter is atomic because the worker raises it while the test thread
    // goes on.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> renders = 0;
    ClipOptions options;
    options.loopable = true;
    options.background = true;
    audio.Clips().Register("track", [&] {
        released.wait();
        ++renders;
        return std::vector<float>(4410, 0.2f);
    }, options);

    const VoiceId voice = audio.StartVoice("track", 0.5f, 1, true, "music");
    ASSERT_NE(voice, 0u);
    EXPECT_FALSE(audio.Clips().Ready("track"));
    EXPECT_TRUE(audio.VoicePlaying(voice)) << "a waiting voice counts as playing";
    // Both voices wait on one clip: the first has its volume changed and the second is stopped
    // before any samples exist.
    const VoiceId second = audio.StartVoice("track", 0.5f, 1, true, "music");
    audio.SetVoiceVolume(voice, "track", 0.25f);
    audio.StopVoice(second);
    EXPECT_FALSE(audio.VoicePlaying(second));

    release.set_value();
    // Polls for about a second at least (500 sleeps of 2 ms) and stops as soon as the clip is
    // ready, moving the clock on meanwhile.
    for (int i = 0; i < 500 && !audio.Clips().Ready("track"); ++i) {
        audio.SetTime(i * 0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Later than the 4.99 the polling can reach, so time does not run backwards; a looping voice
    // has no end and still plays.
    audio.SetTime(10);
    EXPECT_TRUE(audio.Clips().Ready("track"));
    EXPECT_TRUE(audio.VoicePlaying(voice));
    EXPECT_EQ(renders, 1);
    audio.StopVoice(voice);
    EXPECT_FALSE(audio.VoicePlaying(voice));
}
