// One strip per user and display: the instance name, the user's own folder for the guard's socket, and the socket
// against a second start, a killed, stopped or stale holder, another display, a started command that could inherit
// it, and another user's sockets.

#include "app/os/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace velmar;
using Role = SingleInstance::Role;

namespace {

struct NameRow {
    const char *name;
    unsigned uid;
    const char *qpaPlatform;
    const char *display;
    const char *waylandDisplay;
    const char *instance;
};

const NameRow kNames[] = {
    {"x11-local", 1000, "", ":0", "", "velmar-orbisk.1000.x11/:0"},
    {"x11-screen-number-dropped", 1000, "", ":0.1", "", "velmar-orbisk.1000.x11/:0"},
    {"x11-unix-host-is-local", 1000, "", "unix:0.0", "", "velmar-orbisk.1000.x11/:0"},
    {"x11-remote-host-kept", 1000, "", "localhost:10.0", "", "velmar-orbisk.1000.x11/localhost:10"},
    {"another-user-another-name", 1001, "", ":0", "", "velmar-orbisk.1001.x11/:0"},
    {"xwayland-goes-by-the-x-display", 1000, "xcb", ":1", "wayland-0", "velmar-orbisk.1000.x11/:1"},
    {"native-wayland", 1000, "wayland", "", "wayland-1", "velmar-orbisk.1000.wayland/wayland-1"},
    {"native-wayland-with-options", 1000, "wayland-egl:option", ":0", "wayland-1",
     "velmar-orbisk.1000.wayland/wayland-1"},
    {"native-wayland-default-socket", 1000, "wayland", "", "", "velmar-orbisk.1000.wayland/wayland-0"},
    {"offscreen-unguarded", 1000, "offscreen", ":0", "", ""},
    {"no-display-unguarded", 1000, "", "", "", ""},
};

TEST(InstanceName, ByUserAndDisplay)
{
    for (const NameRow &r : kNames)
        EXPECT_EQ(instanceName(r.uid, r.qpaPlatform, r.display, r.waylandDisplay), r.instance) << r.name;
}

TEST(InstanceName, LongDisplayFitsTheSocketName)
{
    const std::string a = "host-" + std::string(200, 'a') + ":0";
    const std::string b = "host-" + std::string(200, 'b') + ":0";
    const std::string nameA = instanceName(1000, "", a, "");
    EXPECT_LE(nameA.size(), 107u);
    EXPECT_EQ(nameA.rfind("velmar-orbisk.1000.", 0), 0u) << nameA;
    EXPECT_NE(nameA, instanceName(1000, "", b, ""));
    EXPECT_EQ(nameA, instanceName(1000, "", a + ".1", "")) << "the screen number still does not count";
}

// A name of this test process alone, so that runs side by side never meet.
std::string testName(const char *what)
{
    return "velmar-orbisk-test." + std::to_string(getpid()) + "." + what;
}

// A runtime folder of this user's alone (mode 0700), as the guard's folder in the tests.
class RuntimeFolder {
public:
    RuntimeFolder() { chmod(path().c_str(), 0700); }
    std::string path() const { return m_folder.path().toStdString(); }
    bool valid() const { return m_folder.isValid(); }

private:
    QTemporaryDir m_folder{QDir::tempPath() + "/vo-XXXXXX"};
};

// A child process that runs `work` (which returns a byte to report) after `setup`, reports through a pipe, then
// runs `then` and waits to be killed. Returns its pid and the byte.
std::pair<pid_t, char> inChild(const std::function<char()> &work, const std::function<void()> &setup = {},
                               const std::function<void()> &then = {})
{
    int channel[2];
    if (pipe(channel) != 0)
        return {-1, -1};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setup)
            setup();
        const char report = work();
        if (write(channel[1], &report, 1) != 1)
            _exit(1);
        if (then)
            then();
        for (;;)
            pause();
    }
    close(channel[1]);
    char report = -1;
    const bool read1 = read(channel[0], &report, 1) == 1;
    close(channel[0]);
    return {child, read1 ? report : char(-1)};
}

