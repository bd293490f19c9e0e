#pragma once

namespace quorrin {

// A request to reload the scene: the loop that runs the scene rebuilds it after the frame.
class SceneReload {
public:
    static void Request() { Flag() = true; }
    static bool Take() {
        bool requested = Flag();
        Flag() = false;
        return requested;
    }

private:
    static bool& Flag() {
        static bool requested = false;
        return requested;
    }
};

}  // namespace quorrin
