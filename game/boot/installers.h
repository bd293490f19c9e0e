#pragma once
#include <span>

#include "game/core/installer.h"

namespace quorrin {

// Every subsystem's installer, in the order the world is built.
std::span<const InstallFunction> Installers();

}  // namespace quorrin
