// The tangram board of the real world with all 35 pieces held and the pyramid laid out:
//   DropTestsEverySlot   one drop: seven slots, each against every piece on the board
//   FrameWhileDragging   a frame of the world with the board open and a piece held and moving
//   RepaintForNewWindow  the interface drawn at a new window size, so every piece and slot paints
//                        its picture again (the worst hitch of a resize), alternating 720p/1080p
#include <benchmark/benchmark.h>

#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"
#include "game/ui/popup_info_ui.h"

using namespace quorrin;

namespace {

// The world after Play, every piece picked up and the first stone's board open.
class FullBoard {
public:
    FullBoard() {
        WorldScene::PrepareEngine(scene, true);
        WorldScene::Build(scene);
        Frames(1);
        scene.GetSystem<engine::UiSystem>()->QueueClick("Play", scene.GetInput());
        Frames(240);
        for (auto* piece : scene.FindComponents<MysteryPiece>()) piece->PickupObject();
        Frames(1);
        PopupChain::Clear();
        scene.FindComponent<WorldPuzzle>()->ActivatePuzzle();
        Frames(30);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(1.f / 60.f);
    }
    engine::Scene scene;
};

void DropTestsEverySlot(benchmark::State& state) {
    FullBoard board;
    auto* piece = board.scene.FindComponent<TangramPieceUi>();
    for (auto _ : state) piece->LetGo();
    state.counters["pieces"] = static_cast<double>(board.scene.FindComponents<TangramPieceUi>().size());
}
BENCHMARK(DropTestsEverySlot)->Unit(benchmark::kMicrosecond);

void FrameWhileDragging(benchmark::State& state) {
    FullBoard board;
    auto& input = board.scene.GetInput();
    auto* ui = board.scene.GetSystem<engine::UiSystem>();
    auto* piece = board.scene.FindComponent<TangramPieceUi>();
    glm::vec2 at = *ui->HoldPoint(*piece->widget);
    input.PointerPress(at);
    board.Frames(1);
    int step = 0;
    for (auto _ : state) {
        input.PointerMove(at + glm::vec2(static_cast<float>(step++ % 200), 0.f));
        board.scene.RunFrame(1.f / 60.f);
    }
}
BENCHMARK(FrameWhileDragging)->Unit(benchmark::kMillisecond);

void RepaintForNewWindow(benchmark::State& state) {
    FullBoard board;
    auto* ui = board.scene.GetSystem<engine::UiSystem>();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        ui->SetScreenSize(large ? glm::vec2(1920, 1080) : glm::vec2(1280, 720));
        benchmark::DoNotOptimize(ui->BuildDrawList().quads.size());
    }
}
BENCHMARK(RepaintForNewWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
