#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The desktop's own services, reached by starting their command-line programs with an
// argument list (never through a shell, so no text can change what runs).
class Desktop {
public:
    // Runs argv[0] found on PATH with the given arguments; returns its standard output when it
    // ran and exited 0. Tests replace the launcher to see what would run.
    using Launcher = std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
    static void ResetLauncher();

    static bool HasProgram(const std::string& name);

    // Shows a notification; returns its id when the notification service answered.
    static std::optional<std::uint32_t> Notify(const std::string& title, const std::string& body);
    static void CloseNotification(std::uint32_t id);
    // Opens a web address in the desktop's browser. Only http and https addresses are opened.
    static bool OpenUrl(const std::string& url);
};

}  // namespace engine
