#pragma once
#include "game/core/installer.h"

namespace quorrin::events {

// The world's random events (data/events.json): the director with its timer, the moon owl's
// perches and spawner, the tornado and owl templates, and the moonstone; `print state` gains
// `event` and `eventTimer`, and scripts can `event start NAME`.
void Install(Installer& installer);

}  // namespace quorrin::events
