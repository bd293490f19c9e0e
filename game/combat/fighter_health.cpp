/*
 * Keeps one fighter's health and decides what each hit does to it. Take cleans the amount, applies
 * the kind's crit rule, lowers the health, then works out the charge and whether to show feedback.
 * The caller gets all of it back in a Hit and does the showing.
 */
#include "game/combat/fighter_health.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorrin {

namespace {

float Sane(float amount) {
    if (std::isnan(amount) || amount <= 0) return 0;
    return std::min(amount, FighterHealth::MostDamage);
}

// A maximum is at least 1 and finite, however large the saved levels made it.
float SaneMax(float maximum) {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 1.
    if (!(maximum >= 1)) return 1;
    return std::min(maximum, std::numeric_limits<float>::max());
}

}  // namespace

FighterHealth::FighterHealth(const FighterKind& kind, float maximum)
    : kind_(&kind), max_(SaneMax(maximum)), current_(max_) {}

Hit FighterHealth::Take(float amount, bool isCrit, double now) {
    Hit hit;
    amount = Sane(amount);
    if (!alive_ || amount <= 0) return hit;
    hit.landed = true;
    hit.crit = isCrit && kind_->crit != CritPolicy::Ignores;
    hit.amount = isCrit && kind_->crit == CritPolicy::Doubles ? std::min(amount * 2, MostDamage) : amount;
    current_ -= hit.amount;
    // At 5 health a hit of 5 fells a goblin, but leaves a mini boss standing at 0 until the next
    // hit.
    hit.lethal = kind_->standsAtZero ? current_ < 0 : current_ <= 0;
    if (hit.lethal) {
        alive_ = false;
        current_ = 0;
    }
    if (kind_->chargesSuper) hit.charge = std::min(1.f, hit.amount / DamagePerCharge);
    unshown_ += hit.amount;
    // A critical or a last hit always shows: it is news.
    if (hit.crit || hit.lethal || now - lastShown_ >= FeedbackGap) {
        hit.show = true;
        hit.shownAmount = std::min(unshown_, MostDamage);
        unshown_ = 0;
        lastShown_ = now;
    }
    return hit;
}

void FighterHealth::SetMax(float maximum) {
    max_ = SaneMax(maximum);
    current_ = max_;
}

// Leaves alive_ alone: setting 0 fells nobody, and a potion cannot raise the fallen.
void FighterHealth::Set(float health) {
    if (std::isnan(health)) return;
    current_ = std::clamp(health, 0.f, max_);
}

void FighterHealth::Fell() {
    alive_ = false;
    current_ = 0;
}

void FighterHealth::Revive() {
    alive_ = true;
    current_ = max_;
    // Damage held back in the last life must not appear in the next one's first number.
    unshown_ = 0;
}

}  // namespace quorrin
