#pragma once
#include <limits>
#include <string>

namespace quorrin {

// What a kind of fighter makes of a critical hit.
enum class CritPolicy {
    Doubles,    // the common monsters: a lucky strike hurts twice as much
    ShowsOnly,  // the bosses and battle bugs: shown as critical, the amount stays as it came
    Ignores,    // the player: a critical hit is an ordinary one
};

// One kind of fighter's rules for taking a hit.
struct FighterKind {
    const char* name;
    CritPolicy crit;
    // The bosses and battle bugs stand at exactly 0 and fall only below it: their big bar's last
    // sliver always asks for one more hit, so a fight against one never ends on a rounding.
    // Everyone else falls at 0.
    bool standsAtZero;
    bool chargesSuper;  // hits on it fill the player's super attack
};

namespace FighterKinds {
inline constexpr FighterKind Player{"player", CritPolicy::Ignores, false, false};
inline constexpr FighterKind Enemy{"enemy", CritPolicy::Doubles, false, true};
inline constexpr FighterKind Goblin{"goblin", CritPolicy::Doubles, false, true};
inline constexpr FighterKind CactusMinion{"cactus minion", CritPolicy::Doubles, false, true};
inline constexpr FighterKind BattleBug{"battle bug", CritPolicy::ShowsOnly, true, true};
inline constexpr FighterKind MiniBoss{"mini boss", CritPolicy::ShowsOnly, true, true};
}  // namespace FighterKinds

// One hit as a fighter took it.
struct Hit {
    bool landed = false;  // false: the fighter was already down, or the hit carried nothing
    float amount = 0;     // what it took, after its kind's crit policy
    bool crit = false;    // shown as a critical hit
    bool lethal = false;  // this hit felled it
    float charge = 0;     // super charge it earns
    // Feedback (number, burst, sound) shows at most every FeedbackGap seconds per fighter; a
    // shown hit carries the sum of what landed since the last one, so a tornado's or a
    // touch's every-step damage reads as a few honest numbers a second.
    bool show = false;
    float shownAmount = 0;
};

// A fighter's health and life: the one place a hit is taken, for the player and every kind of
// monster. The `*Combat` classes own one and show what it returns.
class FighterHealth {
public:
    static constexpr double FeedbackGap = 0.2;    // seconds: five shown hits a second at most
    static constexpr float DamagePerCharge = 10;  // a fire spell's worth earns one charge
    static constexpr float MostDamage = 1e9f;     // one hit never takes more than this

    explicit FighterHealth(const FighterKind& kind, float maximum = 20);

    // `now` is the game clock, for the feedback's pace. Nothing (0, negative, NaN) lands nothing.
    Hit Take(float amount, bool isCrit, double now);

    float Current() const { return current_; }
    float Max() const { return max_; }
    bool Alive() const { return alive_; }
    bool IsFull() const { return current_ >= max_; }
    const FighterKind& Kind() const { return *kind_; }

    // A new maximum, and full health to it.
    void SetMax(float maximum);
    // Health set outright (a potion, regeneration), never above the maximum nor below 0.
    void Set(float health);
    // Falls without a hit (the kill height, a boss leaving), or comes back full.
    void Fell();
    void Revive();

private:
    const FighterKind* kind_;
    float max_;
    float current_;
    bool alive_ = true;
    double lastShown_ = -std::numeric_limits<double>::infinity();
    float unshown_ = 0;
};

}  // namespace quorrin
