#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/combat/game_character.h"

namespace quorrin {

// Which phase the moon is in on a calendar date: 0 new moon, 4 full moon, the waxing eighths
// 1 to 3 between and the waning ones 5 to 7 after.
class LunarCalendar : public engine::Component {
public:
    static std::int32_t GetMoonPhase(std::int32_t y, std::int32_t m, std::int32_t d);
    static bool IsFullMoon(std::int32_t y, std::int32_t m, std::int32_t d) { return GetMoonPhase(y, m, d) == 4; }
    static bool IsFullOrNewMoon(std::int32_t y, std::int32_t m, std::int32_t d) {
        const std::int32_t phase = GetMoonPhase(y, m, d);
        return phase == 4 || phase == 0;
    }

    // Reads today's local date and, two seconds later, writes its phase to the development log.
    engine::Routine CheckDate();
};

// A clickable stone of the moon's theme.
class Moonstone : public GameCharacter {
public:
    void Clicked() override;
};

}  // namespace quorrin
