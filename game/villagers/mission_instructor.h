#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "game/villagers/npc.h"
#include "game/ui/notifications.h"

namespace quorrin {

// The villager who keeps the job board. The first tap plays her introduction and then opens
// the board; later taps open it at once. She waves when the player walks up, shows a notice
// over her head while a job can be delivered, and spins for joy at every delivery.
class MissionInstructor : public Npc {
public:
    static constexpr float MinWaveInterval = 5;
    static inline const int SpinId = engine::Animator::StringToHash("Spin");
    static inline const int WaveId = engine::Animator::StringToHash("Wave");

    engine::Handle<engine::Animator> anim;
    bool introducedSelf = false;
    bool listenerAdded = false;
    engine::Handle<WorldNotificationUi> notification;
    engine::Event<> dialogueFinished_;
    float lastWaveTime_ = -MinWaveInterval;

    void Clicked() override;
    bool NotificationShown() const { return notificationShown_; }
    int WaveCount() const { return waves_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Object& other) override;

    // Where the notice floats above her.
    static constexpr float NotificationHeight = 3.1f;

private:
    void Refresh();
    void Wave();
    void Response();
    static void Happy();
    void ShowNotification(bool shown);

    engine::Connection response_, managerListener_, happyListener_;
    double loadedAt_ = 0;
    bool notificationShown_ = false;
    int waves_ = 0;
};

}  // namespace quorrin
