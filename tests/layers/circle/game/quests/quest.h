#pragma once
#include "game/village/building.h"
