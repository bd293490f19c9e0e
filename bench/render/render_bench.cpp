// Frames per second of the desert scene with 2,000 extra drawn objects at 1280x720:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "demo_scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/draw_list.h"

using namespace engine;

namespace {

void DrawScene(benchmark::State& state) {
    WindowSettings settings;
    // With vsync on, Swap would wait for the display and the result would show its refresh rate,
    // not the drawing speed.
    settings.vsync = false;
    std::string error;
    auto window = Window::Create(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    demo::BuildDesert(scene, static_cast<int>(state.range(0)));
    UiDrawList ui;
    // One frame is run outside the timed loop, so work the scene does only on its first frame is
    // not measured. The first Render still falls inside the loop.
    scene.RunFrame(1.f / 60.f);
    for (auto _ : state) {
        window->PollEvents(scene.GetInput());
        scene.RunFrame(1.f / 60.f);
        renderer.Render(scene, Camera::Main(scene), &ui, window->DrawableSize(), window->Size());
        window->Swap();
    }
    // kIsRate divides the count by the elapsed time, here wall time because of UseRealTime: 600
    // iterations in 3 seconds report 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshDraws"] = renderer.Stats().meshDraws;
}
BENCHMARK(DrawScene)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
