#pragma once

namespace engine {
class ClipLibrary;
}

namespace quorrin {

// The game's sounds, synthesized from the engine's oscillators, noise and envelopes so that no
// recorded audio ships with the game. One-shots: click, pop, chime, coin_jingle, thud, whoosh,
// noise_burst, fanfare, low_rumble, zap, growl, fall, step, sand_step, spell_launch,
// spell_impact, crit_hit, hit_thump, creature_die, coin, pickup, build_fanfare, camel_grunt,
// chirp, level_up, door_close, boss_rise, boss_die; loops: fire_crackle, and the music
// music_dunes, music_oasis, music_battle, music_lament. Registered, not rendered: each is made
// on its first use.
void RegisterGameSounds(engine::ClipLibrary& library);

// The four music tracks alone (a part of the above).
void RegisterMusicTracks(engine::ClipLibrary& library);

}  // namespace quorrin