// A child process that claims the name (after `setup`) and reports its role, then waits to be killed.
std::pair<pid_t, Role> claimInChild(const std::string &name, const std::string &folder,
                                    const std::function<void()> &setup = {})
{
    const auto [child, report] = inChild(
        [&] {
            auto *instance = new SingleInstance; // held until the child is killed
            return static_cast<char>(instance->claim(name, folder));
        },
        setup);
    return {child, report < 0 ? Role::Unguarded : static_cast<Role>(report)};
}

void killChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A user id no account has, for a process of another user.
uid_t unusedUid()
{
    for (uid_t uid = 61000;; ++uid) {
        if (!getpwuid(uid))
            return uid;
    }
}

const auto kAlreadyRunning = "already running on this display; its window was brought forward";

TEST(SingleInstance, LaterStartAsksTheFirstToComeForward)
{
    RuntimeFolder folder;
    const std::string name = testName("second");
    SingleInstance first;
    ASSERT_EQ(first.claim(name, folder.path()), Role::First);
    EXPECT_EQ(first.message(), "");
    int requests = 0;
    first.serve([&requests] { ++requests; });

    SingleInstance second;
    EXPECT_EQ(second.claim(name, folder.path()), Role::AlreadyRunning);
    EXPECT_EQ(second.message(), kAlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; })) << requests;
    SingleInstance third;
    EXPECT_EQ(third.claim(name, folder.path()), Role::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; })) << requests;
    EXPECT_EQ(first.role(), Role::First);
}

TEST(SingleInstance, TheNameGoesWithItsHolder)
{
    RuntimeFolder folder;
    const std::string name = testName("released");
    {
        SingleInstance first;
        ASSERT_EQ(first.claim(name, folder.path()), Role::First);
    }
    struct stat left {};
    EXPECT_NE(lstat(guardSocketPath(folder.path(), name).c_str(), &left), 0) << "the socket file is removed";
    SingleInstance next;
    EXPECT_EQ(next.claim(name, folder.path()), Role::First);
    next.release();
    next.release();
    SingleInstance afterRelease;
    EXPECT_EQ(afterRelease.claim(name, folder.path()), Role::First) << "release() lets go at once";
}

TEST(SingleInstance, KilledHolderBlocksNoLaterStart)
{
    RuntimeFolder folder;
    const std::string name = testName("killed");
    const auto [child, role] = claimInChild(name, folder.path());
    ASSERT_GT(child, 0);
    ASSERT_EQ(role, Role::First);
    {
        SingleInstance whileAlive;
        EXPECT_EQ(whileAlive.claim(name, folder.path()), Role::AlreadyRunning);
    }
    killChild(child);
    SingleInstance afterKill;
    EXPECT_EQ(afterKill.claim(name, folder.path()), Role::First);
}

TEST(SingleInstance, DisplaysDoNotSeeEachOther)
{
    RuntimeFolder folder;
    const std::string display = "test-" + std::to_string(getpid());
    const std::string nameA = instanceName(getuid(), "xcb", display + ":91", "");
    const std::string nameB = instanceName(getuid(), "xcb", display + ":92", "");
    SingleInstance a;
    SingleInstance b;
    ASSERT_EQ(a.claim(nameA, folder.path()), Role::First);
    EXPECT_EQ(b.claim(nameB, folder.path()), Role::First);
    int requests = 0;
    a.serve([&requests] { ++requests; });
    b.serve([&requests] { ++requests; });
    QTest::qWait(200); // for checks that nothing arrives
    EXPECT_EQ(requests, 0);

    // The same display with another screen number is the same display.
    SingleInstance sameDisplay;
    EXPECT_EQ(sameDisplay.claim(instanceName(getuid(), "xcb", display + ":91.1", ""), folder.path()),
              Role::AlreadyRunning);
}

