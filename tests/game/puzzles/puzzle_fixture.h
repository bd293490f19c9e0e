/*
 * Builds a headless game around one small puzzle and gives tests the handles to play it. SetUp
 * lays out a temporary folder of authored data, Launch builds a scene from it, and the helpers
 * then find pieces, slots and the board inside that running scene. A usual test goes from Launch
 * to Collect, then OpenBoard, then Place or Drag, and reads the outcome from a slot or from
 * Progress. Nearly all the helpers reach through the game pointer, so they need Launch first, and
 * what they return belongs to that launch.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/boot/authored_data.h"
#include "game/boot/world_scene.h"
#include "game/core/game_scene.h"
#include "game/core/install.h"
#include "game/economy/install.h"
#include "game/effects/install.h"
#include "game/puzzles/install.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/install.h"
#include "game/ui/popup_info_ui.h"
#include "support/harness.h"
#include "support/temp_data_folder.h"

namespace testing_support {

// One small puzzle, its seven slots spread out so no slot is near another, and seven pieces
// lying well apart in the sand.
inline const char* kFixturePuzzles = R"({
  "shapes": {"Diamond": [0.5, 0.5], "LargeTriangle": [1.0, 0.5], "MediumTriangle": [0.7071, 0.3536],
             "SmallTriangle": [0.5, 0.25], "Parallelogramm": [0.75, 0.25]},
  "puzzles": [{
    "puzzleName": "Test Stone", "position": [20, 0, 20], "rewardGold": 25,
    "slots": [
      {"shape": "LargeTriangle", "position": [-160, 120], "rotation": 0},
      {"shape": "LargeTriangle", "position": [60, 120], "rotation": 0, "allow180degreeRotation": true},
      {"shape": "MediumTriangle", "position": [-160, 0], "rotation": 45},
      {"shape": "SmallTriangle", "position": [0, 0], "rotation": 0},
      {"shape": "SmallTriangle", "position": [160, 0], "rotation": 90},
      {"shape": "Diamond", "position": [-120, -130], "rotation": 0, "allow180degreeRotation": true, "allow90degreeRotation": true},
      {"shape": "Parallelogramm", "position": [100, -130], "rotation": 0, "allow180degreeRotation": true}
    ],
    "pieces": [
      {"pieceName": "Big One", "shape": "LargeTriangle", "colour": "#c8643c", "position": [30, 0, 20]},
      {"pieceName": "Big Two", "shape": "LargeTriangle", "colour": "#a84f2f", "position": [40, 0, 20]},
      {"pieceName": "Middle", "shape": "MediumTriangle", "colour": "#d9824e", "position": [50, 0, 20]},
      {"pieceName": "Small Triangle", "shape": "SmallTriangle", "colour": "#e0956a", "position": [60, 0, 20]},
      {"pieceName": "Small Two", "shape": "SmallTriangle", "colour": "#8f4a30", "position": [70, 0, 20]},
      {"pieceName": "Square", "shape": "Diamond", "colour": "#b5603b", "position": [80, 0, 20]},
      {"pieceName": "Slant", "shape": "Parallelogramm", "colour": "#cf7446", "position": [90, 0, 20]}
    ]
  }]
})";

// The game's own services, interface and puzzles (built by their installers, as the game
// builds them), headless, with the small puzzle above in place of the authored ones.
class PuzzleTest : public ::testing::Test {
protected:
    // Prepares files only and starts no game, so a derived fixture can call this, swap the puzzles
    // with WritePuzzles and then Launch.
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>("puzzles");
        authored = dataFolder->Path() / "authored";
        // Must come before the copying, since copy_file creates no missing directories and throws
        // when it fails.
        std::filesystem::create_directories(authored);
        // The puzzle file is left out of this list because WritePuzzles supplies it.
        for (const char* file : {"world.json", "links.json", "start_record.json", "resources.json", "pickups.json",
                                 "effects.json", "sounds.json", "animation_effects.json"})
            std::filesystem::copy_file(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / file, authored / file);
        WritePuzzles(kFixturePuzzles);
    }
    // The scene goes first, while its folder and settings still stand, and the folder goes last.
    // The steps between reset static state, which would otherwise carry over into the next test of
    // the same process.
    void TearDown() override {
        game.reset();
        quorrin::GameScene::Set(nullptr);
        quorrin::PopupChain::Clear();
        quorrin::AuthoredData::SetFolder(quorrin::AuthoredData::DefaultFolder());
        dataFolder.reset();
    }

    // Replaces the whole file, as opening the stream truncates it. The temporary stream closes at
    // the end of the statement, so the text is on disk before a following Launch.
    void WritePuzzles(const std::string& text) { std::ofstream(authored / "puzzles.json") << text; }

    // Calling it a second time acts as a restart: a new scene is built while the data folder stays
    // as the last game left it. References and pointers taken from the earlier scene are dead
    // afterwards.
    Harness& Launch() {
        // Without this the new Harness would be constructed while the old one still lives, because
        // the assignment below destroys the old one only after make_unique has returned.
        game.reset();
        quorrin::AuthoredData::SetFolder(authored);
        game = std::make_unique<Harness>();
        quorrin::WorldScene::PrepareEngine(game->scene, true);
        quorrin::WorldScene::Build(game->scene, std::vector<quorrin::InstallFunction>{
                                                    &quorrin::core::Install, &quorrin::economy::Install, &quorrin::effects::Install,
                                                    &quorrin::ui::Install, &quorrin::puzzles::Install});
        game->Frame();
        return *game;
    }

    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }

    // A piece already marked for destruction counts as gone, even while the scene still lists it.
    // Null means no such piece lies in the world.
    quorrin::MysteryPiece* WorldPiece(const std::string& name) {
        for (auto* piece : Scene().FindComponents<quorrin::MysteryPiece>())
            if (piece->GetObject().Name() == name && !piece->GetObject().IsDestroying()) return piece;
        return nullptr;
    }
    quorrin::WorldPuzzle& Stone() { return *Scene().FindComponent<quorrin::WorldPuzzle>(); }
    // Picks a piece up the way walking into it does, and lets the frame end.
    void Collect(const std::string& name) {
        auto* piece = WorldPiece(name);
        // A fatal assertion leaves only this function, so CollectAll would still go on to the next
        // name.
        ASSERT_NE(piece, nullptr) << name;
        piece->PickupObject();
        game->Frame();
    }
    // A find shows a card in the corner and stops nothing: a moment for it to pop in.
    void SeeFoundCard() { game->RealSeconds(0.3); }
    void CollectAll() {
        for (const char* name : {"Big One", "Big Two", "Middle", "Small Triangle", "Small Two", "Square", "Slant"})
            Collect(name);
    }
    // Finds the draggable piece on the interface, not the one in the sand, so the name has to be
    // collected first. It returns a reference and has no null to give, hence the throw, which
    // fails the test.
    quorrin::TangramPieceUi& Piece(const std::string& name) {
        for (auto* piece : Scene().FindComponents<quorrin::TangramPieceUi>())
            if (piece->data && piece->data->pieceName == name) return *piece;
        throw std::runtime_error("no draggable piece " + name);
    }
    // Counts from zero in the order the puzzle lists its slots: 3 is the first SmallTriangle, 5
    // the Diamond. An index past the end throws.
    quorrin::SolutionTangramPieceUi& Slot(std::size_t index) {
        return *quorrin::SolutionTangramUi::Instance().solutionPieces.at(index);
    }
    void OpenBoard() {
        Stone().PickupObject();
        game->Frame();
    }
    // Where a piece or slot shows on the screen (window pixels).
    glm::vec2 OnScreen(glm::vec2 canvas) { return Ui().CanvasToScreen(canvas); }
    // Puts a piece down at a canvas point and angle, without the pointer.
    static void Place(quorrin::TangramPieceUi& piece, glm::vec2 canvas, float angle) {
        // Only the position and angle change here. Nothing is judged until the test calls
        // CheckSolved on a slot or LetGo on a piece.
        piece.widget->SetCanvasPosition(canvas);
        piece.widget->rect.rotation = angle;
    }
    std::string Progress() { return quorrin::PuzzleUi::Instance().debugCorrectText->Text(); }
    std::vector<std::string> Menus() { return quorrin::CanvasMenuUi::OpenNames(); }

    // A drag the way a player makes one: press, a few frames of moving, release.
    void Drag(glm::vec2 from, glm::vec2 to) {
        auto& input = Scene().GetInput();
        input.PointerPress(from);
        game->Frame();
        // Each step gets a frame of its own, so the game sees a moving pointer and not one jump.
        // From x 0 to x 80 the stops are 10, 20 and so on to 80; the last lands exactly on the
        // target, so the release happens where the pointer already is. Dividing by a float
        // matters, as whole-number division would give 0 until the final step.
        for (int i = 1; i <= 8; ++i) {
            input.PointerMove(from + (to - from) * (i / 8.f));
            game->Frame();
        }
        input.PointerRelease(to);
        game->Frame();
    }

    // Declared before the game so that it is destroyed after it, members being torn down in
    // reverse order.
    std::unique_ptr<TempDataFolder> dataFolder;
    std::filesystem::path authored;
    std::unique_ptr<Harness> game;
};

}  // namespace testing_support
