#pragma once
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The player's gold balance.
class EconomySystem : public SceneSingleton<EconomySystem> {
public:
    std::string goldSprite = "gold";
    std::uint32_t gold = 0;
    std::uint32_t diamonds = 0;
    // The gold display's cue to show a new balance; raised before onGoldChange, so the file
    // never holds a balance the display has not been told.
    engine::Event<std::uint32_t> onDisplayGold;
    engine::Event<> onGoldChange;

    static std::uint32_t GetGold();
    static void SetGold(std::uint32_t goldAmount);
    // The balance saturates at the largest uint32.
    static void AddGold(std::uint32_t amountToAdd);
    // The caller makes sure the balance holds `amount`; beyond it the balance stops at 0.
    static void RemoveGold(std::uint32_t amount);

private:
    static void Changed(bool save);
};

}  // namespace quorrin
