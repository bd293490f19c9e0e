// The authored looks, sounds and animation effects: everything named resolves, and a fault in
// the files is reported as "file: field: problem".
#include <nlohmann/json.hpp>

#include "effects_fixture.h"
#include "game/effects/audio_creator.h"
#include "game/effects/game_sounds.h"
#include "game/effects/particle_creator.h"

namespace {

using namespace quorrin;
using testing_support::AuthoredText;
using testing_support::EffectsTest;

TEST_F(EffectsTest, EveryNamedEffectAndClipOfTheGameResolves) {
    ParticleCreator& creator = ParticleCreator::Instance();
    // Walks the creator's own table of fields, so an effect added there is checked without
    // touching this test.
    for (const auto& field : ParticleCreator::Fields()) {
        // The table holds pointers to members, which give the name stored in this creator for each
        // field.
        const std::string& name = creator.*field.member;
        EXPECT_TRUE(h.scene.Templates().Has(name)) << field.name;
        engine::Object& effect = h.scene.Instantiate(name);
        EXPECT_FALSE(effect.Children().empty()) << field.name << " shows something";
    }
    const SoundReferences& sounds = AudioCreator::References();
    // Sounds have a table of the same sort; a clip must exist and last longer than 0.05 s to pass.
    for (const auto& [field, member] : SoundReferences::Fields())
        EXPECT_GT(audio->ClipLength(sounds.*member), 0.05) << field;
    for (const char* set : {"player", "creature", "companion"})
        EXPECT_NE(AnimationEffects::CharacterEffectSet::Named(set), nullptr) << set;
}

// One edit of an authored file and the fault it must produce.
struct Fault {
    // Names the one file to be changed; the other two are read as authored.
    const char* file;
    // Changes the parsed file in place, before it is turned back into text.
    std::function<void(nlohmann::json&)> edit;
    // The complete message, compared word for word.
    const char* message;
};

// Reads the three files together with one edit applied and returns the message of the fault, so
// any complaint comes from that edit.
std::string ReadWith(const Fault& fault) {
    auto text = [&](const char* file) {
        auto json = nlohmann::json::parse(AuthoredText(file));
        if (std::string(file) == fault.file) fault.edit(json);
        // The name passed here is what the reader puts at the front of its messages, which is why
        // each file is parsed under its own.
        return engine::DataNode::Parse(json.dump(), file);
    };
    engine::ClipLibrary clips;
    // Registered before the reading, since the clip names in the sounds file are looked up in this
    // library.
    quorrin::RegisterGameSounds(clips);
    try {
        EffectsContent::Read(text("effects.json"), text("sounds.json"), text("animation_effects.json"), clips);
    } catch (const engine::DataError& e) {
        return e.what();
    }
    // Returned when the reading accepts the edit; it matches no expected message, so the
    // comparison fails and shows it.
    return "no fault";
}

TEST(AuthoredEffects, AFaultNamesItsFileAndField) {
    // The edits cover missing fields, unknown fields, names that lead nowhere and values out of
    // range. Positions in a message count from 0, so layers[1] is the second layer. The pitch
    // range of 1.5 to 2.5 is in order but its upper end passes 2.
    const Fault faults[] = {
        {"effects.json", [](auto& j) { j.erase("nova"); }, "effects.json: nova: is missing"},
        {"effects.json", [](auto& j) { j["firework"]["layers"][0]["looping"] = true; },
         "effects.json: firework: loops for ever but is spawned to remove itself: give it a lifetime or stop its loops"},
        {"effects.json", [](auto& j) { j["hitParticles"]["layers"][0]["picture"] = "skull"; },
         "effects.json: hitParticles.layers[0].picture: must be one of disc, ring, star, spark, heart, puff, square"},
        {"effects.json", [](auto& j) { j["hearts"]["layers"][0]["colour"] = "#ff0000"; },
         "effects.json: hearts.layers[0].colour: is not a field of an effect's look"},
        {"effects.json", [](auto& j) { j["nova"]["layers"][1].erase("burst"); },
         "effects.json: nova.layers[1]: emits nothing: give it a burst, bursts or a rate"},
        {"sounds.json", [](auto& j) { j["clips"]["footstep"] = "tap_dance"; },
         "sounds.json: clips.footstep: no sound clip named \"tap_dance\""},
        {"sounds.json", [](auto& j) { j["clips"].erase("earthquake"); }, "sounds.json: clips.earthquake: is missing"},
        {"sounds.json", [](auto& j) { j["music"]["sad"] = ""; }, "sounds.json: music.sad: must not be empty"},
        {"animation_effects.json", [](auto& j) { j["player"][0]["particles"][0]["particlePrefab"] = "glitter"; },
         "animation_effects.json: player[0].particles[0].particlePrefab: no effect named \"glitter\""},
        {"animation_effects.json", [](auto& j) { j["player"][0]["sound"][0]["randomPitch"] = {1.5, 2.5}; },
         "animation_effects.json: player[0].sound[0].randomPitch: must be a range within 0 to 2, lowest first"},
    };
    // Every case starts from newly parsed text, so the edits do not add up.
    for (const Fault& fault : faults) EXPECT_EQ(ReadWith(fault), fault.message);
}

}  // namespace
