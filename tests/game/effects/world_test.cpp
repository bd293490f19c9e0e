// The effects in the whole game, built through the game's installers.
#include "engine/audio/audio_system.h"
#include "engine/core/settings_file.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/effects/music_jukebox.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_settings.h"
#include "game/ui/menu_viewer_ui.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using testing_support::WorldTest;

// Drives the launched game by its button captions and reads the outcome back through the state
// report or the components themselves.
class EffectsWorldTest : public WorldTest {
protected:
    // Waits out the start of play after the click; callers rely on the world being ready when this
    // returns.
    void Play() {
        Click("Play");
        Seconds(2.5);
    }
    // Null when no slider of that kind exists in the scene, so a caller has to open the settings
    // menu first.
    VolumeSliderUi* Slider(VolumeSliderUi::Kind kind) {
        for (auto* slider : game->scene.FindComponents<VolumeSliderUi>())
            if (slider->kind == kind) return slider;
        return nullptr;
    }
    // Gives an empty string both for a missing key and for a value that is not text. The local
    // copy of the state has to stay alive, because the found value points into it.
    std::string State(const std::string& key) {
        engine::StateValue state = WorldScene::State();
        const engine::StateValue* value = state.Find(key);
        return value && value->GetKind() == engine::StateValue::Kind::Text ? value->AsText() : "";
    }
};

TEST_F(EffectsWorldTest, TheStateReportsTheLoudestMoodAndTheSoundsOfTheLastSecond) {
    Launch();
    EXPECT_EQ(State("music"), "exploring");
    Play();
    Click("settings");
    engine::StateValue state = WorldScene::State();
    const engine::StateValue* sounds = state.Find("sounds");
    ASSERT_NE(sounds, nullptr);
    // The click on Play is 2.5 seconds old by now and has dropped out of the report, which leaves
    // the one from the settings button.
    ASSERT_EQ(sounds->Size(), 1u);
    EXPECT_EQ(sounds->Items()[0].AsText(), "click");
    Click("Close");
    // Longer than the one second the report looks back, so the click on Close is gone too.
    Seconds(1.2);
    EXPECT_EQ(WorldScene::State()["sounds"].Size(), 0u);

    WorldScene::RunCommand("music", "combat");
    Seconds(3.1);
    EXPECT_EQ(State("music"), "combat");
    WorldScene::RunCommand("music", "exploring");
    Seconds(3.1);
    EXPECT_EQ(State("music"), "exploring");
    EXPECT_THROW(WorldScene::RunCommand("effect", "sparkles"), std::runtime_error);
    // A known effect name takes its position as three numbers after it.
    EXPECT_NO_THROW(WorldScene::RunCommand("effect", "nova 1 0 1"));
}

TEST_F(EffectsWorldTest, MuteAndVolumesChosenInTheSettingsSurviveARestart) {
    Launch();
    Play();
    Click("settings");
    Seconds(0.5);  // the menu's buttons pop in
    Click("Mute Music");
    ASSERT_NE(Slider(VolumeSliderUi::Kind::Music), nullptr);
    Slider(VolumeSliderUi::Kind::Music)->slider->SetValue(3);
    Slider(VolumeSliderUi::Kind::Effects)->slider->SetValue(6);
    // The label beside the slider is compared after a frame has run with the new value.
    Frames(1);
    EXPECT_TRUE(MusicJukebox::IsMuted());
    EXPECT_EQ(Slider(VolumeSliderUi::Kind::Music)->value->Text(), "3");

    // A second launch inside the same test stands for the restart. Pointers into the first game
    // are not reused: the audio system and the sliders are looked up again.
    Launch();
    EXPECT_TRUE(MusicJukebox::IsMuted());
    EXPECT_EQ(SoundSettings::MusicVolume(), 3);
    auto* audio = game->scene.GetSystem<engine::AudioSystem>();
    EXPECT_NEAR(audio->GroupVolume("effects"), SoundSettings::StepDecibels(6), 1e-4);
    Seconds(3.1);
    // Music is still muted here, yet the source keeps the volume of step 3. Muting therefore has
    // to work by other means than this volume, or the chosen step would be lost.
    EXPECT_NEAR(MusicJukebox::Instance().outAboutMusic->Volume(), engine::DecibelsToGain(SoundSettings::StepDecibels(3)), 1e-4);
    Play();
    Click("settings");
    Seconds(0.5);
    EXPECT_EQ(Slider(VolumeSliderUi::Kind::Effects)->slider->Value(), 6.f);
    Click("Unmute Music");
    EXPECT_FALSE(MusicJukebox::IsMuted());
}

}  // namespace

namespace {

using namespace quorrin;

TEST_F(EffectsWorldTest, TheForgottenShrinePlaysTheSadThemeWhileThePlayerIsThere) {
    Launch();
    Play();
    engine::Object* shrine = game->scene.FindObject("ForgottenShrine");
    ASSERT_NE(shrine, nullptr);
    // A bare object with the player's name and a collider stands in for the player, so the test
    // can place it by hand.
    auto& player = game->scene.CreateObject("Player");
    player.AddComponent<engine::SphereCollider>(0.5f);
    player.GetTransform().localPosition = {0, 1, 0};
    Seconds(3.2);
    EXPECT_EQ(State("music"), "village") << "play starts in the village";
    player.GetTransform().localPosition = shrine->GetTransform().Position() + glm::vec3(3, 1, 0);
    Seconds(3.2);
    EXPECT_EQ(State("music"), "sad");
    player.GetTransform().localPosition = {0, 1, 0};
    Seconds(3.2);
    // This is the same spot that gave "village" at the start. Coming back from the shrine is
    // expected to lead to the exploring music, not to the theme that play began with.
    EXPECT_EQ(State("music"), "exploring");
}

}  // namespace
