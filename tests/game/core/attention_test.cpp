/*
 * Checks that game time and sound stop together while the window is inactive and carry on once it
 * is active again. The fixture adds a headless sound system, a short clip and the pause component
 * to the services scene, then runs a frame. The tests flip the window state through Away, which
 * lets two frames pass so the change is noticed before anything is read back.
 */
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/core/attention_pause.h"
#include "services_fixture.h"

using quorrin::AttentionPause;
using quorrin::TimeManager;

class AttentionTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        audio = &h.scene.AddSystem<engine::AudioSystem>(engine::AudioSettings{.headless = true});
        audio->Clips().Register("tick", [] { return std::vector<float>(engine::AudioClip::kSampleRate / 2, 0.3f); });
        pause = &h.scene.FindObject("services")->AddComponent<AttentionPause>();
        h.Frame();
    }
    void Away(bool away) {
        h.scene.GetInput().SetWindowActive(!away);
        h.Frames(2);
    }
    float TimeScale() { return h.scene.Time().game.timeScale; }

    engine::AudioSystem* audio = nullptr;
    AttentionPause* pause = nullptr;
};

TEST_F(AttentionTest, TimeAndSoundWaitWhileTheWindowIsAway) {
    engine::VoiceId voice = audio->PlayOneShot("tick");
    double length = audio->ClipLength("tick");
    Away(true);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(audio->Paused());
    double before = h.scene.Time().game.time;
    // The wait outlasts the whole clip, so a voice still playing afterwards must have been held.
    h.RealSeconds(length + 5);
    EXPECT_EQ(h.scene.Time().game.time, before) << "no game time passes while away";
    EXPECT_TRUE(audio->VoicePlaying(voice)) << "the sound holds where it was";

    Away(false);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(audio->Paused());
    EXPECT_TRUE(audio->VoicePlaying(voice));
    h.RealSeconds(length);
    EXPECT_FALSE(audio->VoicePlaying(voice)) << "and finishes after the player came back";
}

TEST_F(AttentionTest, ComingBackLeavesAWindowsTimeStopInPlace) {
    auto& window = h.scene.CreateObject("window");
    TimeManager::Stop(window);
    // Two holders now stop time, the window object and the pause; coming back releases just the
    // second.
    Away(true);
    Away(false);
    EXPECT_EQ(TimeScale(), 0) << "the open window still holds time";
    TimeManager::Continue(window);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(AttentionTest, OffForScriptsAndLetsGoWhenDestroyed) {
    AttentionPause::Enable(false);
    Away(true);
    EXPECT_EQ(TimeScale(), 1);
    // Switching it on while the window is already away has to take hold within one frame. Without
    // that hold the destruction below would prove nothing.
    AttentionPause::Enable(true);
    h.Frame();
    ASSERT_TRUE(pause->Holding());
    h.scene.Destroy(*pause);
    h.Frame();
    EXPECT_FALSE(audio->Paused()) << "the sound system outlives the world; a new one decides again";
}
