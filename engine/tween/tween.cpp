/*
 * Keeps the playback state of one tween and turns elapsed time into a loop number and a time
 * within that loop. Advance feeds in clock time, while Complete and an owning sequence pick a
 * position themselves; all go through Seek, which calls Render and then the callbacks. position_
 * counts seconds with the delay included and is -1 before the first step. Once killed_ is set the
 * tween no longer moves, and Seek checks it again after the calls that may set it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_system.h"

namespace engine {
namespace {
// Frame times are floats summed into doubles; a tween due at 1 s must end on the frame that
// brings the clock to 1 s, not one later.
constexpr double kEpsilon = 1e-6;
}  // namespace

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::From() {
    from_ = true;
    return *this;
}

Tween& Tween::SetTarget(const Lifetime& target) {
    hasTarget_ = true;
    targetKey_ = &target;
    targetLife_ = target.LifeToken();
    return *this;
}

Tween& Tween::OnComplete(Callback call) {
    onComplete_ = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(Callback call) {
    onUpdate_ = std::move(call);
    return *this;
}

Tween& Tween::OnStepComplete(Callback call) {
    onStepComplete_ = std::move(call);
    return *this;
}

// The address alone is not enough, since a new object may be made where a dead one was; the life
// token rules that out.
bool Tween::Targets(const Lifetime& target) const {
    return hasTarget_ && targetKey_ == &target && !targetLife_.expired();
}

bool Tween::TargetAlive() const { return !hasTarget_ || !targetLife_.expired(); }

// The delay counts once, not per loop: 0.5 s of delay and three loops of 2 s make 6.5 s.
double Tween::FullDuration() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return delay_ + loopDuration_ * FiniteLoops();
}

int Tween::CompletedLoops() const { return CompletedLoopsAt(position_ - delay_); }

int Tween::CompletedLoopsAt(double loopsElapsed) const {
    if (loopsElapsed < 0) return 0;
    // A loop without length has all its loops done as soon as the delay is over; this also avoids
    // dividing by zero.
    if (loopDuration_ <= 0) return FiniteLoops();
    const double done = std::floor((loopsElapsed + kEpsilon) / loopDuration_);
    // Limited before the cast, because converting a double too large for an int is undefined.
    if (Endless()) return static_cast<int>(std::min(done, double(std::numeric_limits<int>::max())));
    return static_cast<int>(std::min(done, double(loops_)));
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete)
        Complete();
    else
        Die();
}

void Tween::Complete() {
    // A tween inside a sequence ignores this, as its position is set by the sequence.
    if (killed_ || owner_) return;
    if (!TargetAlive()) {
        Die();
        return;
    }
    // An endless tween finishes the loop under way: 5 s into 2 s loops, two are done, so the count
    // becomes 3 and the seek goes to 6 s. Without this the full duration would be infinite.
    if (Endless()) loops_ = CompletedLoops() + 1;
    Seek(FullDuration());
    Die();
}

void Tween::Die() {
    if (killed_) return;
    killed_ = true;
    EndLife();
}

void Tween::Rewind() {
    if (started_) Render(0, -1);
    ResetPlayback();
}

// started_ is kept, so playing again does not call Startup a second time.
void Tween::ResetPlayback() {
    position_ = -1;
    complete_ = false;
}

void Tween::Advance(const Clocks& clocks) {
    if (position_ < 0) {
        // The first step counts from the moment it was made, like a routine's wait.
        const double now = unscaled_ ? clocks.real.time : clocks.game.time;
        const double created = unscaled_ ? createdReal_ : createdGame_;
        Seek(std::max(0.0, now - created));
    } else {
        Seek(position_ + (unscaled_ ? clocks.real.deltaTime : clocks.game.deltaTime));
    }
}

// Moves to an absolute position in either direction. The target is checked first, so that nothing
// is rendered for one that is gone.
void Tween::Seek(double position) {
    if (killed_) return;
    if (!TargetAlive()) {
        Die();
        return;
    }
    const double previous = position_;
    position_ = position;
    if (!started_) {
        // During the delay the position is recorded but nothing is shown.
        if (position + kEpsilon < delay_) return;
        started_ = true;
        Startup();
        if (killed_) return;
    }

    const double elapsed = std::max(0.0, position - delay_);
    const int loops = FiniteLoops();
    // Loops without length count as finished here, which keeps the division below from meeting
    // zero.
    const bool finished = !Endless() && (loopDuration_ <= 0 || elapsed + kEpsilon >= loopDuration_ * loops);
    int loop = loops - 1;
    double loopTime = loopDuration_;
    if (!finished) {
        // At 5 s into 2 s loops this gives loop 2 and a loop time of 1 s. The epsilon can round up
        // into a loop that is a hair away, and the clamp then turns the slightly negative time
        // into 0.
        loop = static_cast<int>(std::floor((elapsed + kEpsilon) / loopDuration_));
        loopTime = std::clamp(elapsed - loop * loopDuration_, 0.0, loopDuration_);
    }
    // Odd loops run backwards: 0.5 s into loop 1 of a 2 s Yoyo shows the state at 1.5 s. An even
    // number of loops therefore ends at the start.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) loopTime = loopDuration_ - loopTime;
    Render(loopTime, loop);
    if (killed_ || position <= previous) return;

    // Callbacks run on the way forward only; any of them may kill this tween.
    if (onStepComplete_) {
        // One long step may end several loops: from 1.5 s to 4.5 s with 2 s loops the count goes
        // from 0 to 2, and the callback runs twice.
        const int stepsBefore = CompletedLoopsAt(previous - delay_);
        const int stepsAfter = CompletedLoopsAt(elapsed);
        for (int i = stepsBefore; i < stepsAfter && !killed_; ++i) onStepComplete_();
        if (killed_) return;
    }
    if (onUpdate_) onUpdate_();
    // complete_ keeps onComplete_ from running again on a later seek, until ResetPlayback clears
    // it.
    if (killed_ || !finished || complete_) return;
    complete_ = true;
    if (onComplete_) onComplete_();
}

}  // namespace engine
