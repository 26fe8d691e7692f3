// Starting a command on Linux: the power actions' commands, no shell, detached, not waited for, watched for its
// failure, no zombie left; and the login session Log off ends.

#include "platform/linux/linux_services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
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
        // The folder name joins this process's id and the test's name, so two test processes or
        // two tests never share a folder; any folder left under that name by an earlier run is
        // removed first.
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
    // Polls up to 100 times at 100 ms each, ten seconds in all, then reads whatever the file holds
    // at that moment; if it never appears, the stream fails to open and the result is empty.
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
    // Entries of /proc that are not processes have no stat file, so getline fails on them and they
    // are skipped.
    for (const auto &entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // "pid (name) state ppid ...": the name may hold anything, so read on from its last parenthesis.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        // The fields after the name are separated by spaces, which >> skips; for example "1234 (a)
        // b) Z 999 ..." gives the rest " Z 999 ...", so the state is 'Z' and the parent is 999.
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == getpid())
            zombies.push_back(std::atoi(entry.path().filename().c_str()));
    }
    return zombies;
}

// Open file descriptors of this process, not counting the one that lists them.
int openDescriptors()
{
    // Starting at -1 leaves out the descriptor that opendir holds while listing; "." and ".." are
    // left out by their leading dot. For example ".", "..", 0, 1, 2 and 3 (the listing) count to
    // 3. When the folder cannot be opened, the result stays -1.
    int count = -1;
    if (DIR *listing = ::opendir("/proc/self/fd")) {
        while (const dirent *entry = ::readdir(listing))
            count += entry->d_name[0] != '.';
        ::closedir(listing);
    }
    return count;
}

