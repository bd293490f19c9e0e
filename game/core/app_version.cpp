/*
 * Holds one version text, 0.1.0 until SetAppVersion replaces it; AppVersion returns a reference,
 * so it shows later changes.
 */
#include "game/core/app_version.h"

namespace quorrin {

namespace {
std::string& Version() {
    static std::string version = "0.1.0";
    return version;
}
}  // namespace

const std::string& AppVersion() { return Version(); }
void SetAppVersion(std::string version) { Version() = std::move(version); }

}  // namespace quorrin
