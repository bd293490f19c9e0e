// kill_probe FOLDER NAME[,NAME...] MICROSECONDS COMMAND [ARG...]
//
// Runs COMMAND, kills it with SIGKILL after MICROSECONDS (unless it ended first) and prints how
// many times a file named NAME was renamed into FOLDER while it ran: the number of writes of that
// file that were complete on disk when it died. The kernel counts the renames as they happen, so
// the count is exact however abruptly the process ends.
//
// Output, one line: "renames=R[,R...] killed=0|1 status=S" (one count per NAME, in order; S: the
// exit status, or -1 when killed).
//
// With KILL_PROBE_AT_CREATE=TEXT:N in the environment the kill comes instead (if sooner) the
// moment the N-th file whose name holds TEXT is created in FOLDER: a temporary of the write to
// interrupt, so the kill lands while that write is under way.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

long long NowMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

int Fail(const char* what) {
    std::fprintf(stderr, "kill_probe: %s: %s\n", what, std::strerror(errno));
    return 2;
}

struct Seen {
    std::vector<int> renames;  // per name
    int created = 0;           // files created whose name holds the trigger text
};

// Takes in the events waiting on `watch`: renames into the folder of each of `names`, and files
// created whose name holds `trigger`.
void Drain(int watch, const std::vector<std::string>& names, const std::string& trigger, Seen& seen) {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0) return;
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if (event->len) {
                const std::string name = event->name;
                for (std::size_t i = 0; i < names.size(); ++i)
                    if ((event->mask & IN_MOVED_TO) && names[i] == name) ++seen.renames[i];
                if ((event->mask & IN_CREATE) && !trigger.empty() && name.find(trigger) != std::string::npos) ++seen.created;
            }
            if (event->mask & IN_Q_OVERFLOW) std::fprintf(stderr, "kill_probe: event queue overflowed\n");
            p += sizeof(inotify_event) + event->len;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: kill_probe FOLDER NAME[,NAME...] MICROSECONDS COMMAND [ARG...]\n");
        return 2;
    }
    const char* folder = argv[1];
    std::vector<std::string> names;
    for (std::string list = argv[2];;) {
        const auto comma = list.find(',');
        names.push_back(list.substr(0, comma));
        if (comma == std::string::npos) break;
        list.erase(0, comma + 1);
    }
    const long long after = std::atoll(argv[3]);

    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) return Fail("inotify_init1");
    // The kernel folds an event into an identical one queued just before it; the temporary's
    // move away (a new name each time) keeps one rename's arrival apart from the next.
    if (inotify_add_watch(watch, folder, IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE) < 0) return Fail(folder);

    std::string trigger;
    int triggerCount = 0;
    if (const char* at = std::getenv("KILL_PROBE_AT_CREATE")) {
        const std::string spec = at;
        const auto colon = spec.rfind(':');
        trigger = spec.substr(0, colon);
        triggerCount = colon == std::string::npos ? 1 : std::atoi(spec.c_str() + colon + 1);
    }
    Seen seen;
    seen.renames.assign(names.size(), 0);

    const long long start = NowMicroseconds();
    pid_t child = fork();
    if (child < 0) return Fail("fork");
    if (child == 0) {
        execv(argv[4], argv + 4);
        std::fprintf(stderr, "kill_probe: cannot run %s: %s\n", argv[4], std::strerror(errno));
        _exit(127);
    }

    int status = 0;
    bool ended = false;
    while (!ended) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            ended = true;
            break;
        }
        Drain(watch, names, trigger, seen);
        if (!trigger.empty() && seen.created >= triggerCount) break;
        long long left = after - (NowMicroseconds() - start);
        if (left <= 0) break;
        // Watching for a write to interrupt, it looks often; otherwise twice a millisecond.
        const long long nap = trigger.empty() ? 500 : 20;
        usleep(static_cast<useconds_t>(left < nap ? left : nap));
    }
    bool killed = false;
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    Drain(watch, names, trigger, seen);
    std::string renames;
    for (int count : seen.renames) renames += (renames.empty() ? "" : ",") + std::to_string(count);
    std::printf("renames=%s killed=%d status=%d\n", renames.c_str(), killed ? 1 : 0,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