// What a watcher passed on of a command's error output.
class PassedOn {
public:
    // The callback handed to startCommand calls this, possibly on a thread other than the test's,
    // so appending and reading take the same lock.
    void append(std::string_view text)
    {
        const std::lock_guard lock(m_mutex);
        m_text.append(text);
    }
    // Returns a copy made under the lock, so the caller never reads the string while it is being
    // appended to.
    std::string text()
    {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    std::mutex m_mutex;
    std::string m_text;
};

// The failures the queue hands out within the time given, once there are this many.
std::vector<CommandFailure> failuresWithin(CommandFailureQueue &queue, std::size_t count,
                                           std::chrono::milliseconds time)
{
    std::vector<CommandFailure> failures;
    // Polls takeAll every 20 ms, keeping what it hands out, until there are at least count
    // failures or the time is up. One takeAll may hand out several, so the result can hold more
    // than count. When nothing comes, it waits the whole time and returns empty.
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (failures.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (CommandFailure &failure : queue.takeAll())
            failures.push_back(std::move(failure));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return failures;
}

} // namespace

TEST(PowerCommand, EachActionHasItsSystemdCommandAndLogOffEndsOnlyASessionItCanName)
{
    struct Row {
        const char *name;
        PowerAction action;
        const char *session;
        std::vector<std::string> words; // empty: refused with an error
    };
    // Shutdown and Restart ignore any session. Log off takes the session as the last word and
    // accepts digits or letters and digits. An empty session, one that starts like an option or
    // one with a space is refused.
    const Row rows[] = {
        {"shutdown", PowerAction::Shutdown, "", {"systemctl", "poweroff", "-i", "--no-ask-password"}},
        {"log-off", PowerAction::LogOff, "7", {"loginctl", "--no-ask-password", "terminate-session", "7"}},
        {"log-off-letters-and-digits",
         PowerAction::LogOff,
         "c12",
         {"loginctl", "--no-ask-password", "terminate-session", "c12"}},
        {"restart", PowerAction::Restart, "", {"systemctl", "reboot", "-i", "--no-ask-password"}},
        {"shutdown-ignores-a-session",
         PowerAction::Shutdown,
         "7",
         {"systemctl", "poweroff", "-i", "--no-ask-password"}},
        {"log-off-without-a-session", PowerAction::LogOff, "", {}},
        {"log-off-with-an-option-for-a-session", PowerAction::LogOff, "--kill-whom=all", {}},
        {"log-off-with-two-words-for-a-session", PowerAction::LogOff, "7 8", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A row with no words stands for a refusal: powerCommand must throw Error rather than
        // return a command.
        if (row.words.empty()) {
            EXPECT_THROW(linux_backend::powerCommand(row.action, row.session), Error);
            continue;
        }
        EXPECT_EQ(linux_backend::powerCommand(row.action, row.session), row.words);
    }
    // commandText joins the words with single spaces, the form the failure reports and the drop
    // line use.
    EXPECT_EQ(commandText({"systemctl", "poweroff", "-i", "--no-ask-password"}),
              "systemctl poweroff -i --no-ask-password");
}

TEST_F(StartedCommand, RunsTheProgramWithItsWordsAsArgumentsDetached)
{
    const fs::path out = m_dir / "record";
    // The script writes its record to the file named by its first argument. The remaining words
    // must reach it as three arguments exactly as given.
    linux_backend::startCommand({kFixtures + "/record-args.sh", out.string(), "poweroff", "two words", "-i"}, {});
    const std::vector<std::string> lines = waitForLines(out);
    // ASSERT stops the test here, so the lines below never index a record that is short or
    // missing.
    ASSERT_EQ(lines.size(), 6u) << "record not written";
    EXPECT_EQ(lines[0], "poweroff");
    EXPECT_EQ(lines[1], "two words") << "each word one argument, a space and all: no shell splits it";
    EXPECT_EQ(lines[2], "-i");
    EXPECT_EQ(lines[4], "session=" + lines[3].substr(4)) << "the command leads a session of its own";
    EXPECT_EQ(lines[5], "stdin=/dev/null");

    // Once it has ended, nothing of it stays behind.
    std::vector<int> zombies = zombieChildren();
    // Reaping can come some time after the command ends, so the check is repeated every 50 ms for
    // up to five seconds.
    for (int i = 0; i < 100 && !zombies.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        zombies = zombieChildren();
    }
    // gtest builds the message only when the expectation fails, so front() is read only when the
    // list is not empty.
    EXPECT_TRUE(zombies.empty()) << "unreaped child " << zombies.front();
}

TEST_F(StartedCommand, ReturnsWithoutWaitingForTheCommand)
{
    const fs::path gate = m_dir / "gate";
    const fs::path out = m_dir / "out";
    // The script waits for the gate file to appear and then writes "released" to the out file.
    linux_backend::startCommand({kFixtures + "/wait-for-gate.sh", gate.string(), out.string()}, {});
    // Had the call waited, the command would have given up on its gate and written so before returning.
    EXPECT_FALSE(fs::exists(out));
    // Creating the gate releases the command; the expected content shows it was still waiting on
    // its gate.
    std::ofstream{gate};
    EXPECT_EQ(waitForLines(out), std::vector<std::string>{"released"});
}

TEST_F(StartedCommand, ProgramThatCannotStartIsAnError)
{
    const fs::path notExecutable = m_dir / "plain-file";
    // If this file were run, for instance by a shell after execution failed, it would create
    // "ran"; the check at the end relies on that.
    std::ofstream(notExecutable) << "#!/bin/sh\ntouch " << (m_dir / "ran").string() << "\n";
    // Owner read and write only: with no execute bit, the file cannot be started as a program.
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    struct Row {
        const char *name;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"not-on-path", {"velmar-no-such-program-here", "--flag"}},
        {"missing-path", {"/nonexistent/velmar/program"}},
        {"not-executable", {notExecutable.string()}},
        {"folder", {m_dir.string()}},
        {"no-words", {}},
        {"empty-program", {"", "poweroff"}},
    };
    // Each way of failing must raise Error with FileNotFound and a message that is not empty. A
    // call that returns normally counts as a failure.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            linux_backend::startCommand(row.words, {});
            ADD_FAILURE() << "no error raised";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
            EXPECT_NE(std::string(error.what()), "");
        }
    }
    EXPECT_FALSE(fs::exists(m_dir / "ran")) << "no shell ran the file that could not be started";
}

