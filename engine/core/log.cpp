#include "engine/core/log.h"

#include <iostream>

namespace engine {

namespace {
#ifdef QUORRIN_DEV
bool devEnabled = true;
#else
bool devEnabled = false;
#endif
}  // namespace

bool Log::DevEnabled() { return devEnabled; }

void Log::SetDevEnabled(bool enabled) {
#ifdef QUORRIN_DEV
    devEnabled = enabled;
#else
    (void)enabled;
#endif
}

void Log::WriteDev(const std::string& line) { std::clog << "[dev] " << line << '\n'; }

void Log::Error(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace engine
