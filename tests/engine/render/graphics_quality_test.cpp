/*
 * Checks how a drawing quality level is picked, overridden and turned into a world size, and how
 * frame times are summed up. A level comes from the renderer's name and the core count unless a
 * player's choice is set, and on a software rasterizer the automatic level uses settings of its
 * own that limit the pixels drawn. GraphicsQuality and FrameRate keep their state in statics
 * shared by the tests, so tests set the renderer they need, take back their choice at the end, or
 * reset first.
 */
#include <gtest/gtest.h>

#include "engine/render/frame_rate.h"
#include "engine/render/graphics_quality.h"

namespace engine {
namespace {

using Level = GraphicsQuality::Level;

TEST(GraphicsQuality, ChosenFromTheRendererAndTheCores) {
    // By these cases a software rasterizer gets low on one core, medium from 2 to 7 and high at
    // 16, while a graphics card gets high even on one. The Radeon's name contains "LLVM" as well,
    // so that word alone must not mark a renderer as software.
    const struct {
        const char* renderer;
        unsigned cores;
        Level expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, Level::Low},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, Level::Medium},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 7, Level::Medium},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 16, Level::High},
        {"softpipe", 4, Level::Medium},
        {"Google SwiftShader", 1, Level::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1, Level::High},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 2, Level::High},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphicsQuality::For(c.renderer, c.cores), c.expected) << c.renderer << " " << c.cores;
    EXPECT_GE(GraphicsQuality::UsableCores(), 1u);
}

TEST(GraphicsQuality, APlayersChoiceHoldsUntilItIsTakenBack) {
    GraphicsQuality::RendererFound("llvmpipe");
    GraphicsQuality::Choose(Level::Low);
    EXPECT_EQ(GraphicsQuality::Current(), Level::Low);
    GraphicsQuality::Choose(std::nullopt);
    EXPECT_EQ(GraphicsQuality::Current(), GraphicsQuality::Automatic());

    for (Level level : {Level::Low, Level::Medium, Level::High})
        EXPECT_EQ(GraphicsQuality::Parse(GraphicsQuality::Name(level)), level);
    // Parsing is exact: another case, a leading space or an empty text gives no level instead of a
    // near match.
    for (const char* text : {"", "ultra", "Medium", " low"}) EXPECT_FALSE(GraphicsQuality::Parse(text)) << text;

    // Each level up draws at least as much as the one below.
    for (Level level : {Level::Low, Level::Medium}) {
        const auto& lower = GraphicsQuality::Of(level);
        // Relies on the levels being numbered in rising order without gaps. The loop stops at
        // medium because high has no level above it.
        const auto& higher = GraphicsQuality::Of(static_cast<Level>(static_cast<int>(level) + 1));
        EXPECT_LE(lower.renderScale, higher.renderScale);
        EXPECT_LE(lower.shadowMapSize, higher.shadowMapSize);
    }
    EXPECT_LT(GraphicsQuality::Of(Level::Low).renderScale, 1.f) << "low draws the world below the window's size";
}

TEST(GraphicsQuality, OnASoftwareRasterizerTheAutomaticLevelDrawsTheWorldSmallerAndABigWindowNoBigger) {
    const auto area = [](glm::ivec2 size) { return static_cast<long>(size.x) * size.y; };
    const auto& soft = GraphicsQuality::AutomaticSettings(Level::Medium, true);
    const glm::ivec2 hd = GraphicsQuality::WorldSize(soft, {1280, 720});
    // The bounds for 1280 x 720 are 460800 and 230400 pixels; the lower one is what 640 x 360
    // would give.
    EXPECT_LT(area(hd), area({1280, 720}) / 2) << "a software rasterizer draws the world below the window's size";
    EXPECT_GT(area(hd), area({1280, 720}) / 4) << "but sharper than low's half width";
    EXPECT_NEAR(static_cast<float>(hd.x) / hd.y, 1280.f / 720.f, 0.01f);
    const glm::ivec2 full = GraphicsQuality::WorldSize(soft, {1920, 1080});
    // The extra 1920 leaves room for rounding the sides to whole pixels.
    EXPECT_LE(area(full), area(hd) + 1920) << "a larger window is drawn at no more pixels";
    EXPECT_NEAR(static_cast<float>(full.x) / full.y, 1920.f / 1080.f, 0.01f);
    // About two thirds of each side: 133.3 and 66.7, rounded to the nearest pixel. The next case
    // shows that a side does not shrink to 0.
    EXPECT_EQ(GraphicsQuality::WorldSize(soft, {200, 100}), glm::ivec2(133, 67));
    EXPECT_EQ(GraphicsQuality::WorldSize(soft, {1, 1}), glm::ivec2(1, 1));

    // A graphics card, and a level the player chose, draw the level as it stands.
    for (Level level : {Level::Low, Level::Medium, Level::High})
        EXPECT_EQ(&GraphicsQuality::AutomaticSettings(level, false), &GraphicsQuality::Of(level));
    EXPECT_EQ(GraphicsQuality::WorldSize(GraphicsQuality::Of(Level::Medium), {1920, 1080}), glm::ivec2(1920, 1080));
    GraphicsQuality::RendererFound("llvmpipe (LLVM 15.0.6, 256 bits)");
    GraphicsQuality::Choose(Level::Medium);
    // Addresses are compared, not values, so both calls must return a reference to the same
    // settings object. With a software renderer found just above, this proves that a choice
    // bypasses the automatic settings.
    EXPECT_EQ(&GraphicsQuality::CurrentSettings(), &GraphicsQuality::Of(Level::Medium));
    GraphicsQuality::Choose(std::nullopt);
    EXPECT_EQ(&GraphicsQuality::CurrentSettings(),
              &GraphicsQuality::AutomaticSettings(GraphicsQuality::Automatic(), true));
}

}  // namespace
}  // namespace engine

// The window benchmark's reading: the times between shown frames since the last reading.
TEST(FrameRate, TakeTimesGivesTheMedianThe99thPercentileAndTheWorstFrameThenStartsAgain) {
    engine::FrameRate::Reset();
    double now = 100;
    // The first call only starts the clock: 101 calls make 100 intervals. They add up to 99 x 10 +
    // 50 = 1040 ms, hence the 1.04 in the rate below.
    engine::FrameRate::FrameShown(now);
    // 99 frames of 10 ms and one hitch of 50 ms.
    for (int i = 0; i < 99; ++i) engine::FrameRate::FrameShown(now += 0.010);
    engine::FrameRate::FrameShown(now += 0.050);
    const engine::FrameRate::Times t = engine::FrameRate::TakeTimes();
    EXPECT_EQ(t.frames, 100);
    EXPECT_NEAR(t.medianMs, 10, 1e-6);
    EXPECT_NEAR(t.p99Ms, 50, 1e-6) << "the one long frame is the slowest 1 %";
    EXPECT_NEAR(t.worstMs, 50, 1e-6);
    EXPECT_NEAR(t.fps, 100 / 1.04, 1e-6);
    EXPECT_EQ(engine::FrameRate::TakeTimes().frames, 0) << "a reading starts the next one";
    // Measured from the last frame before the reading, so taking the times must empty the list but
    // keep the moment of the latest frame.
    engine::FrameRate::FrameShown(now += 0.020);
    EXPECT_NEAR(engine::FrameRate::TakeTimes().worstMs, 20, 1e-6);
}
