#pragma once
#include "engine/core/component.h"

namespace quorrin {

// The development keys, for people working on the game (quorrin --dev): Ctrl+R restarts the run
// from the save file, Ctrl+O reads the save file into memory, Ctrl+S writes it. They take
// combinations a player never presses while walking or typing, and nothing while a text field
// has the keyboard. Without --dev they do nothing at all.
class DevKeys : public engine::Component {
public:
    static void Enable(bool enabled);
    static bool Enabled();

    void Update() override;

private:
    static void ReloadSave();
};

}  // namespace quorrin
