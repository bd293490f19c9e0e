/*
 * Starts desktop helper programs and turns their exit status and printed output into results.
 * Notify, CloseNotification and OpenUrl build an argument list and pass it to the current
 * launcher, which is Spawn unless SetLauncher put another in place. Spawn waits for the program to
 * end, so with it those calls block until then. HasProgram searches PATH itself and never goes
 * through the launcher.
 */
#include "engine/core/desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace engine {

namespace {

std::optional<std::string> Spawn(const std::vector<std::string>& argv) {
    // args[0] below would be the null terminator if the list were empty.
    if (argv.empty()) return std::nullopt;
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The result is the error code itself, not -1 with errno; zero means the child was started.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or read would never see end of file after
    // the child exits.
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buffer[256];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0 && text.size() < 65536) text.append(buffer, n);
    }
    close(out[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    // Collects the child's status, so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// A static inside a function is built on first use, so the launcher is ready even for calls made
// during static initialisation.
Desktop::Launcher& CurrentLauncher() {
    static Desktop::Launcher launcher = Spawn;
    return launcher;
}

}  // namespace

void Desktop::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }
void Desktop::ResetLauncher() { CurrentLauncher() = Spawn; }

bool Desktop::HasProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current folder, as in "/usr/bin::/bin".
        std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::optional<std::uint32_t> Desktop::Notify(const std::string& title, const std::string& body) {
    // "--" ends the options: a title or body starting with '-' stays text.
    auto printed = CurrentLauncher()({"notify-send", "--print-id", "--app-name=Quorrin", "--", title, body});
    if (!printed) return std::nullopt;
    try {
        // stoul stops at the newline, so "42\n" gives 42; output with no leading number throws and
        // yields no id.
        unsigned long id = std::stoul(*printed);
        return static_cast<std::uint32_t>(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Desktop::CloseNotification(std::uint32_t id) {
    CurrentLauncher()({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                       "/org/freedesktop/Notifications", "--method",
                       "org.freedesktop.Notifications.CloseNotification", std::to_string(id)});
}

bool Desktop::OpenUrl(const std::string& url) {
    // rfind from position 0 matches only at the very start, so a scheme further along the text
    // does not count.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    return CurrentLauncher()({"xdg-open", url}).has_value();
}

}  // namespace engine
