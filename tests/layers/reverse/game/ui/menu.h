#pragma once
#include "game/core/service.h"
