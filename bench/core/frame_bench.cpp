#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A typical small behaviour: turns its object a little every frame.
struct Spinner : engine::Component {
    void Update() override { GetTransform().Rotate({0.f, 1.f, 0.f}, 60.f * kFrame); }
};

void FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("spinner").AddComponent<Spinner>();
    scene.RunFrame(kFrame);  // starts
    for (auto _ : state) scene.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithUpdatingComponents)->Arg(1000)->Arg(10000);

// The least a component can do, so the frame loop's own cost shows.
struct Counter : engine::Component {
    int frames = 0;
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

void FrameWithCountingComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("counter").AddComponent<Counter>();
    scene.RunFrame(kFrame);
    for (auto _ : state) scene.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithCountingComponents)->Arg(1000);

void FrameWithRunningTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenSystem::Of(scene);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object& o = scene.CreateObject("pulse");
        engine::Tweens::Scale(o, 1.1f, 1.f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
    scene.RunFrame(kFrame);
    for (auto _ : state) scene.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningTweens)->Arg(1000)->Arg(10000);

// The same count as sequences of two steps each, for the cost of the timeline on top.
void FrameWithRunningSequences(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object& o = scene.CreateObject("wiggle");
        engine::Tweens::Sequence(scene)
            .Append(engine::Tweens::LocalMoveY(o, 1.f, 0.5f))
            .Append(engine::Tweens::Scale(o, 2.f, 0.5f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    scene.RunFrame(kFrame);
    for (auto _ : state) scene.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningSequences)->Arg(1000);

// An empty scene, for the frame's fixed cost.
void EmptyFrame(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) scene.RunFrame(kFrame);
}
BENCHMARK(EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
