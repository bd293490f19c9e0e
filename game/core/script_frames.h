#pragma once
#include <functional>

#include "engine/core/scene.h"

namespace quorrin {

// Automation commands that play for a while (walking somewhere) run their frames through here,
// so that in a windowed script they are drawn, and a reload asked for between frames happens
// where the game loop does it.
class ScriptFrames {
public:
    // Runs one frame and returns the seconds it covered.
    using Runner = std::function<double()>;
    static void SetRunner(Runner runner);
    // One frame: the running script's own, else a plain 60 Hz frame of `scene`.
    static double Run(engine::Scene& scene);
};

}  // namespace quorrin
