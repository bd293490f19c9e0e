#include "game/quests/quest.h"
