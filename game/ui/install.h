#pragma once
#include "game/core/installer.h"

namespace quorrin::ui {

// The interface: templates, the open-menu registry, the bottom menu, the world-label root, the
// pickup stack and the factory; the settings menu's web address (data/links.json).
// State: menus, screens, texts.
void Install(Installer& installer);

}  // namespace quorrin::ui
