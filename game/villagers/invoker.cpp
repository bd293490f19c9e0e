#include "game/villagers/invoker.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/game_scene.h"

namespace quorrin {

Invoker& Invoker::Instance() {
    auto& scene = GameScene::Current();
    if (auto* found = scene.FindComponent<Invoker>()) return *found;
    return scene.CreateObject("Invoker").AddComponent<Invoker>();
}

void Invoker::InvokeDelayed(Invokable func, float delaySeconds) {
    auto& self = Instance();
    self.invokeListPendingAddition.push_back({std::move(func), self.GetScene().Time().real.time + delaySeconds});
}

void Invoker::LateUpdate() {
    const double now = GetScene().Time().real.time;
    fRealDeltaTime = static_cast<float>(now - fRealTimeLastFrame);
    fRealTimeLastFrame = now;
    for (auto& item : invokeListPendingAddition) invokeList.push_back(std::move(item));
    invokeListPendingAddition.clear();

    // The due ones leave the waiting list before any runs, so a callback never runs twice;
    // what a callback schedules goes to the pending list.
    std::erase_if(invokeList, [&](InvokableItem& item) {
        if (item.executeAtTime > now + 1e-9) return false;  // the tolerance of the scene's own waits
        invokeListExecuted.push_back(std::move(item));
        return true;
    });
    for (std::size_t i = 0; i < invokeListExecuted.size(); ++i)
        if (auto func = invokeListExecuted[i].func) func();
    invokeListExecuted.clear();
}

}  // namespace quorrin
