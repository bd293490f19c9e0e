/*
 * One process-wide runner plays each frame; setting an empty one brings back the plain 1/60 s
 * step.
 */
#include "game/core/script_frames.h"

namespace quorrin {

namespace {
ScriptFrames::Runner& Current() {
    static ScriptFrames::Runner runner;
    return runner;
}
}  // namespace

void ScriptFrames::SetRunner(Runner runner) { Current() = std::move(runner); }

double ScriptFrames::Run(engine::Scene& scene) {
    if (Current()) return Current()();
    scene.RunFrame(1.f / 60.f);
    return 1.0 / 60.0;
}

}  // namespace quorrin
