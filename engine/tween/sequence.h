#pragma once
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

// Tweens and calls laid out on one timeline and played as one tween. Build it in one go,
// right after creating it; the tweens put in belong to it from then on (control them through
// the sequence). Its own loops replay the whole timeline; its ease bends the timeline
// (linear unless set). Calls on the timeline run on the way forward.
class Sequence final : public Tween {
public:
    ~Sequence() override;

    Sequence& Append(Tween& tween);                  // after everything so far
    Sequence& Join(Tween& tween);                    // alongside the last one put in
    Sequence& Insert(float atSeconds, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback call);
    Sequence& InsertCallback(float atSeconds, Callback call);

    // The common settings again, so that building can go on after them.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& SetTarget(const Lifetime& target) { Tween::SetTarget(target); return *this; }
    Sequence& OnComplete(Callback call) { Tween::OnComplete(std::move(call)); return *this; }

    std::size_t Size() const { return items_.size(); }

protected:
    void Render(double loopTime, int loop) override;
    void Rewind() override;
    // Without a target of its own, it lives while any of its targeted tweens' targets does.
    bool TargetAlive() const override;
    bool Involves(const Lifetime& target) const override;

private:
    friend class TweenSystem;  // makes them: a sequence nobody plays would swallow its tweens
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    struct Item {
        double at;
        std::unique_ptr<Tween> tween;  // empty for a call
        Callback call;
    };

    void Place(double at, Tween& tween);
    void CheckBuilding() const;
    void RewindTimeline();
    void Goto(double time);
    void Visit(Item& item, double time, bool forward);
    void Extend(double end);

    std::vector<Item> items_;
    double length_ = 0;
    double lastStart_ = 0;
    double time_ = -1;      // timeline position last shown; -1 before the first
    int renderedLoop_ = -1;
};

}  // namespace engine
