/*
 * Registers the game's sounds in two clip libraries, renders them through one and compares each
 * length with what the other promises. Loudness is held between two bounds, and music tracks also
 * have their loop seam and average level checked. Those music checks read the samples as stereo
 * pairs and follow the first channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "game/effects/game_sounds.h"

using engine::AudioClip;
using engine::ClipLibrary;

TEST(GameSounds, EveryClipIsCleanAndMusicLoopsLastOverAMinute) {
    // No clip is taken from the first library, so the length it gives is the described one, not
    // one measured after rendering.
    ClipLibrary described, clips;
    quorrin::RegisterGameSounds(described);
    quorrin::RegisterGameSounds(clips);
    EXPECT_EQ(clips.Names().size(), 34u) << "30 sounds and 4 music tracks";
    for (const auto& name : clips.Names()) {
        double promised = described.Describe(name)->Seconds();
        const AudioClip* clip = clips.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_FALSE(clip->samples.empty()) << name;
        EXPECT_DOUBLE_EQ(clip->Seconds(), promised) << name << " is as long as it says before rendering";
        int peak = 0;
        // The sign is dropped, so a dip to -12000 counts as a peak of 12000.
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << name << " is audible";
        EXPECT_LT(peak, 32000) << name << " leaves headroom";
        if (name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(clip->loopable) << name;
            EXPECT_GE(clip->Seconds(), 60) << name;
            EXPECT_LT(clip->Seconds(), 90) << name;
            // Seamless: the step from the last sample back to the first is no bigger than the
            // steps inside the track.
            std::size_t frames = clip->samples.size() / 2;
            int largest = 0;
            double sumSquares = 0;
            for (std::size_t i = 1; i < frames; ++i) {
                largest = std::max(largest, std::abs(clip->samples[2 * i] - clip->samples[2 * i - 2]));
                sumSquares += static_cast<double>(clip->samples[2 * i]) * clip->samples[2 * i];
            }
            EXPECT_LE(std::abs(clip->samples[0] - clip->samples[2 * frames - 2]), largest) << name;
            // Scaled to a range of 0 to 1: an rms of 4096 in sample units becomes 0.125, inside
            // the limits below.
            double rms = std::sqrt(sumSquares / static_cast<double>(frames)) / 32768.0;
            EXPECT_GT(rms, 0.08) << name << " is not too quiet";
            EXPECT_LT(rms, 0.3) << name << " is not squashed flat";
        }
    }
}

