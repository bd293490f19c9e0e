#include "game/events/lunar_calendar.h"

#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"

namespace quorrin {

namespace {
// The day count of a date in the proleptic Gregorian calendar (the Julian day number at noon).
// Whole-number arithmetic, so leap years and century years come out right for any year.
std::int64_t DayNumber(std::int64_t y, std::int64_t m, std::int64_t d) {
    const std::int64_t a = (14 - m) / 12;
    const std::int64_t yy = y + 4800 - a;
    const std::int64_t mm = m + 12 * a - 3;
    auto floorDiv = [](std::int64_t n, std::int64_t k) { return n >= 0 ? n / k : -((-n + k - 1) / k); };
    return d + (153 * mm + 2) / 5 + 365 * yy + floorDiv(yy, 4) - floorDiv(yy, 100) + floorDiv(yy, 400) - 32045;
}

constexpr double kSynodicMonth = 29.530588853;  // mean days from one new moon to the next
constexpr double kKnownNewMoon = 2451550.26;    // 2000-01-06 18:14 UTC
}  // namespace

std::int32_t LunarCalendar::GetMoonPhase(std::int32_t y, std::int32_t m, std::int32_t d) {
    const double age = (static_cast<double>(DayNumber(y, m, d)) - kKnownNewMoon) / kSynodicMonth;
    // floor, not a cut toward zero: a date before the known new moon is late in its cycle.
    const double fraction = age - std::floor(age);
    return static_cast<std::int32_t>(std::floor(fraction * 8 + 0.5)) & 7;
}

engine::Routine LunarCalendar::CheckDate() {
    const std::tm today = GetScene().Time().wall.LocalNow();
    const int y = today.tm_year + 1900, m = today.tm_mon + 1, d = today.tm_mday;
    co_await engine::WaitForSeconds(2);
    engine::DevLog("Moon Phase is: ", GetMoonPhase(y, m, d));
}

// The stone answers a tap with a twinkle of moonlight and a soft chime.
void Moonstone::Clicked() {
    engine::DevLog("Hi I'm a moonstone");
    const glm::vec3 at = GetTransform().Position() + glm::vec3(0, 0.4f, 0);
    ParticleCreator::HugeSparkles(at);
    AudioCreator::CreateTemporarySound(AudioCreator::References().itemFound, 0.5f);
}

}  // namespace quorrin
