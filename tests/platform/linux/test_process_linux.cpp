// Starting a command on Linux: no shell, detached, not waited for, no zombie left; and the login session to end.

#include "platform/linux/linux_services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace velmar;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = VELMAR_FIXTURES "/platform";

// A fresh folder of its own for each test.
class StartedCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("velmar-process-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// The file's lines once it exists; waits up to ten seconds for it.
std::vector<std::string> waitForLines(const fs::path &file)
{
    for (int i = 0; i < 100 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Children of this process that have ended but were not reaped.
std::vector<int> zombieChildren()
{
    std::vector<int> zombies;
    for (const auto &entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // "pid (name) state ppid ...": the name may hold anything, so read on from its last parenthesis.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == getpid())
            zombies.push_back(std::atoi(entry.path().filename().c_str()));
    }
    return zombies;
}

} // namespace

TEST_F(StartedCommand, RunsTheProgramWithItsWordsAsArgumentsDetached)
{
    const fs::path out = m_dir / "record";
    linux_backend::startCommand(kFixtures + "/record-args.sh " + out.string() + " poweroff -i  --no-ask-password");
    const std::vector<std::string> lines = waitForLines(out);
    ASSERT_EQ(lines.size(), 6u) << "record not written";
    EXPECT_EQ(lines[0], "poweroff");
    EXPECT_EQ(lines[1], "-i");
    EXPECT_EQ(lines[2], "--no-ask-password") << "a doubled space makes no empty argument";
    EXPECT_EQ(lines[4], "session=" + lines[3].substr(4)) << "the command leads a session of its own";
    EXPECT_EQ(lines[5], "stdin=/dev/null");

    // Once it has ended, nothing of it stays behind.
    std::vector<int> zombies = zombieChildren();
    for (int i = 0; i < 100 && !zombies.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        zombies = zombieChildren();
    }
    EXPECT_TRUE(zombies.empty()) << "unreaped child " << zombies.front();
}

TEST_F(StartedCommand, ReturnsWithoutWaitingForTheCommand)
{
    const fs::path gate = m_dir / "gate";
    const fs::path out = m_dir / "out";
    linux_backend::startCommand(kFixtures + "/wait-for-gate.sh " + gate.string() + " " + out.string());
    // Had the call waited, the command would have given up on its gate and written so before returning.
    EXPECT_FALSE(fs::exists(out));
    std::ofstream{gate};
    EXPECT_EQ(waitForLines(out), std::vector<std::string>{"released"});
}

TEST_F(StartedCommand, ProgramThatCannotStartIsAnError)
{
    const fs::path notExecutable = m_dir / "plain-file";
    std::ofstream(notExecutable) << "#!/bin/sh\ntouch " << (m_dir / "ran").string() << "\n";
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    struct Row {
        const char *name;
        std::string commandLine;
    };
    const Row rows[] = {
        {"not-on-path", "velmar-no-such-program-here --flag"},
        {"missing-path", "/nonexistent/velmar/program"},
        {"not-executable", notExecutable.string()},
        {"folder", m_dir.string()},
        {"empty-line", ""},
        {"spaces-only", "   "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            linux_backend::startCommand(row.commandLine);
            ADD_FAILURE() << "no error raised";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
            EXPECT_NE(std::string(error.what()), "");
        }
    }
    EXPECT_FALSE(fs::exists(m_dir / "ran")) << "no shell ran the file that could not be started";
}

TEST(LoginSession, FromTheCgroupPath)
{
    struct Row {
        const char *name;
        const char *cgroup;
        const char *session;
    };
    const Row rows[] = {
        {"unified-hierarchy", "0::/user.slice/user-1000.slice/session-3.scope\n", "3"},
        {"named-systemd-hierarchy",
         "12:cpu,cpuacct:/\n1:name=systemd:/user.slice/user-1000.slice/session-c2.scope\n0::/\n", "c2"},
        {"below-the-session-scope", "0::/user.slice/user-1000.slice/session-12.scope/sub\n", "12"},
        {"desktop-app-scope", "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-x.scope\n", ""},
        {"service-named-session", "0::/system.slice/session-manager.service\n", ""},
        {"scope-name-continues", "0::/user.slice/session-4.scopex\n", ""},
        {"odd-characters", "0::/user.slice/session-4 2.scope\n", ""},
        {"container-root", "0::/\n", ""},
        {"empty", "", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(linux_backend::sessionFromCgroup(row.cgroup), row.session) << row.name;
}

TEST(LoginSession, TheLoginsIdFirstThenTheCgroup)
{
    const char *saved = std::getenv("XDG_SESSION_ID");
    const std::string before = saved ? saved : "";
    std::ifstream file("/proc/self/cgroup");
    const std::string cgroup{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    setenv("XDG_SESSION_ID", "c42", 1);
    EXPECT_EQ(linux_backend::loginSessionId(), "c42");
    setenv("XDG_SESSION_ID", "42 --force", 1);
    EXPECT_EQ(linux_backend::loginSessionId(), linux_backend::sessionFromCgroup(cgroup));
    unsetenv("XDG_SESSION_ID");
    EXPECT_EQ(linux_backend::loginSessionId(), linux_backend::sessionFromCgroup(cgroup));

    if (saved)
        setenv("XDG_SESSION_ID", before.c_str(), 1);
}
