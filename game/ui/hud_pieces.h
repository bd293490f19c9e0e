#pragma once
#include <functional>

namespace quorrin {

// Pieces of the in-game interface that other subsystems own (the gold display, the quest
// button) and that the title screen hides at once and play shows again. Each owner registers
// its hide and show when it starts; a piece not registered is simply not there yet.
class HudPieces {
public:
    enum class Piece { GoldDisplay, QuestButton, Count };
    struct Calls {
        std::function<void(bool isInstant)> hide;
        std::function<void()> show;
    };

    static void Register(Piece piece, Calls calls) { Slot(piece) = std::move(calls); }
    static void Unregister(Piece piece) { Slot(piece) = {}; }
    static void Hide(Piece piece, bool isInstant) {
        if (Slot(piece).hide) Slot(piece).hide(isInstant);
    }
    static void Show(Piece piece) {
        if (Slot(piece).show) Slot(piece).show();
    }

private:
    static Calls& Slot(Piece piece) {
        static Calls slots[static_cast<int>(Piece::Count)];
        return slots[static_cast<int>(piece)];
    }
};

}  // namespace quorrin
