/*
 * Keeps timers in one unsorted list and fires those whose due time has been reached when Tick
 * runs. Due times count from now_, the last game time given. Each added timer gets a fresh serial,
 * which lets Tick find it again after callbacks have changed the list.
 */
#include "engine/core/timers.h"

#include <algorithm>

namespace engine {

void Timers::Add(Timer timer) {
    Cancel(timer.name, timer.ownerKey);
    timer.serial = ++serial_;
    timers_.push_back(std::move(timer));
}

void Timers::Start(const std::string& name, double delaySeconds, std::function<void()> call, const Lifetime* owner) {
    // The final 0 is a placeholder; Add assigns the serial.
    Add({name, now_ + delaySeconds, 0, std::make_shared<std::function<void()>>(std::move(call)), owner,
         owner ? owner->LifeToken() : std::weak_ptr<const void>{}, 0});
}

void Timers::StartRepeating(const std::string& name, double delaySeconds, double intervalSeconds,
                            std::function<void()> call, const Lifetime* owner) {
    // The floor keeps a repeating timer's interval above 0, since 0 marks a one-shot.
    Add({name, now_ + delaySeconds, std::max(intervalSeconds, 1e-6),
         std::make_shared<std::function<void()>>(std::move(call)), owner,
         owner ? owner->LifeToken() : std::weak_ptr<const void>{}, 0});
}

void Timers::Cancel(const std::string& name, const Lifetime* owner) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return Is(t, name, owner); }),
                  timers_.end());
}

bool Timers::IsRunning(const std::string& name, const Lifetime* owner) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return Is(t, name, owner); });
}

// An overdue timer reports 0, so -1 stays reserved for no such timer.
double Timers::Remaining(const std::string& name, const Lifetime* owner) const {
    for (const auto& t : timers_)
        if (Is(t, name, owner)) return std::max(0.0, t.due - now_);
    return -1;
}

void Timers::Tick(double gameTime) {
    now_ = gameTime;
    // Calls may start or cancel timers; work from a list of what is due now.
    std::vector<std::uint64_t> due;
    for (const auto& t : timers_)
        if (t.due <= gameTime) due.push_back(t.serial);
    for (auto serial : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == serial; });
        // An earlier call in this tick cancelled or restarted it; a restart has a new serial and
        // waits for a later tick.
        if (it == timers_.end()) continue;
        if (it->ownerKey && it->owner.expired()) {
            timers_.erase(it);
            continue;
        }
        // Holds the function alive while it runs, even if it cancels its own timer.
        auto call = it->call;
        if (it->interval > 0) {
            // Keeps the original rhythm when on time: due 10, interval 0.5, time 10.2 gives 10.5.
            // At time 11.3, 10.5 has already passed, so the next is 11.8.
            it->due += it->interval;
            if (it->due <= gameTime) it->due = gameTime + it->interval;  // never fire twice in a frame
        } else {
            // Removed before the call, so the callback can start the same name again without
            // losing the new timer.
            timers_.erase(it);
        }
        (*call)();
    }
}

}  // namespace engine
