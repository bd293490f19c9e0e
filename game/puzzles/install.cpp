/*
 * Sets up the tangram puzzles from world.json and puzzles.json. The catalog is read and registered
 * first, then icons and templates, then the inventory and the screens, and last the stones and
 * pieces in the world. The hooks at the end report the puzzle state and carry progress into and
 * out of the world record.
 */
#include "game/puzzles/install.h"

#include "engine/ui/ui_system.h"
#include "game/core/world_layout.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/piece_viewer_ui.h"
#include "game/puzzles/puzzle_catalog.h"
#include "game/puzzles/puzzle_record.h"
#include "game/puzzles/puzzle_icons.h"
#include "game/puzzles/puzzle_state.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/turn_keys.h"
#include "game/puzzles/world_puzzles.h"
#include "game/ui/draw_layers.h"
#include "game/ui/ui_element.h"

namespace quorrin::puzzles {

namespace {

// Makes one stretched widget and a scene object tied to it, which serves as the parent of both the
// piece viewer and the board.
engine::Object& PuzzleScreens(engine::Scene& scene) {
    // The board is a window: popups and the windows opened over it draw above it.
    auto& root = DrawLayers::Canvas(UiOf(scene), DrawLayer::Windows).Add<engine::Widget>("PuzzleScreens");
    root.Stretch();
    auto& object = scene.CreateObject("PuzzleScreens");
    object.AddComponent<UiElement>(root);
    return object;
}

void RegisterTemplates(engine::Scene& scene) {
    auto& templates = scene.Templates();
    templates.Register("TangramPieceUi", &TangramPieceUi::Build);
    templates.Register("TangramRotator", &TangramRotator::Build);
    templates.Register("SolutionTangramPieceUi", &SolutionTangramPieceUi::Build);
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    const WorldLayout world = WorldLayout::Read(installer.Data("world.json"));
    // The catalog is local, but the viewer and the world objects are handed pointers and
    // references to its data, so that data needs an owner that outlasts this function.
    const PuzzleCatalog catalog = PuzzleCatalog::Read(installer.Data("puzzles.json"), world.bounds, world.villageCenter);
    catalog.Register();
    // The icons outlive a reload with the interface; they are painted once.
    auto& ui = UiOf(scene);
    // The one name "tangram" stands for the whole set: if it is there, no icon is painted.
    if (!ui.Icons().Has("tangram")) RegisterPuzzleIcons(ui.Icons(), catalog.AllPieces());
    RegisterTemplates(scene);

    scene.CreateObject("PieceInventory").AddComponent<PieceInventory>();
    auto& screens = PuzzleScreens(scene);
    auto& viewer = *TrangramPieceViewerUi::Build(scene, &screens).GetComponent<TrangramPieceViewerUi>();
    std::vector<const PuzzleData*> puzzles;
    for (const auto& puzzle : catalog.puzzles) puzzles.push_back(puzzle.data.get());
    viewer.SetPuzzles(puzzles);
    PuzzleUi::Build(scene, &screens).AddComponent<TurnKeys>();
    PiecesButtonUi::Build(scene);

    for (const auto& puzzle : catalog.puzzles) {
        WorldPuzzle::Build(scene, *puzzle.data, puzzle.position, puzzle.turn);
        for (const auto& piece : puzzle.pieces) MysteryPiece::Build(scene, *piece.data, piece.position);
    }

    installer.AddState("puzzle", [&scene] { return PuzzleState(scene); });
    // The first function writes progress to a record, the second reads it back and passes on
    // Restore's result.
    installer.OnWorldRecord({[&scene](WorldRecord& record) { PuzzleRecord::Keep(scene, record); },
                             [&scene](const WorldRecord& record) { return PuzzleRecord::Restore(scene, record); }});
}

}  // namespace quorrin::puzzles
