#include <gtest/gtest.h>

#include "game/events/lunar_calendar.h"

namespace {

using quorrin::LunarCalendar;

struct Day {
    int y, m, d;
};

// Dates of the full and new moons of 2025 to 2027 (as almanacs give them).
const Day kFullMoons[] = {
    {2025, 1, 13}, {2025, 2, 12}, {2025, 3, 14}, {2025, 4, 13}, {2025, 5, 12}, {2025, 6, 11}, {2025, 7, 10},
    {2025, 8, 9},  {2025, 9, 7},  {2025, 10, 7}, {2025, 11, 5}, {2025, 12, 4}, {2026, 1, 3},  {2026, 2, 1},
    {2026, 3, 3},  {2026, 4, 2},  {2026, 5, 1},  {2026, 5, 31}, {2026, 6, 29}, {2026, 7, 29}, {2026, 8, 28},
    {2026, 9, 26}, {2026, 10, 26}, {2026, 11, 24}, {2026, 12, 24}, {2027, 1, 22}, {2027, 2, 20}, {2027, 3, 22},
    {2027, 4, 20}, {2027, 5, 20}, {2027, 6, 19}, {2027, 7, 18}, {2027, 8, 17}, {2027, 9, 15}, {2027, 10, 15},
    {2027, 11, 14}, {2027, 12, 13}};
const Day kNewMoons[] = {
    {2025, 1, 29}, {2025, 2, 28}, {2025, 3, 29}, {2025, 4, 27}, {2025, 5, 27}, {2025, 6, 25}, {2025, 7, 24},
    {2025, 8, 23}, {2025, 9, 21}, {2025, 10, 21}, {2025, 11, 20}, {2025, 12, 20}, {2026, 1, 18}, {2026, 2, 17},
    {2026, 3, 19}, {2026, 4, 17}, {2026, 5, 16}, {2026, 6, 15}, {2026, 7, 14}, {2026, 8, 12}, {2026, 9, 11},
    {2026, 10, 10}, {2026, 11, 9}, {2026, 12, 9}, {2027, 1, 7}, {2027, 2, 6}, {2027, 3, 8}, {2027, 4, 6},
    {2027, 5, 6}, {2027, 6, 4}, {2027, 7, 4}, {2027, 8, 2}, {2027, 8, 31}, {2027, 9, 30}, {2027, 10, 29},
    {2027, 11, 28}, {2027, 12, 27}};

TEST(LunarCalendar, KnowsTheFullAndNewMoonsOfRealYears) {
    for (const Day& day : kFullMoons) {
        SCOPED_TRACE(testing::Message() << day.y << "-" << day.m << "-" << day.d);
        EXPECT_EQ(LunarCalendar::GetMoonPhase(day.y, day.m, day.d), 4);
        EXPECT_TRUE(LunarCalendar::IsFullMoon(day.y, day.m, day.d));
        EXPECT_TRUE(LunarCalendar::IsFullOrNewMoon(day.y, day.m, day.d));
    }
    for (const Day& day : kNewMoons) {
        SCOPED_TRACE(testing::Message() << day.y << "-" << day.m << "-" << day.d);
        EXPECT_EQ(LunarCalendar::GetMoonPhase(day.y, day.m, day.d), 0);
        EXPECT_FALSE(LunarCalendar::IsFullMoon(day.y, day.m, day.d));
        EXPECT_TRUE(LunarCalendar::IsFullOrNewMoon(day.y, day.m, day.d));
    }
}

TEST(LunarCalendar, StepsThroughTheEighthsOfACycleAcrossMonthsYearsAndCenturies) {
    // The reference dates of the old table still hold.
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2000, 1, 6), 0);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2000, 1, 21), 4);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2024, 1, 25), 4);
    // First quarter a week after a new moon, last quarter a week after a full one.
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2025, 2, 5), 2);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2025, 2, 20), 6);
    // January and February sit in the year before for the day count: the turn of a year and a
    // leap day do not jump the phase.
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2025, 12, 31), 3);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2026, 1, 1), 3);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2028, 2, 29), 1);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(2028, 3, 1), 1);
    // Before the reference new moon the cycle runs on, not backwards: a late waning moon.
    EXPECT_EQ(LunarCalendar::GetMoonPhase(1999, 12, 30), 6);
    EXPECT_EQ(LunarCalendar::GetMoonPhase(1900, 1, 1), 0) << "the new moon of the first day of 1900";
    for (int d = 1; d <= 28; ++d) {
        const int phase = LunarCalendar::GetMoonPhase(2026, 2, d);
        EXPECT_GE(phase, 0);
        EXPECT_LE(phase, 7) << "a fraction rounding up to eight eighths is a new moon, phase 0";
    }
}

}  // namespace