TEST(SingleInstance, StartedCommandsDoNotKeepTheName)
{
    RuntimeFolder folder;
    const std::string name = testName("inherited");
    pid_t sleeper = -1;
    {
        SingleInstance first;
        ASSERT_EQ(first.claim(name, folder.path()), Role::First);
        // What the program starts (the power commands) must not carry the socket past the program's end.
        char sleep[] = "sleep";
        char seconds[] = "30";
        char *arguments[] = {sleep, seconds, nullptr};
        ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, arguments, environ), 0);
    }
    // The kernel lets the parent of a new process go on a moment before the exec closes the inherited sockets;
    // an inherited socket would answer no start, but keep its queue for the sleeper's thirty seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return SingleInstance().claim(name, folder.path()) == Role::First; }, 1000));
    killChild(sleeper);
}

// A start that finds its socket file replaced (it was stopped, and a later start took over) removes only its own.
TEST(SingleInstance, ReleaseRemovesOnlyItsOwnSocketFile)
{
    RuntimeFolder folder;
    const std::string name = testName("replaced");
    SingleInstance stopped;
    ASSERT_EQ(stopped.claim(name, folder.path()), Role::First);
    ASSERT_EQ(unlink(guardSocketPath(folder.path(), name).c_str()), 0);
    SingleInstance later;
    ASSERT_EQ(later.claim(name, folder.path()), Role::First);
    stopped.release();
    SingleInstance third;
    EXPECT_EQ(third.claim(name, folder.path()), Role::AlreadyRunning);
}

// What may hold the socket's name when a start claims it.
enum class Holder {
    SameUserListening,
    SameUserStopped,
    OtherUserListening,
    OtherUserFullQueue,
    OtherUserBoundNotListening,
    StaleFile,
    OtherUsersFile, // a socket file another user owns, in this user's folder (only root could put it there)
};

struct HolderRow {
    const char *name;
    Holder holder;
    Role role;
    const char *message; // the whole line, or a piece of it when it starts with '~'
};

const HolderRow kHolders[] = {
    {"same-user-listening", Holder::SameUserListening, Role::AlreadyRunning, kAlreadyRunning},
    {"same-user-stopped", Holder::SameUserStopped, Role::First, ""},
    {"other-user-answering-as-a-strip", Holder::OtherUserListening, Role::First, ""},
    {"other-user-full-queue", Holder::OtherUserFullQueue, Role::First, ""},
    {"other-user-bound-not-listening", Holder::OtherUserBoundNotListening, Role::First, ""},
    {"stale-socket-file", Holder::StaleFile, Role::First, ""},
    {"other-users-file-left-alone", Holder::OtherUsersFile, Role::Unguarded, "~is not this user's socket"},
};

bool otherUserHolder(Holder holder)
{
    return holder != Holder::SameUserListening && holder != Holder::SameUserStopped && holder != Holder::StaleFile;
}

