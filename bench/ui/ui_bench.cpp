// Layout and draw-list generation of a screen of 300 widgets with text: 60 rows of a list,
// each a panel with an icon, a rich-text label, a button with a caption and a bar.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

void BuildScreen(UiSystem& ui) {
    LayoutList& list = ui.Root().Add<LayoutList>("List");
    list.SetAnchors({0, 0}, {1, 1});
    list.spacing = 4;
    list.padding = {10, 10, 10, 10};
    list.stretchChildren = true;
    for (int row = 0; row < 60; ++row) {
        Image& panel = list.Add<Image>("Row" + std::to_string(row));
        panel.SetSize({0, 40});
        panel.cornerRadius = 6;
        panel.color = {0.2f, 0.2f, 0.25f, 0.9f};
        Image& icon = panel.Add<Image>("Icon");
        icon.SetSprite("star");
        icon.SetAnchor({0, 0.5f});
        icon.SetSize({32, 32});
        icon.rect.anchoredPosition = {24, 0};
        Label& text = panel.Add<Label>("Text", "Item " + std::to_string(row) + " costs <sprite name=\"heart\"> " +
                                                   std::to_string(row * 25) + " <color=#ffd040>today</color>");
        text.SetAnchors({0, 0}, {0.6f, 1});
        text.rect.sizeDelta = {-50, 0};
        text.rect.anchoredPosition = {50, 0};
        text.fontSize = 18;
        Button& buy = panel.Add<Button>("Buy");
        buy.SetAnchor({0.8f, 0.5f});
        buy.SetSize({120, 32});
        buy.SetCaption("Buy");
        Slider& bar = panel.Add<Slider>("Bar");
        bar.SetAnchor({0.95f, 0.5f});
        bar.SetSize({60, 10});
        bar.SetValue(row / 60.f);
    }
}

void BM_LayoutAndDrawList300Widgets(benchmark::State& state) {
    UiSystem ui;
    BuildScreen(ui);
    ui.BuildDrawList();  // glyphs rendered once, as after the first frame
    std::size_t quads = 0;
    for (auto _ : state) {
        quads = ui.BuildDrawList().quads.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_LayoutAndDrawList300Widgets)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndDrawListChangingText(benchmark::State& state) {
    UiSystem ui;
    BuildScreen(ui);
    ui.BuildDrawList();
    int frame = 0;
    for (auto _ : state) {
        // Every label's text changes each frame (counters ticking): layout is redone.
        for (int row = 0; row < 60; ++row)
            ui.Root().FindDescendant("Row" + std::to_string(row))->FindDescendant<Label>("Text")->SetText(
                "Gold " + std::to_string(frame * 7 + row) + " <sprite name=\"heart\">");
        benchmark::DoNotOptimize(ui.BuildDrawList().quads.size());
        ++frame;
    }
}
BENCHMARK(BM_LayoutAndDrawListChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
