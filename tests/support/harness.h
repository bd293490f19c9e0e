#pragma once
#include <functional>
#include <stdexcept>

#include "engine/core/scene.h"

namespace testing_support {

// Drives a scene headless the way the game loop does: 60 frames per real second, input fed
// between frames.
class Harness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit Harness(std::function<void(engine::Scene&)> build = {}) {
        if (build) build(scene);
    }

    engine::Scene scene;

    void Frame(float dt = kFrame) { scene.RunFrame(dt); }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    // Frames until `seconds` of real time have passed.
    void RealSeconds(double seconds) {
        double end = scene.Time().real.time + seconds - 1e-9;
        while (scene.Time().real.time < end) Frame();
    }
    // Frames until `seconds` of game time have passed; fails when game time stands still.
    void GameSeconds(double seconds) {
        double end = scene.Time().game.time + seconds - 1e-9;
        int guard = static_cast<int>(seconds * 60 * 1000) + 600;
        while (scene.Time().game.time < end) {
            if (--guard < 0) throw std::runtime_error("game time does not advance");
            Frame();
        }
    }

    void PressKey(engine::Key key) {
        scene.GetInput().PressKey(key);
        Frame();
        scene.GetInput().ReleaseKey(key);
        Frame();
    }
    void Tap(glm::vec2 at) {
        scene.GetInput().PointerPress(at);
        Frame();
        scene.GetInput().PointerRelease(at);
        Frame();
    }
    void Stick(glm::vec2 deflection) { scene.GetInput().SetStick(deflection); }
};

}  // namespace testing_support