// What a running strip answers a later start of its user with, as one answers this process.
std::string stripAnswer()
{
    RuntimeFolder folder;
    const std::string name = testName("answer");
    SingleInstance strip;
    if (strip.claim(name, folder.path()) != Role::First)
        return {};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", guardSocketPath(folder.path(), name).c_str());
    const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
    std::string answer;
    if (connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        char buffer[256];
        for (ssize_t got; (got = read(peer, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(peer);
    return answer;
}

int g_listening = -1;

// Answers every connection on the socket bindAt made with the answer, whoever connects.
void answerEveryone(const std::string &answer)
{
    for (;;) {
        const int connection = accept(g_listening, nullptr, nullptr);
        if (connection >= 0) {
            [[maybe_unused]] const ssize_t sent = write(connection, answer.data(), answer.size());
            close(connection);
        }
    }
}

// Binds a socket at path (listening with the backlog, unless it is negative, then filling its queue when full is
// set) and reports 1, or 0 on failure.
char bindAt(const std::string &path, int backlog, bool full)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const auto *raw = reinterpret_cast<const sockaddr *>(&address);
    const int own = socket(AF_UNIX, SOCK_STREAM, 0);
    if (own < 0 || bind(own, raw, sizeof address) != 0 || (backlog >= 0 && listen(own, backlog) != 0))
        return 0;
    g_listening = own;
    if (full) {
        const int filler = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connect(filler, raw, sizeof address) != 0)
            return 0;
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connect(probe, raw, sizeof address) == 0 || errno != EAGAIN)
            return 0; // the queue is not full
    }
    return 1;
}

TEST(SingleInstance, OnlyARunningStripOfThisUserHoldsTheName)
{
    const std::string answer = stripAnswer();
    ASSERT_FALSE(answer.empty());
    for (const HolderRow &r : kHolders) {
        if (otherUserHolder(r.holder) && geteuid() != 0) {
            std::printf("skipped %s: needs root to start a process as another user\n", r.name);
            continue;
        }
        RuntimeFolder folder;
        ASSERT_TRUE(folder.valid());
        const std::string name = testName(r.name);
        const std::string path = guardSocketPath(folder.path(), name);
        pid_t holder = -1;
        switch (r.holder) {
        case Holder::SameUserListening:
        case Holder::SameUserStopped: {
            const auto [child, role] = claimInChild(name, folder.path());
            holder = child;
            ASSERT_EQ(role, Role::First) << r.name;
            if (r.holder == Holder::SameUserStopped) {
                int status = 0;
                kill(holder, SIGSTOP);
                ASSERT_EQ(waitpid(holder, &status, WUNTRACED), holder) << r.name;
                ASSERT_TRUE(WIFSTOPPED(status)) << r.name;
            }
            break;
        }
        case Holder::StaleFile: {
            // The file of a listener that crashed.
            const auto [child, report] = inChild([&] { return bindAt(path, 16, false); });
            ASSERT_EQ(report, 1) << r.name;
            killChild(child);
            break;
        }
        default: {
            // Another user binds in a folder of its own; root moves the socket file into this user's folder (as
            // this user's file, unless the row is about another user's file).
            const uid_t other = unusedUid();
            const std::string own = folder.path() + "-other";
            ASSERT_EQ(mkdir(own.c_str(), 0700), 0) << r.name;
            ASSERT_EQ(chown(own.c_str(), other, other), 0) << r.name;
            const int backlog = r.holder == Holder::OtherUserBoundNotListening ? -1
                                : r.holder == Holder::OtherUserFullQueue       ? 0
                                                                               : 16;
            const auto [child, report] =
                inChild([&] { return bindAt(own + "/socket", backlog, r.holder == Holder::OtherUserFullQueue); },
                        [other] {
                            if (setgid(other) != 0 || setuid(other) != 0)
                                _exit(1);
                        },
                        [&] {
                            if (r.holder == Holder::OtherUserListening)
                                answerEveryone(answer);
                        });
            holder = child;
            ASSERT_EQ(report, 1) << r.name;
            ASSERT_EQ(rename((own + "/socket").c_str(), path.c_str()), 0) << r.name;
            rmdir(own.c_str());
            if (r.holder != Holder::OtherUsersFile) {
                ASSERT_EQ(lchown(path.c_str(), geteuid(), getegid()), 0) << r.name;
            }
            break;
        }
        }

        QElapsedTimer timer;
        timer.start();
        SingleInstance start;
        EXPECT_EQ(start.claim(name, folder.path()), r.role) << r.name;
        EXPECT_LT(timer.elapsed(), 1500) << r.name << ": a start waits half a second at most for an answer";
        if (r.message[0] == '~')
            EXPECT_NE(start.message().find(r.message + 1), std::string::npos) << r.name << ": " << start.message();
        else
            EXPECT_EQ(start.message(), r.message) << r.name;
        if (r.role == Role::First) {
            // The name is this start's now: the next start of the user finds it running.
            SingleInstance next;
            EXPECT_EQ(next.claim(name, folder.path()), Role::AlreadyRunning) << r.name;
        }
        if (holder > 0)
            killChild(holder);
    }
}

TEST(SingleInstance, AnotherUsersConnectionIsNoRequest)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to start a process as another user";
    // A folder and socket others may reach, as root could make them: the strip still answers only its own user.
    RuntimeFolder folder;
    const std::string name = testName("foreign-request");
    SingleInstance first;
    ASSERT_EQ(first.claim(name, folder.path()), Role::First);
    int requests = 0;
    first.serve([&requests] { ++requests; });
    const std::string path = guardSocketPath(folder.path(), name);
    ASSERT_EQ(chmod(folder.path().c_str(), 0711), 0);
    ASSERT_EQ(chmod(path.c_str(), 0777), 0);
    const uid_t other = unusedUid();
    const auto [stranger, answered] = inChild(
        [&]() -> char {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                return 'n'; // not even connected
            pollfd wait{peer, POLLIN, 0};
            char byte = 0;
            return poll(&wait, 1, 1000) == 1 && read(peer, &byte, 1) == 1 ? 'a' : 'c';
        },
        [other] {
            if (setgid(other) != 0 || setuid(other) != 0)
                _exit(1);
        });
    ASSERT_GT(stranger, 0);
    EXPECT_EQ(answered, 'c') << "connected, and closed without an answer";
    QTest::qWait(200);
    EXPECT_EQ(requests, 0);
    killChild(stranger);
    SingleInstance again;
    EXPECT_EQ(again.claim(name, folder.path()), Role::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
}

// The guard's folder: $XDG_RUNTIME_DIR when it is this user's alone, else a folder of the user's under the shared
// parent, else none (the program runs unguarded and says why).
enum class RuntimeSetup { Private, Unset, Relative, GroupReadable, Symlink, OtherOwner };
enum class FallbackSetup { Missing, OursOpen, OtherOwner, Symlink };

struct FolderRow {
    const char *name;
    RuntimeSetup runtime;
    FallbackSetup fallback;
    const char *chosen; // "runtime", "fallback" or "" (none)
    const char *problem;
};

const FolderRow kFolders[] = {
    {"runtime-private", RuntimeSetup::Private, FallbackSetup::Missing, "runtime", ""},
    {"runtime-unset", RuntimeSetup::Unset, FallbackSetup::Missing, "fallback", ""},
    {"runtime-relative", RuntimeSetup::Relative, FallbackSetup::Missing, "fallback", ""},
    {"runtime-group-readable", RuntimeSetup::GroupReadable, FallbackSetup::Missing, "fallback", ""},
    {"runtime-symlink", RuntimeSetup::Symlink, FallbackSetup::Missing, "fallback", ""},
    {"runtime-other-owner", RuntimeSetup::OtherOwner, FallbackSetup::Missing, "fallback", ""},
    {"fallback-ours-mode-put-right", RuntimeSetup::Unset, FallbackSetup::OursOpen, "fallback", ""},
    {"fallback-other-owner", RuntimeSetup::Unset, FallbackSetup::OtherOwner, "",
     "XDG_RUNTIME_DIR is not set; ~: belongs to another user"},
    {"fallback-symlink", RuntimeSetup::GroupReadable, FallbackSetup::Symlink, "",
     "its mode is not 0700; ~: not a folder"},
};

TEST(GuardFolder, OnlyAFolderOfThisUsersAlone)
{
    const uid_t uid = geteuid();
    for (const FolderRow &r : kFolders) {
        if ((r.runtime == RuntimeSetup::OtherOwner || r.fallback == FallbackSetup::OtherOwner) && uid != 0) {
            std::printf("skipped %s: needs root to give a folder to another user\n", r.name);
            continue;
        }
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const std::string base = root.path().toStdString();
        const std::string runtime = base + "/runtime";
        const std::string parent = base + "/tmp";
        const std::string fallback = parent + "/velmar-orbisk-" + std::to_string(uid);
        ASSERT_EQ(mkdir(parent.c_str(), 01777), 0);
        std::string runtimeValue = runtime;
        switch (r.runtime) {
        case RuntimeSetup::Private:
        case RuntimeSetup::GroupReadable:
        case RuntimeSetup::OtherOwner:
            ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
            if (r.runtime == RuntimeSetup::GroupReadable)
                chmod(runtime.c_str(), 0750);
            if (r.runtime == RuntimeSetup::OtherOwner) {
                ASSERT_EQ(chown(runtime.c_str(), unusedUid(), 0), 0);
            }
            break;
        case RuntimeSetup::Unset:
            runtimeValue.clear();
            break;
        case RuntimeSetup::Relative:
            runtimeValue = "runtime";
            break;
        case RuntimeSetup::Symlink:
            ASSERT_EQ(mkdir((base + "/real").c_str(), 0700), 0);
            ASSERT_EQ(symlink((base + "/real").c_str(), runtime.c_str()), 0);
            break;
        }
        switch (r.fallback) {
        case FallbackSetup::Missing:
            break;
        case FallbackSetup::OursOpen:
            ASSERT_EQ(mkdir(fallback.c_str(), 0700), 0);
            chmod(fallback.c_str(), 0777);
            break;
        case FallbackSetup::OtherOwner:
            ASSERT_EQ(mkdir(fallback.c_str(), 0700), 0);
            ASSERT_EQ(chown(fallback.c_str(), unusedUid(), 0), 0);
            break;
        case FallbackSetup::Symlink:
            ASSERT_EQ(mkdir((base + "/elsewhere").c_str(), 0700), 0);
            ASSERT_EQ(symlink((base + "/elsewhere").c_str(), fallback.c_str()), 0);
            break;
        }

        const GuardFolder chosen = guardFolder(runtimeValue, uid, parent);
        const std::string expected = std::string(r.chosen) == "runtime"    ? runtime
                                     : std::string(r.chosen) == "fallback" ? fallback
                                                                           : "";
        EXPECT_EQ(chosen.path, expected) << r.name << ": " << chosen.problem;
        std::string problem = r.problem;
        if (const auto tilde = problem.find('~'); tilde != std::string::npos)
            problem.replace(tilde, 1, fallback);
        EXPECT_NE(chosen.problem.find(problem), std::string::npos) << r.name << ": " << chosen.problem;
        EXPECT_EQ(chosen.problem.empty(), !chosen.path.empty()) << r.name;
        if (chosen.path == fallback) {
            struct stat status {};
            ASSERT_EQ(lstat(fallback.c_str(), &status), 0) << r.name;
            EXPECT_TRUE(S_ISDIR(status.st_mode)) << r.name;
            EXPECT_EQ(status.st_mode & 0777, 0700u) << r.name;
            EXPECT_EQ(status.st_uid, uid) << r.name;
        }
    }
}

TEST(GuardFolder, SocketPathFitsAndKeepsNamesApart)
{
    EXPECT_EQ(guardSocketPath("/run/user/1000", "velmar-orbisk.1000.x11/:0"),
              "/run/user/1000/velmar-orbisk.1000.x11%2F:0");
    EXPECT_NE(guardSocketPath("/run/user/1000", "velmar-orbisk.1000.wayland/a%2Fb"),
              guardSocketPath("/run/user/1000", "velmar-orbisk.1000.wayland/a/b"));
    const std::string folder = "/run/user/" + std::string(60, 'f');
    const std::string a = guardSocketPath(folder, "velmar-orbisk.1000.x11/" + std::string(60, 'a') + ":0");
    const std::string b = guardSocketPath(folder, "velmar-orbisk.1000.x11/" + std::string(60, 'b') + ":0");
    EXPECT_LE(a.size(), 107u);
    EXPECT_EQ(a.rfind(folder + "/velmar-orbisk.", 0), 0u) << a;
    EXPECT_NE(a, b);
}

} // namespace
