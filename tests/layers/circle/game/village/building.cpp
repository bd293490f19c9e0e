#include "game/villagers/quest.h"
