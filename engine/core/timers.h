#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// Named calls on game time, one-shot or repeating. A timer is keyed by its owner and name:
// starting a key that runs replaces it. A timer with an owner is dropped once the owner is gone.
class Timers {
public:
    void Start(const std::string& name, double delaySeconds, std::function<void()> call,
               const Lifetime* owner = nullptr);
    void StartRepeating(const std::string& name, double delaySeconds, double intervalSeconds,
                        std::function<void()> call, const Lifetime* owner = nullptr);
    void Cancel(const std::string& name, const Lifetime* owner = nullptr);
    void CancelAll() { timers_.clear(); }
    bool IsRunning(const std::string& name, const Lifetime* owner = nullptr) const;
    double Remaining(const std::string& name, const Lifetime* owner = nullptr) const;  // seconds until the next call, or -1

    // Called by the scene: the game time as soon as a frame's clocks advanced (timers started
    // during the frame count from it), then, after Update, the calls that are due.
    void SetNow(double gameTime) { now_ = gameTime; }
    void Tick(double gameTime);

private:
    struct Timer {
        std::string name;
        double due;
        double interval;  // 0: one-shot
        std::shared_ptr<std::function<void()>> call;
        const Lifetime* ownerKey;
        std::weak_ptr<const void> owner;
        std::uint64_t serial;
    };
    void Add(Timer timer);
    // A dead owner's timer is nobody's, even if a new owner took its address.
    static bool Is(const Timer& t, const std::string& name, const Lifetime* owner) {
        return t.ownerKey == owner && t.name == name && !(owner && t.owner.expired());
    }
    double now_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace engine
