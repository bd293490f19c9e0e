#pragma once
#include <functional>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class Sequence;
class TweenSystem;

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // loops alternate forward and back
};

// One running animation, owned by the TweenSystem (or by the Sequence it was put in).
// Settings chain: Tweens::Scale(o, glm::vec3(1.1f), 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
// The returned reference is good for setting it up now; keep a TweenHandle to reach it later:
// the handle reads as empty once the tween has completed or was killed.
//
// A tween with a target (its object, or the Lifetime given to a value tween) dies with it,
// silently: no callback runs for a target that is gone.
class Tween : public Lifetime {
public:
    using Callback = std::function<void()>;

    ~Tween() override;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // loops < 0 loops without end. Inside a sequence an endless tween plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time and keeps moving while game time stands still.
    Tween& SetUpdate(bool unscaled);
    // The given end value is an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one; the target jumps there when the tween starts.
    Tween& From();
    Tween& SetTarget(const Lifetime& target);
    Tween& OnComplete(Callback call);
    Tween& OnUpdate(Callback call);
    Tween& OnStepComplete(Callback call);  // after every loop

    // Stops it where it is; with `complete`, jumps to the end first (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end, calls the callbacks still due (OnComplete once), and stops it. An
    // endless tween ends at the end of the loop it is in. Tweens inside a sequence go with it.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsUnscaled() const { return unscaled_; }
    bool IsNested() const { return owner_ != nullptr; }
    bool HasTarget() const { return hasTarget_; }
    bool Targets(const Lifetime& target) const;

    float LoopDuration() const { return static_cast<float>(loopDuration_); }
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    // Delay plus every loop; infinite when endless.
    double FullDuration() const;
    // Seconds since it was created, delay included.
    double Elapsed() const { return position_ < 0 ? 0 : position_; }
    int CompletedLoops() const;

protected:
    explicit Tween(double loopDuration) : loopDuration_(loopDuration) {}

    // Called once, when the delay is over: take the start value.
    virtual void Startup() {}
    // Shows the tween at `loopTime` (0..loop duration, already turned around on the way
    // back of a yoyo loop) of loop number `loop`;
    // loop -1 is the state before it first played.
    virtual void Render(double loopTime, int loop) = 0;
    // Back to the state before it first played, without callbacks (a sequence loops).
    virtual void Rewind();
    virtual bool TargetAlive() const;
    virtual bool Involves(const Lifetime& target) const { return Targets(target); }

    float Eased(float progress) const { return curve_ ? curve_(progress) : Evaluate(ease_, progress); }
    void SetLoopDuration(double seconds) { loopDuration_ = seconds; }
    bool Started() const { return started_; }
    bool Killed() const { return killed_; }
    bool Relative() const { return relative_; }
    bool IsFrom() const { return from_; }
    void ResetPlayback();
    // Ends the tween without callbacks.
    void Die();

private:
    friend class Sequence;
    friend class TweenSystem;

    void Advance(const Clocks& clocks);
    void Seek(double position);
    int FiniteLoops() const { return loops_ < 0 ? 1 : loops_; }
    bool Endless() const { return loops_ < 0 && loopDuration_ > 0; }
    int CompletedLoopsAt(double loopsElapsed) const;

    double loopDuration_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    EaseCurve curve_;
    bool unscaled_ = false;
    bool relative_ = false;
    bool from_ = false;

    bool hasTarget_ = false;
    const Lifetime* targetKey_ = nullptr;
    std::weak_ptr<const void> targetLife_;

    Callback onComplete_;
    Callback onUpdate_;
    Callback onStepComplete_;

    TweenSystem* system_ = nullptr;
    Sequence* owner_ = nullptr;
    double createdGame_ = 0;
    double createdReal_ = 0;
    double position_ = -1;  // -1: never shown
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
};

using TweenHandle = Handle<Tween>;

}  // namespace engine
