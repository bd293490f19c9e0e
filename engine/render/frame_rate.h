#pragma once
#include <deque>

namespace engine {

// Frames drawn in a window during the last real second, as a player's frame counter shows them.
// The window runner reports every frame it puts on screen; nothing is drawn headless, so a
// headless run reads 0.
class FrameRate {
public:
    // A frame was shown at `realSeconds` (any steady clock, in seconds).
    static void FrameShown(double realSeconds);
    // Frames shown in the second up to the last one shown.
    static int LastSecond();
    static void Reset();

private:
    static std::deque<double>& Shown();
};

}  // namespace engine
