#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/combat/fighter_health.h"

namespace {

using namespace quorrin;

// Every kind of fighter through the same hits: what each takes, shows and earns.
struct KindCase {
    const FighterKind* kind;
    float critTaken;   // a critical hit of 10
    bool standsAtZero;
    bool charges;
};

const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> kinds{
        {&FighterKinds::Player, 10, false, false},       {&FighterKinds::Enemy, 20, false, true},
        {&FighterKinds::Goblin, 20, false, true},        {&FighterKinds::CactusMinion, 20, false, true},
        {&FighterKinds::BattleBug, 10, true, true},      {&FighterKinds::MiniBoss, 10, true, true},
    };
    return kinds;
}

TEST(HitPathTest, EveryKindTakesTheSameHitsByItsOwnRules) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.kind->name);
        FighterHealth life(*c.kind, 100);
        // A normal hit.
        Hit hit = life.Take(10, false, 0);
        EXPECT_TRUE(hit.landed);
        EXPECT_FLOAT_EQ(hit.amount, 10);
        EXPECT_FLOAT_EQ(life.Current(), 90);
        EXPECT_TRUE(hit.show) << "the first hit shows";
        EXPECT_FLOAT_EQ(hit.charge, c.charges ? 1.f : 0.f);
        // A critical hit, by the kind's policy; shown as one unless the kind ignores it.
        hit = life.Take(10, true, 1);
        EXPECT_FLOAT_EQ(hit.amount, c.critTaken);
        EXPECT_EQ(hit.crit, c.kind->crit != CritPolicy::Ignores);
        EXPECT_FLOAT_EQ(life.Current(), 90 - c.critTaken);
        // Nothing lands nothing: 0, a negative amount, NaN.
        for (float nothing : {0.f, -5.f, std::numeric_limits<float>::quiet_NaN()}) {
            hit = life.Take(nothing, false, 2);
            EXPECT_FALSE(hit.landed);
            EXPECT_FALSE(hit.show);
            EXPECT_FLOAT_EQ(hit.charge, 0);
        }
        EXPECT_FLOAT_EQ(life.Current(), 90 - c.critTaken);
        // Down to exactly 0: the bosses and bugs still stand there, the rest fall.
        hit = life.Take(life.Current(), false, 3);
        EXPECT_EQ(hit.lethal, !c.standsAtZero);
        EXPECT_EQ(life.Alive(), c.standsAtZero);
        EXPECT_FLOAT_EQ(life.Current(), 0);
        if (c.standsAtZero) {
            hit = life.Take(0.5f, false, 3.01);
            EXPECT_TRUE(hit.lethal);
            EXPECT_TRUE(hit.show) << "a last hit always shows";
        }
        EXPECT_FALSE(life.Alive());
        EXPECT_FLOAT_EQ(life.Current(), 0) << "a fallen fighter rests at 0";
        // A hit while down does nothing at all.
        hit = life.Take(50, true, 4);
        EXPECT_FALSE(hit.landed);
        EXPECT_FLOAT_EQ(hit.charge, 0);
        EXPECT_FLOAT_EQ(life.Current(), 0);
        // Back up, then an enormous hit (infinite too) fells it with a finite number.
        for (float huge : {1e30f, std::numeric_limits<float>::infinity()}) {
            life.Revive();
            EXPECT_FLOAT_EQ(life.Current(), 100);
            hit = life.Take(huge, true, 5);
            EXPECT_TRUE(hit.lethal);
            EXPECT_TRUE(std::isfinite(hit.shownAmount));
            EXPECT_LE(hit.shownAmount, FighterHealth::MostDamage);
            EXPECT_FLOAT_EQ(life.Current(), 0);
            EXPECT_LE(hit.charge, 1.f);
        }
    }
}

TEST(HitPathTest, EveryStepDamageShowsAFewSummedNumbersASecondAndChargesByTheDamage) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.kind->name);
        FighterHealth life(*c.kind, 1000);
        const double step = 1.0 / 60;
        int shown = 0;
        float shownTotal = 0, charge = 0;
        for (int i = 0; i < 60; ++i) {
            const Hit hit = life.Take(5 * step, false, i * step);  // 5 a second, every step
            shown += hit.show;
            shownTotal += hit.shownAmount;
            charge += hit.charge;
        }
        EXPECT_LE(shown, 5);
        EXPECT_GE(shown, 4);
        EXPECT_NEAR(life.Current(), 995, 1e-2f);
        // What was not yet shown waits for the next shown hit; nothing is lost or counted twice.
        EXPECT_GT(shownTotal, 4.f);
        EXPECT_LE(shownTotal, 5.f + 1e-4f);
        EXPECT_NEAR(charge, c.charges ? 0.5f : 0.f, 1e-4f) << "5 damage earns half a charge";
    }
}

TEST(HitPathTest, AMaximumIsFiniteAndAtLeastOneAndHealthSetStaysWithinIt) {
    FighterHealth life(FighterKinds::Player, 100);
    life.SetMax(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(life.Max(), 1);
    life.SetMax(4.2e9f);
    EXPECT_FLOAT_EQ(life.Max(), 4.2e9f);
    life.SetMax(120);
    life.Set(500);
    EXPECT_FLOAT_EQ(life.Current(), 120);
    life.Set(-40);
    EXPECT_FLOAT_EQ(life.Current(), 0);
    EXPECT_TRUE(life.Alive()) << "setting health is no hit: only a hit or a fall ends a life";
    life.Fell();
    EXPECT_FALSE(life.Alive());
}

}  // namespace
