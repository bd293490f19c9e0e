// quorrin-sound list | quorrin-sound wav CLIP FILE
// Lists the synthesized clips with their lengths, or renders one to a 16-bit stereo WAV file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/effects/game_sounds.h"

namespace {

// Lists the registered clips or renders one to a WAV file. main fills the library before looking
// anything up, then WriteWav sends the header numbers and samples through Put, which writes the
// low byte first on any machine, as RIFF needs: 0x0102 in two bytes goes out as 02 01. Exit status
// 2 means wrong arguments, 1 an unknown clip or a failed write.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const engine::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, so 200 bytes
    // of samples give 236.
    Put(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 2, 2);  // stereo
    Put(out, engine::AudioClip::kSampleRate, 4);
    // Bytes per second: two channels of two bytes make 4 per frame, the same 4 written next as the
    // block size.
    Put(out, engine::AudioClip::kSampleRate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, bytes, 4);
    for (std::int16_t s : clip.samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr, "usage: quorrin-sound list\n       quorrin-sound wav CLIP FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    engine::ClipLibrary clips;
    quorrin::RegisterGameSounds(clips);
    std::string command = argv[1];
    if (command == "list" && argc == 2) {
        for (const std::string& name : clips.Names()) {
            const engine::AudioClip* clip = clips.Get(name);
            std::printf("%-16s %7.2f s%s\n", name.c_str(), clip->Seconds(), clip->loopable ? "  loop" : "");
        }
        return 0;
    }
    if (command == "wav" && argc == 4) {
        const engine::AudioClip* clip = clips.Get(argv[2]);
        if (!clip) {
            std::fprintf(stderr, "quorrin-sound: no clip named \"%s\"\n", argv[2]);
            return 1;
        }
        if (!WriteWav(*clip, argv[3])) {
            std::fprintf(stderr, "quorrin-sound: could not write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    // A known command with the wrong number of arguments also falls through to here.
    return Usage();
}
