/*
 * Writes a text report when the process meets a fatal signal or an uncaught exception, or when the
 * program asks for one. Arming prepares the folder, header, alternate stack and handlers in static
 * memory. On a fault the handler opens a new file, writes the header, time, fault, recent log
 * lines and stack, tells stderr and the notify callback, then lets the process die. The shared
 * state's reporting flag keeps a second fault, met while reporting, from starting another report.
 * Code added to the handler path must keep to fixed buffers and to calls permitted in a signal
 * handler.
 */
#include "engine/core/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>
#include <typeinfo>

#include "engine/core/log.h"

namespace engine {

// Everything the handlers need is made ready when armed, in fixed memory: a handler may only
// call what is safe after a fault (write, open, the stack walk the C library primes).
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kHeaderBytes = 512;

// Filled in by Arm so that a handler has nothing to allocate. previous runs parallel to kSignals,
// and reportPath is rewritten each time a report is opened.
struct ArmedState {
    bool on = false;
    char folder[kPathBytes] = {};
    char header[kHeaderBytes] = {};
    CrashReport::Notify notify = nullptr;
    struct sigaction previous[sizeof(kSignals) / sizeof(kSignals[0])] = {};
    std::terminate_handler previousTerminate = nullptr;
    volatile sig_atomic_t reporting = 0;
    char reportPath[kPathBytes] = {};
};
ArmedState armed;
// The stack of a stack overflow cannot run the handler: it gets one of its own.
alignas(16) char alternateStack[64 * 1024];

// ---- pieces a signal handler may use ----

void Put(int fd, const char* text, std::size_t length) {
    // write may take part of the text, so the rest is sent again from where it stopped. An error
    // ends the output quietly, as a handler has nowhere to report it.
    while (length > 0) {
        ssize_t done = ::write(fd, text, length);
        if (done <= 0) return;
        text += done;
        length -= static_cast<std::size_t>(done);
    }
}
void Put(int fd, const char* text) { Put(fd, text, std::strlen(text)); }

// Appends `text` to `out` (of `size` bytes, kept terminated).
void Append(char* out, std::size_t size, const char* text) {
    // Needs out to be terminated already, so callers set out[0] = 0 or start from a zeroed array.
    // Text that does not fit is cut, with one byte kept for the terminator.
    std::size_t at = std::strlen(out);
    while (*text && at + 1 < size) out[at++] = *text++;
    out[at] = 0;
}
// Digits come out lowest first and are reversed at the end; zeros pad up to width, so 7 with width
// 2 gives 07. The largest 64-bit value has 20 digits and fits the buffer.
void AppendNumber(char* out, std::size_t size, std::uint64_t value, int width = 1) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    while (n < width && n < 23) digits[n++] = '0';
    char text[24];
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n] = 0;
    Append(out, size, text);
}

struct CivilTime {
    std::int64_t year;
    unsigned month, day, hour, minute, second;
};
// Days since 1970 to a calendar date (no locale, no time zone files: safe in a handler).
CivilTime Civil(std::int64_t seconds) {
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division rounds towards zero, so times before 1970 need a correction: -1 becomes day -1 with
    // 86399 s left, the last second of 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves day 0 to 1 March of year 0. With years starting in March, the leap day comes last and
    // month lengths follow one formula. Day 59 becomes 719527: era 4, year 370 of the era, day 0
    // of that year, which comes out as 1 March 1970.
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(days - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned day = doy - (153 * mp + 2) / 5 + 1;
    unsigned month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they get one year added.
    std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2);
    return {year, month, day, static_cast<unsigned>(rest / 3600), static_cast<unsigned>(rest / 60 % 60),
            static_cast<unsigned>(rest % 60)};
}

// The compact form is for file names, with one dash between date and time and no colons; the other
// form is for reading.
void AppendStamp(char* out, std::size_t size, const CivilTime& t, bool compact) {
    AppendNumber(out, size, static_cast<std::uint64_t>(t.year), 4);
    if (!compact) Append(out, size, "-");
    AppendNumber(out, size, t.month, 2);
    if (!compact) Append(out, size, "-");
    AppendNumber(out, size, t.day, 2);
    Append(out, size, compact ? "-" : " ");
    AppendNumber(out, size, t.hour, 2);
    if (!compact) Append(out, size, ":");
    AppendNumber(out, size, t.minute, 2);
    if (!compact) Append(out, size, ":");
    AppendNumber(out, size, t.second, 2);
}

