#pragma once
#include "engine/core/scene.h"
#include "options.h"

namespace quorrin_app {

// --autoplay: the game plays itself through the automation's inputs, a line every game minute
// on stdout and a JSON summary at the end. Exit code 1 when it met an error line, a stuck state
// or a save that did not reload to the same record.
int RunAutoplay(engine::Scene& scene, const Options& options);

}  // namespace quorrin_app