TEST_F(StartedCommand, AFailureWithinTheWatchTimeIsReportedOnceWithItsFirstErrorLine)
{
    using Ending = CommandFailure::Ending;
    const std::string endAs = kFixtures + "/end-as.sh";
    struct Row {
        const char *name;
        std::vector<std::string> arguments; // after the done file: delay, ending, error line
        bool usePidfd;
        std::optional<CommandFailure> failure; // the action and the command's text are filled in
    };
    // The watch time below is 700 ms. The delays of 0 and 0.2 s end within it and must be
    // reported; 1.5 s ends after it and must not be. "KILL" ends the script by signal 9, reported
    // as Signal with that number.
    const Row rows[] = {
        {"refused",
         {"0", "1", "Failed to power off system via logind: Access denied"},
         true,
         CommandFailure{{}, "", Ending::ExitStatus, 1, "Failed to power off system via logind: Access denied"}},
        {"refused-noticed-without-a-process-descriptor",
         {"0.2", "4", "Access denied"},
         false,
         CommandFailure{{}, "", Ending::ExitStatus, 4, "Access denied"}},
        {"failed-silently", {"0", "3"}, true, CommandFailure{{}, "", Ending::ExitStatus, 3, ""}},
        {"ended-by-a-signal", {"0", "KILL", "Killed"}, true, CommandFailure{{}, "", Ending::Signal, 9, "Killed"}},
        {"succeeded", {"0", "0", "a warning only"}, true, std::nullopt},
        {"failed-after-the-watch-time", {"1.5", "1", "Too late"}, true, std::nullopt},
        {"failed-after-the-watch-time-without-a-process-descriptor", {"1.5", "1", "Too late"}, false, std::nullopt},
    };
    // Taken before any watcher starts, so that every descriptor a watcher opens shows up as a
    // surplus until it is closed.
    const int descriptorsBefore = openDescriptors();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh queue for each row, so a report from one row can never be counted in another.
        const auto queue = std::make_shared<CommandFailureQueue>();
        const fs::path done = m_dir / (std::string(row.name) + ".done");
        std::vector<std::string> words{endAs, done.string()};
        words.insert(words.end(), row.arguments.begin(), row.arguments.end());
        // Restart: any action will do, the report names the one it was given.
        linux_backend::startCommand(words, {queue, PowerAction::Restart, std::chrono::milliseconds(700), row.usePidfd});
        if (row.failure) {
            CommandFailure expected = *row.failure;
            expected.action = PowerAction::Restart;
            expected.commandText = commandText(words);
            // The report must carry the action and exact text the command was started with, plus
            // the ending, its number and the first line of error output; for example, the refused
            // row gives ExitStatus 1 and its "Access denied" line.
            EXPECT_EQ(failuresWithin(*queue, 1, std::chrono::seconds(10)), std::vector<CommandFailure>{expected});
        } else {
            // The command runs its course (it is left alone after the watch time) and its end is not reported.
            waitForLines(done);
            EXPECT_TRUE(fs::exists(done)) << "the command did not run its course";
            // A further 500 ms gives a late report time to arrive, so an empty result means none
            // was made.
            EXPECT_TRUE(failuresWithin(*queue, 1, std::chrono::milliseconds(500)).empty());
        }
        // Whatever row it was, the queue must be empty now: a failure is reported once and not
        // again.
        EXPECT_TRUE(queue->takeAll().empty()) << "reported once";
    }
    // Every pipe and process descriptor of the watchers is closed once their commands have ended.
    int descriptors = openDescriptors();
    // Watchers close their pipes and descriptors once their commands end, which may happen after
    // the checks above, so the count is polled every 50 ms for up to five seconds.
    for (int i = 0; i < 100 && descriptors > descriptorsBefore; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        descriptors = openDescriptors();
    }
    EXPECT_EQ(descriptors, descriptorsBefore);
}

