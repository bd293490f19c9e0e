#pragma once
#include "game/buildings/building.h"
