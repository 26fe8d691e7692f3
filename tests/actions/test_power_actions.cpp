// The power actions' logic: which command line a confirmed action starts, and when none can be built.

#include "actions/power_actions.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;
using velmar::test::FakeToolkit;

namespace {

struct SessionRow {
    const char *name;
    const char *session;
    const char *commandLine;  // nullptr: an error, nothing started
};

const SessionRow kSessions[] = {
    {"numbered-session", "7", "loginctl --no-ask-password terminate-session 7"},
    {"letters-and-digits", "c12", "loginctl --no-ask-password terminate-session c12"},
    {"no-session", "", nullptr},
    {"space-would-add-an-argument", "7 --kill-whom=all", nullptr},
    {"path-like", "../7", nullptr},
};

} // namespace

TEST(PowerActions, LogOffNamesTheLoginSession)
{
    for (const SessionRow &row : kSessions) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        FakeToolkit toolkit;
        platform.session = row.session;
        toolkit.answers = {true};
        if (row.commandLine) {
            runPowerAction(platform, toolkit, PowerAction::LogOff);
            EXPECT_EQ(platform.started, std::vector<std::string>{row.commandLine});
        } else {
            try {
                runPowerAction(platform, toolkit, PowerAction::LogOff);
                ADD_FAILURE() << "no error raised";
            } catch (const Error &error) {
                EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
            }
            EXPECT_TRUE(platform.started.empty());
        }
        EXPECT_EQ(toolkit.boxes.size(), 1u) << "the box comes first, the session is looked up after Yes";
    }
}

TEST(PowerActions, NoAsksForNoSession)
{
    FakePlatform platform;
    FakeToolkit toolkit;
    toolkit.answers = {false};
    runPowerAction(platform, toolkit, PowerAction::LogOff);
    EXPECT_EQ(platform.calls, std::vector<std::string>{}) << "a No touches nothing of the system";
}

TEST(PowerActions, WindowsCommandsNeedNoSession)
{
    FakePlatform platform;
    FakeToolkit toolkit;
    platform.commands = CommandSet::WindowsShutdown;
    platform.session = "";
    toolkit.answers = {true};
    runPowerAction(platform, toolkit, PowerAction::LogOff);
    EXPECT_EQ(platform.started, std::vector<std::string>{"shutdown -l -f -t 0"});
}
