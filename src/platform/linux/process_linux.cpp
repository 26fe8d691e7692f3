#include "platform/linux/linux_services.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

extern char **environ;

namespace velmar::linux_backend {

namespace {

using Clock = std::chrono::steady_clock;

// The longest first line of error output kept for the report; the rest of a longer line is left out.
constexpr std::size_t kLongestErrorLine = 300;
// How much of a command's error output is passed on to the program's own; the rest is dropped, said so in one line.
constexpr std::size_t kPassedOnErrorOutput = 64 * 1024;
// How much error output the watcher takes at one wake-up before it looks at the command and the clock again.
constexpr std::size_t kTakenAtOnce = 1024 * 1024;
// Once the rest is dropped, how much is taken at a wake-up, and how long the pipe then rests: a command that writes
// without end is read (and held back) at a few MB a second instead of as fast as it can write.
constexpr std::size_t kDroppedAtOnce = 64 * 1024;
constexpr std::chrono::milliseconds kDroppingRest{10};
// Without a process descriptor, how often the watcher asks whether the command has ended.
constexpr std::chrono::milliseconds kExitPollInterval{100};

// The spawn settings, released however the start ends.
struct SpawnSettings {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;
};

// A file descriptor owned alone: closed with its owner, handed on by moving.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    OwnedFd(OwnedFd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OwnedFd &operator=(OwnedFd &&other) noexcept
    {
        reset();
        m_fd = std::exchange(other.m_fd, -1);
        return *this;
    }
    ~OwnedFd() { reset(); }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// What the watcher knows of one started command.
struct Watched {
    PowerAction action = PowerAction::Shutdown;
    std::string commandText;
    pid_t pid = -1;
    OwnedFd errorOutput; // the read end of the command's standard error
    OwnedFd processFd;   // readable once the command has ended; not open where the kernel gives none
    Clock::time_point deadline;
    std::shared_ptr<CommandFailureQueue> failures;
    std::function<void(std::string_view)> passOnTo; // none: the program's own error output

    std::string firstLine;
    bool firstLineDone = false;
    std::size_t passedOn = 0;
    bool lastPassedOnEndedLine = true;
    bool dropped = false;
    Clock::time_point pipeRestsUntil;

