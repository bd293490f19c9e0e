/*
 * Keeps a scene's tweens in one list, stamps each with the scene's clocks on entry and advances
 * them once per pass. Callbacks run in the middle of a pass and may add, kill or release tweens,
 * so ending a tween only marks it and releasing one leaves an empty slot. The list shrinks only
 * when busy_ is back at zero, which keeps indices and the running tween valid.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

namespace engine {

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Scene& scene) {
    if (auto* system = scene.GetSystem<TweenSystem>()) return *system;
    return scene.AddSystem<TweenSystem>(scene);
}

Tween& TweenSystem::Adopt(std::unique_ptr<Tween> tween) {
    tween->system_ = this;
    // Both clocks are stamped because SetUpdate is chained after adoption, so which one counts
    // isn't settled yet.
    tween->createdGame_ = scene_.Time().game.time;
    tween->createdReal_ = scene_.Time().real.time;
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

engine::Sequence& TweenSystem::NewSequence() {
    std::unique_ptr<engine::Sequence> sequence(new engine::Sequence());
    // Taken before the move, which leaves the unique_ptr empty.
    auto& ref = *sequence;
    Adopt(std::move(sequence));
    return ref;
}

std::unique_ptr<Tween> TweenSystem::Release(Tween& tween) {
    // A tween joins a sequence right after it was made: look from the newest end.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->get() == &tween) return std::move(*it);
    throw std::logic_error("the tween is not one of this system's");
}

void TweenSystem::Animate(Scene& scene) {
    const Clocks& clocks = scene.Time();
    // Passes nest: a callback that calls Kill takes busy_ from 1 to 2 and back to 1, so the sweep
    // waits for this outer pass.
    ++busy_;
    // Tweens made by callbacks during the pass get their first step in it too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A raw pointer, not a reference to the slot: a callback that adds a tween may reallocate
        // the vector.
        Tween* tween = tweens_[i].get();
        if (!tween || tween->killed_ || tween->paused_) continue;
        tween->Advance(clocks);
        if (tween->complete_) tween->Die();
    }
    --busy_;
    if (!busy_) Compact();
}

void TweenSystem::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t || t->killed_; }),
                  tweens_.end());
}

int TweenSystem::Kill(const Lifetime& target, bool complete) {
    int reached = 0;
    // Completion callbacks may add tweens; those are not part of this kill.
    const std::size_t count = tweens_.size();
    ++busy_;
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween || tween->killed_ || !tween->Involves(target)) continue;
        ++reached;
        tween->Kill(complete);
    }
    --busy_;
    if (!busy_) Compact();
    return reached;
}

int TweenSystem::Complete(const Lifetime& target) { return Kill(target, true); }

void TweenSystem::KillAll() {
    for (auto& tween : tweens_)
        if (tween) tween->Die();
    // During a pass the dead tweens stay in place, since one of them may be the caller; the pass
    // sweeps them at its end.
    if (!busy_) tweens_.clear();
}

bool TweenSystem::IsTweening(const Lifetime& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t && !t->killed_ && t->Involves(target); });
}

std::size_t TweenSystem::ActiveCount() const {
    // Paused tweens count too, and a sequence counts as one.
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed_; });
}

}  // namespace engine
