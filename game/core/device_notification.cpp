/*
 * Sends messages to the desktop at once or queues them with a due time. NotificationClock drives
 * ShowDue, which takes the due entries off the queue and displays them through the same path as an
 * immediate message. Both lists belong to the program, not the scene, so they last across scenes
 * until Forget empties them.
 */
#include "game/core/device_notification.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/desktop.h"
#include "engine/core/scene.h"
#include "game/core/game_scene.h"

namespace quorrin {

namespace {
struct Pending {
    std::chrono::system_clock::time_point due;
    std::string message;
};
std::vector<Pending> pending;
std::vector<std::uint32_t> displayed;

void ShowNow(const std::string& message) {
    // Only a notification that came back with an id is recorded, since closing it later needs one.
    if (auto id = engine::Desktop::Notify(DeviceNotification::Title, message)) displayed.push_back(*id);
}

// Uses the scene's wall clock when there is one, the same clock NotificationClock passes to
// ShowDue.
std::chrono::system_clock::time_point Now() {
    return GameScene::HasCurrent() ? GameScene::Current().Time().wall.Now() : std::chrono::system_clock::now();
}
}  // namespace

void DeviceNotification::Show(const std::string& message, double minutesDelay) {
    if (minutesDelay <= 0) {
        ShowNow(message);
        return;
    }
    // The ratio of 60 makes the unit a minute, so fractions survive: 1.5 becomes 90 seconds.
    auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(minutesDelay));
    pending.push_back({Now() + delay, message});
}

void DeviceNotification::CancelAllDisplayed() {
    for (auto id : displayed) engine::Desktop::CloseNotification(id);
    displayed.clear();
}

void DeviceNotification::ShowDue(std::chrono::system_clock::time_point now) {
    // Moves the due entries to the back, keeping their queued order. With due times 5, 3 and 1 at
    // time 3, the 5 stays and 3 is shown before 1.
    auto due = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) { return p.due > now; });
    std::vector<Pending> ready(due, pending.end());
    pending.erase(due, pending.end());
    for (const auto& p : ready) ShowNow(p.message);
}

std::size_t DeviceNotification::PendingCount() { return pending.size(); }
std::size_t DeviceNotification::DisplayedCount() { return displayed.size(); }

// Drops the records only; notifications already on the desktop stay there and can no longer be
// closed from here.
void DeviceNotification::Forget() {
    pending.clear();
    displayed.clear();
}

void NotificationClock::Start() {
    // Due times are on the wall clock; checking once a second of play is soon enough.
    auto& scene = GetScene();
    scene.GetTimers().StartRepeating("notifications", 1.0, 1.0,
                                     [&scene] { DeviceNotification::ShowDue(scene.Time().wall.Now()); }, this);
}

}  // namespace quorrin
