#pragma once
#include <deque>
#include <vector>

namespace engine {

// Frames drawn in a window during the last real second, as a player's frame counter shows them,
// and the times between them for a benchmark's reading. The window runner reports every frame
// it puts on screen; nothing is drawn headless, so a headless run reads 0.
class FrameRate {
public:
    // What the frames since the last reading took, in milliseconds between shown frames.
    struct Times {
        int frames = 0;
        double fps = 0, medianMs = 0, p99Ms = 0, worstMs = 0;
        // The process's processor time (every thread) per frame: steadier than fps on a busy
        // machine, since time other programs take does not count.
        double cpuMs = 0;
    };

    // A frame was shown at `realSeconds` (any steady clock, in seconds).
    static void FrameShown(double realSeconds);
    // Frames shown in the second up to the last one shown.
    static int LastSecond();
    // The frames shown since the last call (or Reset); the next reading starts from here.
    static Times TakeTimes();
    // The program's start (called first thing in main), and the time from it to the first frame
    // shown in milliseconds (0 until one is shown).
    static void MarkLaunch();
    static double FirstFrameMs();
    static void Reset();

private:
    struct Record {
        std::deque<double> lastSecond;
        std::vector<double> intervals;
        double lastShown = -1;
        double cpuAtStart = 0;
        double launched = -1, firstFrameMs = 0;
    };
    static Record& Shown();
};

}  // namespace engine