TEST_F(StartedCommand, ItsErrorOutputIsPassedOnBoundedAndNoLongerThanTheWatchTime)
{
    using Ending = CommandFailure::Ending;
    using std::chrono::milliseconds;
    const std::string errorOutput = kFixtures + "/error-output.sh";
    // 8 << 20 is 8,388,608 bytes of 'x' after the first line, far beyond the 64 KiB bound.
    const std::string filler = "Failed to power off system: too much to say\n" + std::string(8 << 20, 'x');
    std::string endless = "Failed to power off system: and it goes on\n";
    // Built past 70,000 bytes, longer than the bound, so its first 65,536 bytes are exactly what
    // is expected to be passed on before the drop.
    while (endless.size() < 70000)
        endless += "more and more\n";
    // 64 × 1024 = 65,536 bytes, the size the drop line gives as "64 KiB".
    const std::size_t bound = 64 * 1024;
    struct Row {
        const char *name;
        std::vector<std::string> arguments; // after the done file: what it writes, its exit status
        milliseconds watchTime;
        std::optional<CommandFailure> failure; // the command text is filled in
        std::string passedOnStart; // the first bytes of its error output passed on; all of them if not dropped
        bool dropped;              // the rest was dropped, said so in a line of its own after them
    };
    const Row rows[] = {
        {"nothing",
         {"nothing", "1"},
         milliseconds(10000),
         CommandFailure{PowerAction::Shutdown, "", Ending::ExitStatus, 1, ""},
         "",
         false},
        {"one-line",
         {"line", "1"},
         milliseconds(10000),
         CommandFailure{PowerAction::Shutdown, "", Ending::ExitStatus, 1, "Access denied"},
         "Access denied\n",
         false},
        {"8-MiB-then-exit-1",
         {"8MiB", "1"},
         milliseconds(10000),
         CommandFailure{PowerAction::Shutdown, "", Ending::ExitStatus, 1,
                        "Failed to power off system: too much to say"},
         filler.substr(0, bound),
         true},
        {"endless-never-exiting", {"endless", "0"}, milliseconds(1500), std::nullopt, endless.substr(0, bound), true},
    };
    const int descriptorsBefore = openDescriptors();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto queue = std::make_shared<CommandFailureQueue>();
        const fs::path done = m_dir / (std::string(row.name) + ".done");
        const auto sink = std::make_shared<PassedOn>();
        std::vector<std::string> words{errorOutput, done.string()};
        words.insert(words.end(), row.arguments.begin(), row.arguments.end());
        const std::string commandLine = commandText(words);
        const auto started = std::chrono::steady_clock::now();
        // The lambda holds its own copy of the shared pointer, so the sink stays alive for as long
        // as the watcher keeps the callback, even after this iteration's sink goes out of scope.
        linux_backend::startCommand(words, {queue, PowerAction::Shutdown, row.watchTime, true,
                                            [sink](std::string_view text) { sink->append(text); }});
        if (row.failure) {
            // The box shows its first line; once it is reported, the watcher has passed on all it will.
            CommandFailure expected = *row.failure;
            expected.commandText = commandLine;
            EXPECT_EQ(failuresWithin(*queue, 1, std::chrono::seconds(10)), std::vector<CommandFailure>{expected});
        } else {
            // Writing without end, it goes on until the watch time ends: then its error output is closed, which
            // ends it, and the watcher has passed on all it will.
            for (int i = 0; i < 500 && !fs::exists(done); ++i)
                std::this_thread::sleep_for(milliseconds(20));
            // Polled for up to ten seconds in 20 ms steps. The time from the start must lie
            // between the watch time and four seconds past it, here 1.5 s to 5.5 s.
            const auto ended = std::chrono::steady_clock::now() - started;
            ASSERT_TRUE(fs::exists(done)) << "its error output was still open long after the watch time";
            EXPECT_GE(ended, row.watchTime) << "its error output was closed before the watch time ended";
            EXPECT_LT(ended, row.watchTime + std::chrono::seconds(4));
            // The command ended with status 0 and after the watch time, so no report may come even
            // within a further 300 ms.
            EXPECT_TRUE(failuresWithin(*queue, 1, milliseconds(300)).empty()) << "its end came after the watch time";
        }
        const std::string passedOn = sink->text();
        const std::string dropLine =
            "velmar-orbisk: the rest of the error output of " + commandLine + " was dropped (more than 64 KiB)\n";
        std::string expected = row.passedOnStart;
        if (row.dropped)
            expected += (expected.ends_with('\n') ? "" : "\n") + dropLine;
        // Comparing sizes first gives a short message when they differ. The full comparison below
        // then shows at most the last 300 bytes, not the whole 64 KiB.
        EXPECT_EQ(passedOn.size(), expected.size());
        const std::size_t shownEnd = std::min<std::size_t>(300, passedOn.size());
        EXPECT_TRUE(passedOn == expected) << "passed on, its end: " << passedOn.substr(passedOn.size() - shownEnd);
    }
    // Every pipe and process descriptor of the watchers is closed once their commands have ended.
    int descriptors = openDescriptors();
    for (int i = 0; i < 100 && descriptors > descriptorsBefore; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        descriptors = openDescriptors();
    }
    EXPECT_EQ(descriptors, descriptorsBefore);
}

