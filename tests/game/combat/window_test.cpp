#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.h"
#include "engine/render/window_runner.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "support/temp_data_folder.h"

namespace {

using namespace quorrin;

std::string OutputPath(const char* name) {
    const char* dir = std::getenv("QUORRIN_SCREENSHOT_DIR");
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

// In a real window: Play, then the keys held down and to the left, then down alone; the
// picture is taken with the player mid-stride in the village, the camera following.
TEST(PlayerInAWindow, WalksAfterPlayWithTheCameraFollowing) {
    testing_support::TempDataFolder data("window");
    engine::Scene scene;
    WorldScene::PrepareEngine(scene, true);
    WorldScene::Build(scene);
    engine::WindowSettings settings;
    settings.screenshotPath = OutputPath("player_walking.png");
    settings.screenshotFrames = 320;
    settings.vsync = false;
    std::filesystem::remove(settings.screenshotPath);

    glm::vec3 start(0.f), seen(0.f);
    engine::FrameHooks hooks;
    hooks.beforeFrame = [&](engine::Scene& s, float) {
        const auto frame = s.FrameCount();
        if (frame == 10) s.GetSystem<engine::UiSystem>()->QueueClick("Play", s.GetInput());
        if (frame == 200) {
            start = PlayerController::Position();
            s.GetInput().PressKey(engine::Key::S);
            s.GetInput().PressKey(engine::Key::A);
        }
        if (frame == 270) s.GetInput().ReleaseKey(engine::Key::A);
        seen = PlayerController::Position();
    };
    hooks.buildUi = [&scene](engine::UiDrawList& list, glm::vec2 screen) {
        auto* ui = scene.GetSystem<engine::UiSystem>();
        ui->SetScreenSize(screen);
        list = ui->BuildDrawList();
    };
    ASSERT_EQ(engine::RunWindowed(scene, settings, hooks), 0);
    EXPECT_TRUE(GameManager::IsInit());
    EXPECT_TRUE(std::filesystem::exists(settings.screenshotPath));
    EXPECT_GT(glm::distance(start, seen), 5.f) << "walked for two seconds";
    EXPECT_TRUE(PlayerController::Instance().moving);
    scene.Clear();
    GameScene::Set(nullptr);
}

}  // namespace

// The GL driver is unloaded at exit and leaves its own allocations behind, from a module no
// suppression can name; the headless tests run the same game code with the leak check on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
