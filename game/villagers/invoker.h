#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace quorrin {

using Invokable = std::function<void()>;

struct InvokableItem {
    Invokable func;
    double executeAtTime = 0;  // seconds of real time
};

// Runs callbacks after a delay of real time, so they keep their appointment while game time
// stands still (a window open, a dialogue running). Due callbacks run once per frame, after the
// frame's routines and tweens; one added while they run waits for the next frame.
class Invoker : public engine::Component {
public:
    double fRealTimeLastFrame = 0;
    float fRealDeltaTime = 0;
    std::vector<InvokableItem> invokeList;
    std::vector<InvokableItem> invokeListPendingAddition;
    std::vector<InvokableItem> invokeListExecuted;

    // The scene's scheduler, made on first use.
    static Invoker& Instance();
    static void InvokeDelayed(Invokable func, float delaySeconds);
    float RealDeltaTime() const { return fRealDeltaTime; }

    void LateUpdate() override;
};

}  // namespace quorrin
