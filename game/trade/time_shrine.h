#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/combat/game_character.h"
#include "game/ui/window_ui.h"

namespace quorrin {

class ResourceData;
class TimeProgressUi;

// An old shrine that hands out a mystery gift, one random resource, each time its period on
// the wall clock runs out. The wall clock keeps going while game time stands still, and the
// period runs on across launches: the save's list of shrine states keeps when it began.
class TimeShrine : public GameCharacter {
public:
    using Clock = std::chrono::system_clock;
    using Seconds = std::chrono::duration<double>;
    // Within this much of the end the gift counts as ready.
    static constexpr double ReadySeconds = 1;
    // A tap from further off than this asks the player to come closer.
    static constexpr float Reach = 7;

    bool active = false;
    Clock::time_point activationTime{};
    float durationHours = 0.1f;
    std::vector<const ResourceData*> possibleGifts;
    engine::Random giftRandom;  // a stream of its own, like the shop's
    engine::Handle<engine::Object> notification;  // the marker that says the gift is ready
    engine::Handle<TimeProgressUi> progressUi;
    engine::Handle<engine::Object> labelAnchor;  // the point the floating label hangs from
    // The shrine's stable id, the key of its state in the save.
    std::array<std::uint8_t, 16> guid{};

    TimeShrine() { combatTeam = CombatTeam::Player; }

    // What is left of the period: never below zero (at most a second is nothing) and never
    // above one period, whatever the wall clock did.
    Seconds GetHoursLeft();
    double GetCompleteRatio();
    bool IsComplete();
    void Activate();
    void Clicked() override;
    void Show();
    void GiveGift();
    void ShowWorldNotification();

    void Start() override;
    void Update() override;

    // A stable id made from a name: the same name gives the same id on every launch.
    static std::array<std::uint8_t, 16> GuidOf(const std::string& name);
    // The save's date: 100 ns ticks since the year 1 in the low 62 bits, the kind in the top two
    // (a local time as its universal ticks with the top bit set, as written here).
    static std::int64_t PackTime(Clock::time_point time);
    // False for a date no clock of ours could have written.
    static bool UnpackTime(std::int64_t packed, Clock::time_point& time);

private:
    // Takes up the period the save kept for this shrine, or keeps the fresh one in the save.
    void Resume();
    void Remember(bool save);
    bool resumed_ = false;
    Clock::time_point Now() const;
    Seconds Period() const { return Seconds(static_cast<double>(durationHours) * 3600.0); }
    float markerTurn_ = 0;
};

// The shrine's window: the time left, a bar, and the collect button once the gift is ready.
// Game time stands still while it is open.
class TimeShrineUi : public WindowUi {
public:
    engine::Handle<engine::FadeGroup> inactiveGroup, activeGroup;
    engine::Handle<engine::Label> timeLeftText, timeLeft;
    engine::Handle<engine::Widget> panel;
    engine::Handle<engine::Slider> progressSlider;
    engine::Handle<TimeShrine> target;
    engine::Handle<engine::Button> collectButton, closeButton, closeButtonActive, closeBackground;

    void UpdateTimeLeft(TimeShrine::Seconds span);
    // Both in hours.
    void UpdateSliderProgress(double totalTime, double newTimeLeft);
    void SetView(bool isActive);
    void SetTarget(TimeShrine& newTarget) { target = &newTarget; }
    void ActivateTarget();
    void CollectTargetGift();

    // Two-digit minutes and seconds of the span; hours are not shown.
    static std::string FormatTime(TimeShrine::Seconds span);

    void Start() override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    std::vector<engine::Connection> listeners_;
};

// The small bar that floats over the shrine and fills up through the period; from 95 % on it
// shows a check mark instead of the time.
class TimeProgressUi : public engine::Component {
public:
    engine::Handle<engine::Slider> healthSlider;
    engine::Handle<TimeShrine> target;
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::FadeGroup> canvasGroup;
    glm::vec3 offset{0};
    engine::Handle<engine::Label> timeLabel;
    engine::Handle<engine::Image> checkMark;

    void SetProgress(double progressRatio, const std::string& timeLeft);
    void SetOffset(const glm::vec3& newOffset) { offset = newOffset; }
    void SetTarget(TimeShrine& newTarget) { target = &newTarget; }
    void Hide();
    bool Hiding() const { return hiding_; }

    void LateUpdate() override;

    // Under the world labels' holder.
    static TimeProgressUi* Create(engine::Scene& scene, TimeShrine& shrine);

private:
    engine::Routine HideRoutine();
    bool hiding_ = false;
};

}  // namespace quorrin
