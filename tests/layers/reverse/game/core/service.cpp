#include "game/core/service.h"
#include "game/ui/menu.h"  // the core reaching up into a subsystem
#include <nlohmann/json.hpp>
