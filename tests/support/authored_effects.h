#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "game/effects/effects_setup.h"
#include "game/effects/game_sounds.h"

namespace testing_support {

inline std::string AuthoredText(const std::string& file) {
    std::ifstream in(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline engine::DataNode AuthoredNode(const std::string& file) { return engine::DataNode::Parse(AuthoredText(file), file); }

// The effects services a running world always has (the particle and audio creators, the
// jukebox), built from the authored data into a scene made by hand. The scene needs its audio
// system; the game's sounds are registered into it. Clear quorrin::Assets when done.
inline quorrin::EffectsContent BuildAuthoredEffects(engine::Scene& scene, engine::AudioSystem& audio) {
    quorrin::RegisterGameSounds(audio.Clips());
    quorrin::EffectsContent content = quorrin::EffectsContent::Read(
        AuthoredNode("effects.json"), AuthoredNode("sounds.json"), AuthoredNode("animation_effects.json"), audio.Clips());
    quorrin::EffectsSetup::Build(scene, content);
    return content;
}

}  // namespace testing_support