    // Takes what the command wrote to its error output, at most kTakenAtOnce at a time (kDroppedAtOnce once the rest
    // is dropped): the first line is kept, the first kPassedOnErrorOutput bytes are passed on to the program's own
    // error output, where they went before the command was watched, and one line says that the rest was dropped.
    // False at its end.
    bool takeErrorOutput()
    {
        char buffer[65536];
        for (std::size_t taken = 0; taken < (dropped ? kDroppedAtOnce : kTakenAtOnce);) {
            const ssize_t n = ::read(errorOutput.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return errno == EAGAIN;
            if (n == 0)
                return false;
            taken += static_cast<std::size_t>(n);
            const std::string_view chunk(buffer, static_cast<std::size_t>(n));
            if (!firstLineDone) {
                const std::size_t end = chunk.find('\n');
                const std::string_view line = chunk.substr(0, end);
                firstLine.append(line.substr(0, kLongestErrorLine - std::min(firstLine.size(), kLongestErrorLine)));
                firstLineDone = end != std::string_view::npos;
            }
            passOn(chunk);
        }
        return true;
    }

    void passOn(std::string_view chunk)
    {
        if (dropped)
            return;
        const std::string_view part = chunk.substr(0, kPassedOnErrorOutput - passedOn);
        if (!part.empty()) {
            writeAll(part);
            passedOn += part.size();
            lastPassedOnEndedLine = part.back() == '\n';
        }
        if (part.size() < chunk.size()) {
            dropped = true;
            writeAll(std::string(lastPassedOnEndedLine ? "" : "\n") +
                     "velmar-orbisk: the rest of the error output of " + commandText +
                     " was dropped (more than 64 KiB)\n");
        }
    }

    void writeAll(std::string_view text) const
    {
        if (passOnTo) {
            passOnTo(text);
            return;
        }
        while (!text.empty()) {
            const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return; // nowhere to pass it on (a pipe nobody reads any more): it is dropped
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Waits for the command's end, taking its error output meanwhile; reports a failure within the deadline.
    void watch()
    {
        // The program's error output may be a pipe nobody reads any more: a write there fails instead of ending it.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

        int status = 0;
        bool ended = false;
        for (;;) {
            const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
            if (reaped == pid) {
                ended = true;
                break;
            }
            if (reaped < 0 && errno != EINTR)
                break; // no longer this program's child to wait for
            const auto now = Clock::now();
            int timeout = -1;
            if (now < deadline)
                timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
            else
                errorOutput.reset(); // the watch is over: nothing more is read, and the command's pipe is closed
            const auto shorten = [&timeout](Clock::duration limit) {
                const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(limit).count());
                timeout = timeout < 0 ? ms : std::min(timeout, ms);
            };
            if (!processFd.isOpen())
                shorten(kExitPollInterval);
            const bool pipeRests = errorOutput.isOpen() && now < pipeRestsUntil;
            if (pipeRests)
                shorten(pipeRestsUntil - now);
            pollfd fds[2];
            nfds_t count = 0;
            const bool pipeWatched = errorOutput.isOpen() && !pipeRests;
            if (pipeWatched)
                fds[count++] = {errorOutput.get(), POLLIN, 0};
            if (processFd.isOpen())
                fds[count++] = {processFd.get(), POLLIN, 0};
            if (::poll(fds, count, timeout) > 0 && pipeWatched && fds[0].revents != 0) {
                if (!takeErrorOutput())
                    errorOutput.reset();
                else if (dropped)
                    pipeRestsUntil = Clock::now() + kDroppingRest;
            }
        }
        const bool inTime = Clock::now() <= deadline;
        // What it wrote just before its end is still in the pipe; whatever it left running may keep writing there,
        // so it is taken once, as much as at any wake-up.
        if (errorOutput.isOpen() && inTime)
            takeErrorOutput();
        errorOutput.reset();
        processFd.reset();

        if (!ended || !inTime || !failures)
            return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            failures->push(
                {action, commandText, CommandFailure::Ending::ExitStatus, WEXITSTATUS(status), trimmedLine()});
        else if (WIFSIGNALED(status))
            failures->push({action, commandText, CommandFailure::Ending::Signal, WTERMSIG(status), trimmedLine()});
    }

    std::string trimmedLine() const
    {
        std::string line = firstLine;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        return line;
    }
};

} // namespace

void startCommand(const std::vector<std::string> &words, const CommandWatch &watch)
{
    if (words.empty() || words[0].empty())
        throw Error(ErrorNumber::FileNotFound, "File not found");
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str())); // posix_spawnp's argv is not written to
    argv.push_back(nullptr);

    // The command's error output comes through a pipe, so its first line can be shown should the command fail; with
    // no pipe to be had (no descriptor left) it goes where the program's goes, and the command starts all the same.
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        pipeEnds[0] = pipeEnds[1] = -1;
    Watched watched;
    watched.action = watch.action;
    watched.commandText = commandText(words);
    watched.errorOutput = OwnedFd(pipeEnds[0]);
    watched.failures = watch.failures;
    watched.passOnTo = watch.passOnTo;
    OwnedFd writeEnd(pipeEnds[1]);

    // Detached: a session of its own, no terminal to ask on, the signal settings of a fresh process.
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (writeEnd.isOpen())
        posix_spawn_file_actions_adddup2(&settings.actions, writeEnd.get(), STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawnattr_setsigdefault(&settings.attributes, &all);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // posix_spawnp searches PATH itself (no shell) and reports a program that cannot be run before it returns.
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ);
    writeEnd.reset();
    if (error != 0) {
        if (error == ENOENT)
            throw Error(ErrorNumber::FileNotFound, "File not found: " + words[0]);
        throw Error(ErrorNumber::FileNotFound, "Cannot start " + words[0] + ": " + std::strerror(error));
    }
    watched.pid = pid;
    watched.deadline = Clock::now() + watch.time;
    if (watched.errorOutput.isOpen())
        ::fcntl(watched.errorOutput.get(), F_SETFL, O_NONBLOCK);
    // A descriptor that becomes readable when the command ends (Linux 5.3 and later); not yet reaped, so it is ours.
    if (watch.usePidfd)
        watched.processFd = OwnedFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));

    // Watched and reaped by a thread of its own, so the caller does not wait and no zombie is left behind. Should no
    // thread be had, the command has started all the same: it is not watched, and its zombie stays until the end.
    try {
        std::thread([watched = std::move(watched)]() mutable { watched.watch(); }).detach();
    } catch (const std::system_error &) {
    }
}

} // namespace velmar::linux_backend
