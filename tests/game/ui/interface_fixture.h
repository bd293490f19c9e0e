/*
 * Gives each interface test a scene of its own and resets the state that outlives a scene: the
 * popup queue, the current-scene pointer and the assets are static, so set-up and tear-down both
 * deal with them. A test acts through the helpers, which press a button by its caption and then
 * run a frame, and reads the result back as the names of visible texts and live screens. Time
 * moves only when the harness is told to advance it.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/assets.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/title/title_scenery.h"
#include "game/title/title_screen_ui.h"
#include "game/ui/game_interface.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_state.h"
#include "support/authored_effects.h"
#include "support/harness.h"
#include "support/press_button.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// A scene with the game's services and its whole interface, headless, saving into a fresh
// folder. The title screen is up after the first frame.
class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("ui");
        folder = dataFolder->Path();
        quorrin::PopupChain::Clear();
        quorrin::GameScene::Set(&h.scene);
        ui = &h.scene.AddSystem<engine::UiSystem>();
        ui->SetScreenSize({1280, 720});
        audio = &h.scene.AddSystem<engine::AudioSystem>(engine::AudioSettings{true});
        // Emptied before the effects are built, so a test starts with its own assets and not with
        // those of the test before it.
        quorrin::Assets::Clear();
        BuildAuthoredEffects(h.scene, *audio);
        quorrin::SaveManager::AddWriter(h.scene);
        auto& services = h.scene.CreateObject("services");
        quorrin::GlobalSaveData authored;
        authored.dataName = "test";
        services.AddComponent<quorrin::GameManager>(authored);
        services.AddComponent<quorrin::TimeManager>();
        services.AddComponent<quorrin::EconomySystem>();
        // The title screen is made from the scene's templates by this name, so the registration
        // has to come before the first frame.
        h.scene.Templates().Register("TitleScreenUi", &quorrin::TitleScreenUi::Build);
        // What the title's Play puts away.
        h.scene.CreateObject("TitleCamera").AddComponent<quorrin::TitleCamera>();
        h.scene.CreateObject("TitleScenery").AddComponent<quorrin::TitleScreenEnvironment>();
        quorrin::GameInterface::Build(h.scene);
        h.Frame();
    }
    void TearDown() override {
        // The scene goes while the scene pointer is still set, so whatever looks the scene up on
        // its way out still finds it.
        h.scene.Clear();
        quorrin::GameScene::Set(nullptr);
        quorrin::Assets::Clear();
        quorrin::PopupChain::Clear();
        // Released after the scene, so that nothing in the scene outlives the folder it saves
        // into.
        dataFolder.reset();
    }

    // Presses and releases the topmost button with this caption, as a player would.
    void Click(const std::string& caption) {
        // A missing button fails the test but returns only from this helper: the caller's next
        // lines still run.
        ASSERT_TRUE(PressButton(h.scene, caption));
        h.Frame();
    }
    static bool Has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    static long Count(const std::vector<std::string>& list, const std::string& item) {
        return std::count(list.begin(), list.end(), item);
    }
    bool Visible(const std::string& text) const { return Has(quorrin::VisibleTexts(), text); }
    bool Live(const std::string& screen) const { return Has(quorrin::LiveScreenNames(), screen); }
    float TimeScale() { return h.scene.Time().game.timeScale; }

    // A stand-in template for a screen that a later subsystem builds.
    void RegisterStandIn(const std::string& screenClass) {
        // The name is captured by value because the registered template outlives this call.
        h.scene.Templates().Register(screenClass, [screenClass](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
            auto& object = scene.CreateObject(screenClass, parent);
            auto& root = quorrin::UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>(screenClass);
            object.AddComponent<quorrin::UiElement>(root, screenClass);
            return object;
        });
    }

    // The file name follows the dataName given in SetUp, "test", so the two have to change
    // together.
    std::filesystem::path SaveFile() const { return folder / "BinarySaveData" / "test.dat"; }

    std::unique_ptr<TempDataFolder> dataFolder;
    std::filesystem::path folder;
    Harness h;
    // Borrowed: the scene owns both systems.
    engine::UiSystem* ui = nullptr;
    engine::AudioSystem* audio = nullptr;
};

}  // namespace testing_support
