// A frame of the real world with 50 live particle effects, every kind of the game in turn, each
// replaced as soon as it ends. SimulateFiftyEffects runs the frame loop headless (the particles'
// simulation and the effects' bookkeeping); DrawFiftyEffects also draws the frame at 1280x720:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_effects
// With QUORRIN_EFFECTS_SHOT=FILE the drawing run first saves a picture of the effects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/window.h"
#include "engine/ui/draw_list.h"
#include "game/boot/world_scene.h"
#include "game/effects/particle_creator.h"

using namespace quorrin;

namespace {

// Fills five rows of ten on the grid in Show, and is also the argument of both benchmarks below.
constexpr int kLiveEffects = 50;

using Spawner = std::function<engine::Object&(const glm::vec3&)>;

// The list is built on the first call and shared from then on. Its order matters outside the
// benchmarks too: Gallery pairs each entry with a file name by index and treats entries 7 and 14
// specially, so a kind added or moved here has to be matched there.
const std::vector<Spawner>& Kinds() {
    // A Spawner passes only a position, so the effects that take a second argument are wrapped in
    // lambdas that fix it.
    static const std::vector<Spawner> kinds{
        ParticleCreator::CreateExplosion,   ParticleCreator::CreateDie,
        ParticleCreator::CreateHit,         ParticleCreator::CreateCloud,
        ParticleCreator::DeathSouls,        ParticleCreator::PlayerDeath,
        ParticleCreator::Upgrade,           ParticleCreator::Firework,
        ParticleCreator::HugeSparkles,      [](const glm::vec3& p) -> engine::Object& { return ParticleCreator::MagicField(p, 2); },
        [](const glm::vec3& p) -> engine::Object& { return ParticleCreator::MagicAura(p, 2); },
        [](const glm::vec3& p) -> engine::Object& { return ParticleCreator::Hearts(p, 2); },
        ParticleCreator::DirectionConfetti, ParticleCreator::ConfettiExplosion,
        [](const glm::vec3& p) -> engine::Object& { return ParticleCreator::ConfettiRain(p, 3); },
        ParticleCreator::SpellBlast,        ParticleCreator::Nova,
        ParticleCreator::CreateCrit,        ParticleCreator::SpellImpact,
    };
    // 19 kinds at present, a number that does not divide 50, so a slot's kind changes from one
    // round to the next.
    return kinds;
}

// Keeps kLiveEffects effects alive on a grid in front of the opening view.
class Show {
public:
    // The centre is read once, so the scene must already be built; without a "TitleLookAt" object
    // the grid sits at the origin. A count of 0 leaves no slots, and Refill then does nothing,
    // which gives the world-alone run.
    explicit Show(engine::Scene& scene, int count = kLiveEffects) {
        const engine::Object* lookAt = scene.FindObject("TitleLookAt");
        centre_ = lookAt ? lookAt->GetTransform().Position() : glm::vec3(0.f);
        live_.resize(static_cast<std::size_t>(count));
    }
    void Refill() {
        // The first call finds every handle empty and fills the whole grid; later calls only
        // replace effects that have ended, so calling once a frame holds the count steady.
        for (std::size_t i = 0; i < live_.size(); ++i) {
            if (live_[i]) continue;
            // Columns are 2.2 apart and rows 2.5. Slot 23 is column 3, row 2: x = 3 * 2.2 - 10 =
            // -3.4 and z = 2 * 2.5 - 5 = 0 from the centre.
            glm::vec3 at = centre_ + glm::vec3(static_cast<float>(i % 10) * 2.2f - 10.f, 0.5f, static_cast<float>(i / 10) * 2.5f - 5.f);
            // The counter runs on across calls instead of following the slot. Filling 50 slots
            // ends at kind 49 % 19 = 11, so the first replacement is kind 12, wherever it lands.
            live_[i] = &Kinds()[next_++ % Kinds().size()](at);
        }
    }

private:
    glm::vec3 centre_;
    std::vector<engine::Handle<engine::Object>> live_;
    std::size_t next_ = 0;
};

void SimulateFiftyEffects(benchmark::State& state) {
    engine::Scene scene;
    WorldScene::PrepareEngine(scene, true);
    WorldScene::Build(scene);
    scene.RunFrame(1.f / 60.f);
    Show show(scene, static_cast<int>(state.range(0)));
    // Two seconds of frames before timing, so short effects have begun to end and be replaced and
    // the ages are mixed.
    for (int i = 0; i < 120; ++i) {
        show.Refill();
        scene.RunFrame(1.f / 60.f);
    }
    for (auto _ : state) {
        // Refill is inside the timed loop on purpose: the cost of spawning replacements belongs to
        // the result.
        show.Refill();
        scene.RunFrame(1.f / 60.f);
    }
}
// Arg: live effects (0 is the world alone, for comparison).
BENCHMARK(SimulateFiftyEffects)->Arg(0)->Arg(kLiveEffects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void DrawFiftyEffects(benchmark::State& state) {
    engine::WindowSettings settings;
    // With vsync on, Swap would wait for the display and the time would show its refresh rate
    // instead of the drawing cost.
    settings.vsync = false;
    std::string error;
    auto window = engine::Window::Create(settings, error);
    engine::Renderer renderer;
    // The window has to exist before the renderer is initialised; the || skips Init when creation
    // failed, and error then holds the window's message.
    if (!window || !renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene scene;
    WorldScene::PrepareEngine(scene, true);
    WorldScene::Build(scene);
    // Nothing fills this list, so the interface adds no quads to the measured frame.
    engine::UiDrawList ui;
    scene.RunFrame(1.f / 60.f);
    Show show(scene, static_cast<int>(state.range(0)));
    // One full frame in the order a game loop needs: input, new effects, simulation, drawing, then
    // showing the result.
    auto frame = [&] {
        window->PollEvents(scene.GetInput());
        show.Refill();
        scene.RunFrame(1.f / 60.f);
        renderer.Render(scene, engine::Camera::Main(scene), &ui, window->DrawableSize(), window->Size());
        window->Swap();
    };
    for (int i = 0; i < 40; ++i) frame();
    // Saved after the 40 warm-up frames and before the timed loop, so writing the file does not
    // count.
    if (const char* shot = std::getenv("QUORRIN_EFFECTS_SHOT"))
        if (!renderer.SaveScreenshot(shot, error)) std::cerr << "bench_effects: " << error << '\n';
    for (auto _ : state) frame();
    // kIsRate divides by the elapsed time, which UseRealTime makes wall time: 600 frames in 3 s
    // read as 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A count taken from the renderer's statistics once the loop is over, not an average over the
    // run.
    state.counters["particleQuads"] = renderer.Stats().particleQuads;
}
BENCHMARK(DrawFiftyEffects)->Arg(0)->Arg(kLiveEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// --gallery DIR: one picture of each effect, close up, against sand and sky.
int Gallery(const std::string& folder) {
    engine::WindowSettings settings;
    std::string error;
    auto window = engine::Window::Create(settings, error);
    engine::Renderer renderer;
    if (!window || !renderer.Init(error)) {
        std::cerr << "bench_effects: " << error << '\n';
        return 1;
    }
    engine::Scene scene;
    WorldScene::PrepareEngine(scene, true);
    WorldScene::Build(scene);
    engine::UiDrawList ui;
    // Same frame as the benchmark's but without a Show, so just the effect being photographed is
    // added to the world.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            window->PollEvents(scene.GetInput());
            scene.RunFrame(1.f / 60.f);
            renderer.Render(scene, engine::Camera::Main(scene), &ui, window->DrawableSize(), window->Size());
            window->Swap();
        }
    };
    const glm::vec3 spot = scene.FindObject("TitleLookAt")->GetTransform().Position() + glm::vec3(0, -1.5f, 14);
    auto& eye = scene.CreateObject("GalleryCamera");
    eye.GetTransform().localPosition = spot + glm::vec3(0, 3.5f, 9);
    auto& view = eye.AddComponent<engine::VirtualCamera>();
    // Set high so this camera is chosen over the world's own virtual cameras.
    view.priority = 100;
    auto& target = scene.CreateObject("GalleryLookAt");
    target.GetTransform().localPosition = spot + glm::vec3(0, 1.5f, 0);
    view.lookAt = &target;
    // Over three seconds for the view to settle on the new camera before the first picture.
    frames(200);
    // Parallel to Kinds(): name i belongs to spawner i, and both lists must keep the same length
    // and order.
    const char* names[] = {"explosionParticles", "dieParticles", "hitParticles", "cloudParticles", "deathSouls",
                           "playerDeath", "upgradeParticles", "firework", "hugeSparkles", "magicField", "magicAura",
                           "hearts", "directionConfetti", "confettiExplosion", "confettiRain", "spellBlast", "nova",
                           "critParticles", "spellImpact"};
    for (std::size_t i = 0; i < Kinds().size(); ++i) {
        // The firework (7) starts 3 units up and the confetti rain (14) 6 units up; the rest start
        // at the spot itself.
        glm::vec3 at = spot + (i == 7 ? glm::vec3(0, 3, 0) : i == 14 ? glm::vec3(0, 6, 0) : glm::vec3(0.f));
        engine::Handle<engine::Object> effect = &Kinds()[i](at);
        // The rain gets a full second to fall into view; the others are caught after 0.2 s, while
        // still fresh.
        frames(i == 14 ? 60 : 12);
        if (!renderer.SaveScreenshot(folder + "/" + names[i] + ".png", error)) std::cerr << error << '\n';
        // Held by handle because a short effect may have ended by itself during those frames. The
        // 150 frames after it clear the view for the next picture.
        if (effect) scene.Destroy(*effect);
        frames(150);
    }
    auto& spell = scene.CreateObject("Spell");
    spell.GetTransform().localPosition = spot + glm::vec3(-4, 1.2f, 0);
    ParticleCreator::SpellTrail(spell);
    // A trail shows only behind something that moves, so the object advances 0.2 a frame, from x =
    // -4 to x = 2 around the spot, with a frame drawn at each step.
    for (int i = 0; i < 30; ++i) {
        spell.GetTransform().localPosition += glm::vec3(0.2f, 0, 0);
        frames(1);
    }
    renderer.SaveScreenshot(folder + "/spellTrail.png", error);
    scene.Destroy(spell);

    auto& enemy = scene.CreateObject("Enemy");
    enemy.GetTransform().localPosition = spot;
    ParticleCreator::Exclamation(spot + glm::vec3(0, 2.5f, 0), enemy);
    frames(20);
    renderer.SaveScreenshot(folder + "/exclamation.png", error);

    if (engine::Object* shrine = scene.FindObject("ForgottenShrine")) {
        glm::vec3 at = shrine->GetTransform().Position();
        // Reuses the gallery camera by moving both the eye and its target.
        eye.GetTransform().localPosition = at + glm::vec3(6, 4, 8);
        target.GetTransform().localPosition = at + glm::vec3(0, 1.5f, 0);
        frames(2);
        renderer.SaveScreenshot(folder + "/shrine.png", error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before the benchmark library sees the arguments. Anything but exactly "--gallery
    // DIR" goes on to the benchmarks.
    if (argc == 3 && std::string(argv[1]) == "--gallery") return Gallery(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