TEST(LoginSession, FromTheCgroupPath)
{
    struct Row {
        const char *name;
        const char *cgroup;
        const char *session;
    };
    // Only a path component of the form session-<id>.scope yields an id, and lower components do
    // not matter. A service named session-..., a name running past ".scope", a space in the id,
    // the root and empty input all give "".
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

TEST(LoginSession, TheLoginsIdThenTheCgroupThenTheUsersGraphicalSession)
{
    struct Row {
        const char *name;
        const char *environment; // XDG_SESSION_ID, nullptr when unset
        const char *cgroup;
        const char *userRecord; // the login manager's record of the user
        const char *session;
    };
    const char *const record = "# This is private data. Do not parse.\nNAME=ada\nSTATE=active\nDISPLAY=2\n"
                               "SESSIONS=2 5\nACTIVE_SESSIONS=2\n";
    const char *const appScope = "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-terminal-4242.scope\n";
    // The sources are tried in order. First XDG_SESSION_ID, when it is a usable id. Then the
    // cgroup. Then the DISPLAY entry of the user's record, with quotes removed, when it is an id.
    // An unusable value at any stage falls through to the next, and "" results when none gives
    // one.
    const Row rows[] = {
        {"environment-id", "c42", "0::/user.slice/user-1000.slice/session-3.scope\n", record, "c42"},
        {"environment-id-unusable", "42 --force", "0::/user.slice/user-1000.slice/session-3.scope\n", record, "3"},
        {"cgroup-v2-line", nullptr, "0::/user.slice/user-1000.slice/session-3.scope\n", record, "3"},
        {"cgroup-v1-lines", nullptr,
         "12:cpu,cpuacct:/\n1:name=systemd:/user.slice/user-1000.slice/session-c2.scope\n0::/\n", record, "c2"},
        {"desktop-app-scope-with-a-display-session", nullptr, appScope, record, "2"},
        {"desktop-app-scope-display-quoted", nullptr, appScope, "NAME=ada\nDISPLAY=\"7\"\n", "7"},
        {"desktop-app-scope-no-display-session", nullptr, appScope, "NAME=ada\nSTATE=online\nSESSIONS=\n", ""},
        {"desktop-app-scope-display-not-an-id", nullptr, appScope, "DISPLAY=2 --force\n", ""},
        {"desktop-app-scope-no-record", nullptr, appScope, "", ""},
        {"none-at-all", nullptr, "0::/\n", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The counters show how often resolveLoginSession called each reader lambda.
        int cgroupReads = 0;
        int recordReads = 0;
        const std::string session = linux_backend::resolveLoginSession(
            row.environment,
            [&] {
                ++cgroupReads;
                return std::string(row.cgroup);
            },
            [&] {
                ++recordReads;
                return std::string(row.userRecord);
            });
        EXPECT_EQ(session, row.session);
        // Each source is asked only when those before it gave nothing.
        const bool fromEnvironment = row.environment && isLoginSessionId(row.environment);
        // The cgroup is read exactly once unless the environment's id is usable, and then not at
        // all. The record is read at most as often as the cgroup, so never when the environment
        // gave the session.
        EXPECT_EQ(cgroupReads, fromEnvironment ? 0 : 1);
        EXPECT_LE(recordReads, cgroupReads);
    }
}

// The login session as the platform finds it, its sources in a folder of the test's.
TEST_F(StartedCommand, LoginSessionFromTheEnvironmentTheCgroupFileAndTheUsersRecord)
{
    // The test changes this process's environment, so the value is copied now, since setenv and
    // unsetenv may invalidate the pointer getenv returned, and restored at the end.
    const char *saved = std::getenv("XDG_SESSION_ID");
    const std::string before = saved ? saved : "";
    const fs::path users = m_dir / "users";
    fs::create_directories(users);
    // The cgroup file and the folder of user records both live in the test's folder, so the real
    // system's values play no part.
    const linux_backend::LoginSessionSources sources{(m_dir / "cgroup").string(), users.string()};
    // An app scope yields no session from the cgroup, so the answer rests on the user's record
    // until the cgroup file is rewritten.
    std::ofstream(sources.cgroupFile) << "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-x.scope\n";

    unsetenv("XDG_SESSION_ID");
    EXPECT_EQ(linux_backend::loginSessionId(sources), "") << "no record of the user";
    // Records are named by user id. Only the one for getuid() is read; the other user's DISPLAY=4
    // must be ignored.
    std::ofstream(users / std::to_string(getuid())) << "NAME=ada\nDISPLAY=9\n";
    std::ofstream(users / std::to_string(getuid() + 1)) << "NAME=bob\nDISPLAY=4\n";
    EXPECT_EQ(linux_backend::loginSessionId(sources), "9") << "the record of this user only";
    // Rewriting the file replaces the app scope; now the cgroup's session comes before the
    // record's DISPLAY.
    std::ofstream(sources.cgroupFile) << "0::/user.slice/user-1000.slice/session-c7.scope\n";
    EXPECT_EQ(linux_backend::loginSessionId(sources), "c7");
    // A usable id in the environment comes before both the cgroup and the record.
    setenv("XDG_SESSION_ID", "c42", 1);
    EXPECT_EQ(linux_backend::loginSessionId(sources), "c42");

    if (saved)
        setenv("XDG_SESSION_ID", before.c_str(), 1);
    else
        unsetenv("XDG_SESSION_ID");
}
