/*
 * Runs the whole windowed loop on the desert scene until the screenshot frame is reached, and
 * checks the picture, the draw counts and the exit code. The UI hook adds one panel per frame; the
 * after-draw hook reads the last frame's pixels while the renderer still exists, and the file is
 * checked once the loop has returned.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "demo_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/window_runner.h"
#include "engine/ui/draw_list.h"

using namespace engine;

namespace {

std::string OutputPath(const char* name) {
    const char* dir = std::getenv("QUORRIN_SCREENSHOT_DIR");
    // The folder is not created here; without the variable the system's temporary folder is used.
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

void DrawPanel(UiDrawList& list, glm::vec2 screen) {
    UiQuad panel;
    // The panel starts at screen.y - 96 and is 72 tall, so 24 units remain to screen.y, matching
    // the left margin. Its corners go round the rectangle, not row by row.
    glm::vec2 a{24.f, screen.y - 96.f}, size{260.f, 72.f};
    panel.corners[0] = a;
    panel.corners[1] = a + glm::vec2(size.x, 0);
    panel.corners[2] = a + size;
    panel.corners[3] = a + glm::vec2(0, size.y);
    panel.size = size;
    panel.cornerRadius = 18.f;
    panel.color = {0.25f, 0.16f, 0.1f, 0.75f};
    list.quads.push_back(panel);
}

}  // namespace

TEST(WindowRunner, ScreenshotOfDesertIsColourful) {
    Scene scene;
    demo::BuildDesert(scene);
    WindowSettings settings;
    settings.screenshotPath = OutputPath("render_desert.png");
    settings.screenshotFrames = 20;
    settings.vsync = false;
    // A picture left by an earlier run would otherwise pass the file checks below.
    std::remove(settings.screenshotPath.c_str());

    std::set<std::uint32_t> colours;
    int frames = 0;
    FrameHooks hooks;
    hooks.buildUi = DrawPanel;
    hooks.afterDraw = [&](Renderer& renderer, int frame) {
        frames = frame;
        if (frame != settings.screenshotFrames) return;
        PixelImage image = renderer.ReadPixels();
        // Each pixel is four bytes; the first three are packed into one number and the fourth is
        // ignored, so 1, 2, 3 becomes 197121.
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            colours.insert(image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16);
        EXPECT_GT(renderer.Stats().shadowDraws, 0);
        EXPECT_GT(renderer.Stats().particleQuads, 0);
        EXPECT_EQ(renderer.Stats().uiQuads, 1);
    };
    ASSERT_EQ(RunWindowed(scene, settings, hooks), 0);
    EXPECT_EQ(frames, 20);
    EXPECT_GT(colours.size(), 500u) << "the picture looks blank";
    ASSERT_TRUE(std::filesystem::exists(settings.screenshotPath));
    EXPECT_GT(std::filesystem::file_size(settings.screenshotPath), 10000u);
}

TEST(WindowRunner, UnwritableScreenshotPathFails) {
    Scene scene;
    demo::BuildDesert(scene);
    WindowSettings settings;
    settings.screenshotPath = "/nonexistent-folder/shot.png";
    // One frame is enough to reach the save, and its failure has to show in the return value, 1
    // instead of 0.
    settings.screenshotFrames = 1;
    EXPECT_EQ(RunWindowed(scene, settings), 1);
}

// The GL driver is unloaded at exit and leaves its own allocations behind, reported from an
// unknown module that no suppression can name; leaks in our code are caught by the headless
// render tests, which run the same scene code without a driver.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
