/*
 * Plays tweens and calls placed on one timeline as if they were a single tween. Building takes
 * each tween from its tween system and stores it with its start time. In play, Render turns the
 * loop time into a timeline time, Goto walks the items and Visit seeks each tween or runs each
 * call. time_ holds the timeline position last shown, which gives the direction of a step and
 * tells which calls it crosses.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tween/tween_system.h"

namespace engine {

Sequence::~Sequence() = default;

void Sequence::CheckBuilding() const {
    if (Started() || Elapsed() > 0 || Killed())
        throw std::logic_error("a sequence is built before it starts playing");
}

// All checks come before Release, so a tween that is refused stays with its system.
void Sequence::Place(double at, Tween& tween) {
    CheckBuilding();
    if (&tween == this) throw std::logic_error("a sequence cannot contain itself");
    if (tween.owner_) throw std::logic_error("the tween already belongs to a sequence");
    if (tween.position_ >= 0 || tween.killed_) throw std::logic_error("only a tween that has not played yet goes into a sequence");
    if (!tween.system_) throw std::logic_error("the tween was not made by a tween system");
    std::unique_ptr<Tween> owned = tween.system_->Release(tween);
    owned->owner_ = this;
    // An endless tween would make the timeline infinitely long, so inside a sequence it plays
    // once. This must come before FullDuration is read.
    if (owned->loops_ < 0) owned->loops_ = 1;
    Extend(at + owned->FullDuration());
    lastStart_ = at;
    items_.push_back({at, std::move(owned), nullptr});
}

// The length only grows: a tween inserted at 1 s for 1 s leaves a 3 s timeline at 3 s.
void Sequence::Extend(double end) {
    length_ = std::max(length_, end);
    SetLoopDuration(length_);
}

Sequence& Sequence::Append(Tween& tween) {
    Place(length_, tween);
    return *this;
}

// Starts where the last tween placed started; intervals and calls do not move that point.
Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    Place(std::max(0.f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckBuilding();
    Extend(length_ + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback call) { return InsertCallback(static_cast<float>(length_), std::move(call)); }

Sequence& Sequence::InsertCallback(float atSeconds, Callback call) {
    CheckBuilding();
    const double at = std::max(0.f, atSeconds);
    Extend(at);
    items_.push_back({at, nullptr, std::move(call)});
    return *this;
}

bool Sequence::TargetAlive() const {
    if (HasTarget()) return Tween::TargetAlive();
    bool anyTargeted = false;
    for (const Item& item : items_) {
        if (!item.tween || !item.tween->HasTarget()) continue;
        if (item.tween->TargetAlive()) return true;
        anyTargeted = true;
    }
    // If no tween here has a target, there is none to outlive, and the sequence counts as alive.
    return !anyTargeted;
}

bool Sequence::Involves(const Lifetime& target) const {
    if (Targets(target)) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& item) { return item.tween && item.tween->Involves(target); });
}

void Sequence::Render(double loopTime, int loop) {
    // With Yoyo, odd passes run backwards and so finish at 0. Restart rewinds the timeline so that
    // its calls can run again; Yoyo carries on from the end it reached.
    if (loop != renderedLoop_ && renderedLoop_ >= 0) {
        // Finish the pass under way before the next begins, so its calls and ends are not skipped.
        const bool wasBackward = Tween::loopType_ == LoopType::Yoyo && renderedLoop_ % 2 == 1;
        Goto(wasBackward ? 0 : length_);
        if (Killed()) return;
        if (Tween::loopType_ == LoopType::Restart) RewindTimeline();
    }
    renderedLoop_ = loop;
    const double timeline = length_ > 0 ? Eased(static_cast<float>(loopTime / length_)) * length_ : 0;
    Goto(timeline);
}

void Sequence::Rewind() {
    RewindTimeline();
    ResetPlayback();
}

// Goes from the last item to the first, so the earliest one sets a shared value last. With time_
// back at -1, a call at 0 is crossed again on the next pass.
void Sequence::RewindTimeline() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && !it->tween->killed_) it->tween->Rewind();
    time_ = -1;
    renderedLoop_ = -1;
}

void Sequence::Goto(double time) {
    const bool forward = time >= time_;
    // Backwards the earlier tweens go last, so they have the final word on shared values.
    const std::size_t count = items_.size();
    // Items go in the order they were put in, not by start time. The walk stops if a call or a
    // tween's callback kills the sequence.
    for (std::size_t n = 0; n < count && !Killed(); ++n) {
        Item& item = items_[forward ? n : count - 1 - n];
        Visit(item, time, forward);
    }
    time_ = time;
}

void Sequence::Visit(Item& item, double time, bool forward) {
    if (!item.tween) {
        // A call runs when a forward step crosses its time: going from 0.9 to 1.1 runs a call
        // placed at 1.0.
        if (forward && time_ < item.at && time + 1e-6 >= item.at && item.call) item.call();
        return;
    }
    Tween& tween = *item.tween;
    if (tween.killed_) return;
    const double local = time - item.at;
    if (local < 0 && tween.position_ < 0) return;  // not reached yet
    // A step past the end still lands on it: at time 1.8, a 0.5 s tween placed at 1 s has a local
    // time of 0.8, held to 0.5.
    const double position = std::clamp(local, 0.0, tween.FullDuration());
    // A tween already resting at its end is not shown again, or it would overwrite a value that
    // another tween has since taken over.
    if (position == tween.position_) return;
    tween.Seek(position);
}

}  // namespace engine

