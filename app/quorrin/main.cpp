#include <iostream>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/scene.h"
#include "options.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

int RunHeadless(engine::Scene& scene, const quorrin_app::Options& options) {
    // Seconds of the loop's own clock (60 frames each), so a stopped game time cannot hang it.
    // Without --seconds the loop runs until the process is stopped, like a window would.
    while (!options.seconds || scene.Time().real.time + 1e-9 < *options.seconds) scene.RunFrame(kHeadlessFrame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    quorrin_app::Options options;
    try {
        options = quorrin_app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "quorrin: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << quorrin_app::Usage();
        return 0;
    }
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);

    engine::Scene scene;
    if (options.seed) scene.GetRandom().Seed(*options.seed);
    if (options.headless) return RunHeadless(scene, options);
    std::cerr << "quorrin: the window is not built yet; use --headless\n";
    return 1;
}
