// One strip per user and display: the instance name, and the guard's socket against a second start, a killed holder,
// another display, a started command that could inherit it, and another user.

#include "app/os/single_instance.h"

#include <QTest>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <spawn.h>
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


// A child process that claims the name (after `setup`) and reports its role through a pipe, then waits to be
// killed. Returns its pid and the role it got.
std::pair<pid_t, Role> claimInChild(const std::string &name, const std::function<void()> &setup = {})
{
    int channel[2];
    if (pipe(channel) != 0)
        return {-1, Role::Unguarded};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setup)
            setup();
        SingleInstance instance;
        const char role = static_cast<char>(instance.claim(name));
        if (write(channel[1], &role, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(channel[1]);
    char role = -1;
    const bool read1 = read(channel[0], &role, 1) == 1;
    close(channel[0]);
    return {child, read1 ? static_cast<Role>(role) : Role::Unguarded};
}

void killChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST(SingleInstance, LaterStartAsksTheFirstToComeForward)
{
    const std::string name = testName("second");
    SingleInstance first;
    ASSERT_EQ(first.claim(name), Role::First);
    int requests = 0;
    first.serve([&requests] { ++requests; });

    SingleInstance second;
    EXPECT_EQ(second.claim(name), Role::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000)) << requests;
    SingleInstance third;
    EXPECT_EQ(third.claim(name), Role::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; }, 2000)) << requests;
    EXPECT_EQ(first.role(), Role::First);
}

TEST(SingleInstance, TheNameGoesWithItsHolder)
{
    const std::string name = testName("released");
    {
        SingleInstance first;
        ASSERT_EQ(first.claim(name), Role::First);
    }
    SingleInstance next;
    EXPECT_EQ(next.claim(name), Role::First);
}

TEST(SingleInstance, KilledHolderBlocksNoLaterStart)
{
    const std::string name = testName("killed");
    const auto [child, role] = claimInChild(name);
    ASSERT_GT(child, 0);
    ASSERT_EQ(role, Role::First);
    {
        SingleInstance whileAlive;
        EXPECT_EQ(whileAlive.claim(name), Role::AlreadyRunning);
    }
    killChild(child);
    SingleInstance afterKill;
    EXPECT_EQ(afterKill.claim(name), Role::First);
}

TEST(SingleInstance, DisplaysDoNotSeeEachOther)
{
    const std::string display = "test-" + std::to_string(getpid());
    const std::string nameA = instanceName(getuid(), "xcb", display + ":91", "");
    const std::string nameB = instanceName(getuid(), "xcb", display + ":92", "");
    SingleInstance a;
    SingleInstance b;
    ASSERT_EQ(a.claim(nameA), Role::First);
    EXPECT_EQ(b.claim(nameB), Role::First);
    int requests = 0;
    a.serve([&requests] { ++requests; });
    b.serve([&requests] { ++requests; });
    QTest::qWait(200);  // for checks that nothing arrives
    EXPECT_EQ(requests, 0);

    // The same display with another screen number is the same display.
    SingleInstance sameDisplay;
    EXPECT_EQ(sameDisplay.claim(instanceName(getuid(), "xcb", display + ":91.1", "")), Role::AlreadyRunning);
}

TEST(SingleInstance, StartedCommandsDoNotKeepTheName)
{
    const std::string name = testName("inherited");
    pid_t sleeper = -1;
    {
        SingleInstance first;
        ASSERT_EQ(first.claim(name), Role::First);
        // What the program starts (the power commands) must not carry the socket past the program's end.
        char sleep[] = "sleep";
        char seconds[] = "30";
        char *arguments[] = {sleep, seconds, nullptr};
        ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, arguments, environ), 0);
    }
    // The kernel lets the parent of a new process go on a moment before the exec closes the inherited sockets;
    // an inherited name would stay held for the sleeper's thirty seconds.
    EXPECT_TRUE(QTest::qWaitFor([&name] { return SingleInstance().claim(name) == Role::First; }, 1000));
    killChild(sleeper);
}

TEST(SingleInstance, AnotherUserNeitherBlocksNorRaises)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to start a process as another user";
    const auto becomeNobody = [] {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
    };

    // Another user squatting this user's name guards nothing: the program runs.
    const std::string squatted = testName("squatted");
    const auto [squatter, squatterRole] = claimInChild(squatted, becomeNobody);
    ASSERT_GT(squatter, 0);
    ASSERT_EQ(squatterRole, Role::First);
    SingleInstance mine;
    EXPECT_EQ(mine.claim(squatted), Role::Unguarded);
    killChild(squatter);

    // Another user's connection is no request to come forward; this user's is.
    const std::string name = testName("foreign-request");
    SingleInstance first;
    ASSERT_EQ(first.claim(name), Role::First);
    int requests = 0;
    first.serve([&requests] { ++requests; });
    const auto [stranger, strangerRole] = claimInChild(name, becomeNobody);
    ASSERT_GT(stranger, 0);
    EXPECT_EQ(strangerRole, Role::Unguarded);
    QTest::qWait(200);  // for checks that nothing arrives
    EXPECT_EQ(requests, 0);
    killChild(stranger);
    SingleInstance again;
    EXPECT_EQ(again.claim(name), Role::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
}

} // namespace
