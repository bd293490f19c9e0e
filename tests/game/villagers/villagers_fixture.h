/*
 * Gives the villager tests a launched game and short helpers to act on it and look at it. A test
 * calls Play() first, which launches and waits until the game is initialised; the other helpers
 * then work on that running game through its scene, its input and its static systems. Actions go
 * in as key presses, taps and clicks where a player would make them, and as direct calls where
 * only the result matters. Helpers that use ASSERT return void, as that macro requires.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/combat/player_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/core/save_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/villagers/dialogue_manager.h"
#include "game/villagers/job_board_ui.h"
#include "game/villagers/mission_generator.h"
#include "game/villagers/mission_instructor.h"
#include "game/villagers/tutorial_system.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_state.h"
#include "support/world_fixture.h"

namespace testing_support {

// The real world with its villagers, played the way a player plays it.
class QuestsTest : public WorldTest {
protected:
    // Goes through `game`, so it needs a launch first. A reference kept from it must not be used
    // after another launch.
    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }

    // Launches and presses Play.
    void Play() {
        Launch();
        Click("Play");
        // Looks once a frame and stops as soon as the game is ready. The limit of 600 frames turns
        // a start that never finishes into a failed assertion instead of a hang.
        for (int i = 0; i < 600 && !quorrin::GameManager::IsInit(); ++i) Frames(1);
        ASSERT_TRUE(quorrin::GameManager::IsInit());
        Seconds(0.5);
    }
    bool CanClick(const std::string& caption) { return Ui().FindButton(caption) != nullptr; }
    // Down for one frame and up for one, so calls in a row count as separate presses.
    void Space() {
        Scene().GetInput().PressKey(engine::Key::Space);
        Frames(1);
        Scene().GetInput().ReleaseKey(engine::Key::Space);
        Frames(1);
    }
    // A tap on the screen point where the object's origin shows, through the main camera.
    void TapObject(const std::string& name, float lift = 1.f) {
        engine::Object* target = Scene().FindObject(name);
        ASSERT_NE(target, nullptr) << name;
        auto* camera = engine::Camera::Main(Scene());
        ASSERT_NE(camera, nullptr);
        // `lift` raises the aim above the object's origin, so that the tap meets its body and not
        // the ground at its feet.
        glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position() + glm::vec3(0, lift, 0));
        // A point behind the camera would still give x and y, but the tap there would mean
        // nothing.
        ASSERT_GT(screen.z, 0);
        game->Tap({screen.x, screen.y});
    }
    // Plays a running dialogue to its end.
    void FinishDialogue() {
        Seconds(0.2);
        // Each round is one press of Space. Twenty rounds are the limit, so a dialogue that never
        // ends fails the assertion below.
        for (int i = 0; i < 20 && quorrin::DialogueManager::InDialogue(); ++i) Space();
        ASSERT_FALSE(quorrin::DialogueManager::InDialogue());
    }

    // Puts the player character at `at`, standing still.
    engine::Object& Player(const glm::vec3& at) {
        auto& player = quorrin::PlayerController::Instance();
        player.PlaceAt(at);
        return player.GetObject();
    }

    static quorrin::ResourceStruct Key(const std::string& name) { return quorrin::ResourceStruct(name); }
    static void Give(const std::string& name, int amount) { quorrin::ResourceInventory::Add(Key(name), amount); }
    static int Held(const std::string& name) { return quorrin::ResourceInventory::CountResources(Key(name)); }
    static const quorrin::ResourceData* Type(const std::string& name) { return quorrin::ResourceLookup::GetResourceData(name); }
    // Adds the id that the job tutorial itself leaves behind, so the board opens as it does for a
    // returning player.
    static void SeeJobTutorial() { quorrin::GameManager::SeenTutorials().Add(std::string("jobs")); }
    static bool Seen(const std::string& id) { return quorrin::TutorialSystem::IsSeen(id); }
    // Looks for a screen by its type name, whereas Visible() looks for a text on display.
    bool Live(const std::string& screen) const { return Has(quorrin::LiveScreenNames(), screen); }
    bool Visible(const std::string& text) const { return Has(quorrin::VisibleTexts(), text); }
    // Compares whole strings, so a part of a longer text does not count as found.
    static bool Has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    float TimeScale() { return Scene().Time().game.timeScale; }

    // The record as the save file holds it now.
    quorrin::GlobalSaveData SavedRecord() {
        // Read from the file on each call, so a change that is still only in memory does not
        // appear here.
        auto saved = quorrin::BinaryDataSaver::LoadData(quorrin::GameManager::SaveData());
        EXPECT_TRUE(saved != nullptr);
        // The empty record lets the calling test go on to its own checks after the failure has
        // been noted.
        return saved ? *saved : quorrin::GlobalSaveData{};
    }

    void OpenBoard() {
        // Opens the board without going through the instructor, then gives it time to come up
        // before anything is pressed.
        quorrin::UiFactory::JobBoard();
        Seconds(0.7);
        ASSERT_TRUE(Live("JobBoardUi"));
    }
    // Only for use while a board is open, as after OpenBoard().
    quorrin::JobBoardUi& Board() { return quorrin::JobBoardUi::Instance(); }
};

}  // namespace testing_support
