#pragma once
#include <chrono>
#include <string>

#include "engine/core/component.h"

namespace quorrin {

// The game's notifications on the desktop's notification service (when one is present).
// A notification with a delay waits in the game and is shown when its time comes.
class DeviceNotification {
public:
    static constexpr const char* ChannelId = "channel_id";
    static constexpr const char* ChannelName = "Default Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr const char* Title = "Quorrin";

    static void Show(const std::string& message, double minutesDelay);
    static void CancelAllDisplayed();

    // Shows the notifications whose time has come; run by NotificationClock.
    static void ShowDue(std::chrono::system_clock::time_point now);
    static std::size_t PendingCount();
    static std::size_t DisplayedCount();
    static void Forget();  // drops pending and displayed records (a new run)
};

// Checks the pending notifications against the wall clock once a second.
class NotificationClock : public engine::Component {
public:
    void Start() override;
};

}  // namespace quorrin
