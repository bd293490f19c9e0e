/*
 * Finds the running program's folder by reading the link the kernel keeps at /proc/self/exe.
 */
#include "engine/core/executable.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> ExecutableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

}  // namespace engine