// A new file beside earlier reports: crash-YYYYMMDD-HHMMSS.txt, -2, -3 ... within a second.
int OpenReport(const CivilTime& now) {
    for (int attempt = 1; attempt < 100; ++attempt) {
        // The path is built afresh for each attempt, since Append adds to whatever is there.
        armed.reportPath[0] = 0;
        Append(armed.reportPath, kPathBytes, armed.folder);
        Append(armed.reportPath, kPathBytes, "/crash-");
        AppendStamp(armed.reportPath, kPathBytes, now, true);
        if (attempt > 1) {
            Append(armed.reportPath, kPathBytes, "-");
            AppendNumber(armed.reportPath, kPathBytes, static_cast<std::uint64_t>(attempt));
        }
        Append(armed.reportPath, kPathBytes, ".txt");
        // O_EXCL makes open fail if the name exists, so an earlier report is not overwritten. Just
        // that failure leads to the next number; others, such as a missing folder, return at once.
        int fd = ::open(armed.reportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Callback for Log::ForEachRecent; context points to the descriptor of the open report.
void PutLogLine(const char* text, int length, void* context) {
    int fd = *static_cast<int*>(context);
    Put(fd, "  ");
    Put(fd, text, static_cast<std::size_t>(length));
    Put(fd, "\n");
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "signal SIGSEGV (a bad memory access)";
        case SIGBUS: return "signal SIGBUS (a bad memory access)";
        case SIGILL: return "signal SIGILL (an illegal instruction)";
        case SIGFPE: return "signal SIGFPE (an arithmetic fault)";
        case SIGABRT: return "signal SIGABRT (the program gave up)";
        default: return "a fatal signal";
    }
}

// Writes the report; true when the file was made.
bool WriteReport(const char* fault) {
    CivilTime now = Civil(static_cast<std::int64_t>(::time(nullptr)));
    int fd = OpenReport(now);
    if (fd < 0) return false;
    // Each part goes straight to the file, so what is already written remains if a later step
    // faults. The stack walk comes last.
    Put(fd, armed.header);
    char when[64] = {};
    AppendStamp(when, sizeof when, now, false);
    Put(fd, "time: ");
    Put(fd, when);
    Put(fd, " UTC\nfault: ");
    Put(fd, fault);
    Put(fd, "\nsaves: nothing was written after the fault; the save on disk is as the game last wrote it\n");
    Put(fd, "\nlast log lines, oldest first:\n");
    Log::ForEachRecent(&PutLogLine, &fd);
    Put(fd, "\nstack:\n");
    // At most 64 frames are listed, counted from the innermost, which includes the reporting
    // functions themselves.
    void* frames[64];
    int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    ::close(fd);
    return true;
}

void Tell() {
    Put(STDERR_FILENO, "quorrin: the game met an unexpected fault and stopped; a report for its makers is in ");
    Put(STDERR_FILENO, armed.reportPath);
    Put(STDERR_FILENO, "\n");
    // When this is reached from OnSignal, the callback runs inside a signal handler and is bound
    // by the same limits.
    if (armed.notify) armed.notify(armed.reportPath);
}

// The signal is blocked while its handler runs, so the one raised at the end is delivered on
// return and meets the default action. Without the reset to SIG_DFL it would enter this handler
// again.
void OnSignal(int signal) {
    if (!armed.reporting) {
        armed.reporting = 1;
        if (WriteReport(SignalName(signal))) Tell();
    }
    // End as the fault would have: the default action, with its exit status and core file.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnTerminate() {
    // Stays as it is when there is no current exception or when what was thrown is not a
    // std::exception.
    char fault[kHeaderBytes] = "an exception that nothing caught";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            // Rethrowing is how the message is reached: a stored exception_ptr does not give its
            // type or text directly.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            fault[0] = 0;
            Append(fault, sizeof fault, "an exception that nothing caught: ");
            Append(fault, sizeof fault, e.what());
        } catch (...) {
        }
    }
    if (!armed.reporting) {
        armed.reporting = 1;
        if (WriteReport(fault)) Tell();
    }
    ::signal(SIGABRT, SIG_DFL);
    // SIGABRT is back at its default by now, so abort ends the process without passing through
    // OnSignal.
    std::abort();
}

}  // namespace

void CrashReport::Arm(const std::filesystem::path& folder, const std::string& version, std::uint64_t seed,
                      Notify notify) {
    // Without this, a second Arm would save our own handlers as the previous ones, and Disarm
    // would then put them back.
    if (armed.on) Disarm();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Absolute, so the path told to the player means something wherever they read it.
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // The path is copied to fixed memory now, as building it needs the heap. If no absolute path
    // can be made, the folder is used as given.
    std::snprintf(armed.folder, kPathBytes, "%s", (error ? folder : absolute).lexically_normal().string().c_str());
    armed.header[0] = 0;
    Append(armed.header, kHeaderBytes, "Quorrin crash report\nversion: ");
    Append(armed.header, kHeaderBytes, version.c_str());
    Append(armed.header, kHeaderBytes, "\nseed: ");
    AppendNumber(armed.header, kHeaderBytes, seed);
    Append(armed.header, kHeaderBytes, "\n");
    armed.notify = notify;
    armed.reporting = 0;

    // The first stack walk loads what it needs; after a fault it could not.
    void* warm[4];
    ::backtrace(warm, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = &OnSignal;
    // SA_ONSTACK makes the handler run on the alternate stack set above; without it, a stack
    // overflow would leave no room for the handler.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &action, &armed.previous[i]);
    armed.previousTerminate = std::set_terminate(&OnTerminate);
    armed.on = true;
}

// Restores the handlers saved by Arm, signal by signal in the same order, and the earlier
// terminate handler. Does nothing when not armed.
void CrashReport::Disarm() {
    if (!armed.on) return;
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &armed.previous[i], nullptr);
    std::set_terminate(armed.previousTerminate);
    armed.on = false;
}

bool CrashReport::Armed() { return armed.on; }

// Reports without ending the program: it prints nothing, skips the callback and leaves the
// reporting flag alone, so a later crash still gets its own report. Returns an empty string when
// not armed or when no file could be made.
std::string CrashReport::Write(const char* fault) {
    if (!armed.on || !WriteReport(fault)) return {};
    return armed.reportPath;
}

}  // namespace engine
