#pragma once
#include <string>

namespace quorrin {

// The application's version text, set by the executable at start.
const std::string& AppVersion();
void SetAppVersion(std::string version);

}  // namespace quorrin
