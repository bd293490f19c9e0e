/*
 * Connects effects, sounds and music to the game at start-up. Install makes sure there is an audio
 * system, registers the clips, reads and builds the content, and then adds the saved mute switch,
 * the state entries and the text commands. The commands parse their arguments as words and throw a
 * runtime_error for a name they do not know.
 */
#include "game/effects/install.h"

#include <sstream>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "game/effects/effects_setup.h"
#include "game/effects/game_sounds.h"
#include "game/effects/music_jukebox.h"
#include "game/effects/particle_creator.h"
#include "game/effects/player_body.h"

namespace quorrin::effects {

namespace {

void ChangeMood(const std::string& arguments) {
    std::istringstream in(arguments);
    std::string mood;
    in >> mood;
    // Empty arguments leave the mood empty and end in the error below; words after the first are
    // ignored.
    if (mood == "exploring") MusicJukebox::PlayOutAboutMusic();
    else if (mood == "village") MusicJukebox::PlayVillageMusic();
    else if (mood == "combat") MusicJukebox::PlayCombatMusic();
    else if (mood == "sad") MusicJukebox::PlaySadMusic();
    else throw std::runtime_error("music: the mood must be exploring, village, combat or sad, not \"" + mood + "\"");
}

// Shows an effect by its template name, at a point or beside the player.
void ShowEffect(engine::Scene& scene, const std::string& arguments) {
    std::istringstream in(arguments);
    std::string name;
    in >> name;
    if (!scene.Templates().Has(name)) throw std::runtime_error("effect: no effect named \"" + name + "\"");
    glm::vec3 at{0.f};
    // All three coordinates must parse. With "3 4" alone the read fails and the effect appears one
    // unit above the player's position, or at (0, 1, 0) if there is no player.
    if (!(in >> at.x >> at.y >> at.z)) {
        const engine::Object* player = PlayerBody::Find(scene);
        at = player ? player->GetTransform().Position() + glm::vec3(0, 1, 0) : glm::vec3(0, 1, 0);
    }
    ParticleCreator::Spawn(name, at);
}

}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    if (!audio) audio = &scene.AddSystem<engine::AudioSystem>(engine::AudioSettings{.headless = true});
    // Must come before EffectsContent::Read, which checks clip names against this library.
    RegisterGameSounds(audio->Clips());
    // Music rendered once is read back on later starts; a silent run never renders it.
    if (!audio->Silent()) EffectsSetup::UseSoundCache(scene);

    EffectsContent content = EffectsContent::Read(installer.Data("effects.json"), installer.Data("sounds.json"),
                                                  installer.Data("animation_effects.json"), audio->Clips());
    EffectsSetup::Build(scene, content);

    installer.OnLaunchLoad(LaunchSection::MusicMute,
                           [](const GlobalSaveData& record) { MusicJukebox::SetMuted(record.muteMusic); });
    installer.AddState("music", [] { return engine::StateValue(MoodName(MusicJukebox::Loudest())); });
    // Captures the scene by reference, so the scene must outlive this entry; the "effect" command
    // below relies on the same.
    installer.AddState("sounds", [&scene] { return engine::StateValue::Texts(EffectsSetup::RecentSounds(scene)); });
    installer.AddCommand("music", ChangeMood);
    installer.AddCommand("effect", [&scene](const std::string& arguments) { ShowEffect(scene, arguments); });
}

}  // namespace quorrin::effects
