// The power actions' logic: which action a confirmation starts, what Log off does without a session, the reports of
// commands that failed, and one box at a time.

#include "actions/power_actions.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;
using Started = velmar::test::FakePlatform::StartedAction;
using velmar::test::FakeUiServices;

namespace {

// One Log off case on a platform that names sessions: the session id the fake reports, and whether
// the command is then asked for and started.
struct SessionRow {
    const char *name;
    const char *session;
    bool started; // false: no session to end, nothing asked or started
};

// Only plain ids pass: an empty id, one with a space and one with a slash all get the no-session
// box instead of the question.
const SessionRow kSessions[] = {
    {"numbered-session", "7", true}, {"letters-and-digits", "c12", true},
    {"no-session", "", false},       {"space-would-add-an-argument", "7 --kill-whom=all", false},
    {"path-like", "../7", false},
};

} // namespace

// Log off asks the platform for its session before any box, and it gives up with a plain OK box
// when the id is unusable.
TEST(PowerActions, LogOffLooksUpTheSessionBeforeAskingAndSaysSoWhenThereIsNone)
{
    for (const SessionRow &row : kSessions) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        FakeUiServices toolkit;
        platform.session = row.session;
        // One yes is queued; if it is still there afterwards, no question was put.
        toolkit.answers = {true};
        runPowerAction(platform, toolkit, PowerAction::LogOff);
        ASSERT_EQ(toolkit.boxes.size(), 1u);
        EXPECT_EQ(platform.calls.front(), "loginSessionId") << "the session is looked up before any box";
        EXPECT_EQ(toolkit.boxes[0].title, "Log off warning! - Velmar");
        // A started Log off carries the session id as the platform gave it, e.g. "c12".
        if (row.started) {
            EXPECT_TRUE(toolkit.boxes[0].question);
            EXPECT_EQ(platform.started, (std::vector<Started>{{PowerAction::LogOff, row.session}}));
        } else {
            EXPECT_FALSE(toolkit.boxes[0].question) << "a box with OK that says so, not the question";
            EXPECT_EQ(toolkit.boxes[0].text, kNoLoginSessionText);
            EXPECT_TRUE(platform.started.empty());
            EXPECT_TRUE(toolkit.answers.size() == 1u) << "nothing was asked";
        }
        EXPECT_TRUE(toolkit.ended.empty()) << "the program goes on";
    }
}

TEST(PowerActions, NoStartsNothing)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    toolkit.answers = {false};
    runPowerAction(platform, toolkit, PowerAction::LogOff);
    // The only recorded call is the session lookup, so the No keeps anything else from being
    // called.
    EXPECT_EQ(platform.calls, std::vector<std::string>{"loginSessionId"}) << "a No starts nothing";
}

TEST(PowerActions, EachButtonStartsItsOwnActionAndOnlyLogOffNamesASession)
{
    // Every row of kPowerActions is pressed and answered with a yes; the fake's default session is
    // "7", so Log off starts with it and the others with an empty session.
    for (const PowerActionRow &row : kPowerActions) {
        SCOPED_TRACE(row.caption);
        FakePlatform platform;
        FakeUiServices toolkit;
        toolkit.answers = {true};
        runPowerAction(platform, toolkit, row.action);
        const std::string session = row.action == PowerAction::LogOff ? "7" : "";
        EXPECT_EQ(platform.started, (std::vector<Started>{{row.action, session}}));
        EXPECT_EQ(platform.count("loginSessionId"), row.action == PowerAction::LogOff ? 1u : 0u);
    }
}

TEST(PowerActions, WhereLogOffEndsItsOwnSessionNoneIsLookedUp)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    // A platform whose log off ends its own session, as the Windows one does, is not asked for a
    // session, so an empty one is no obstacle.
    platform.namesSessions = false;
    platform.session = "";
    toolkit.answers = {true};
    runPowerAction(platform, toolkit, PowerAction::LogOff);
    EXPECT_EQ(platform.started, (std::vector<Started>{{PowerAction::LogOff, ""}}));
    EXPECT_EQ(platform.count("loginSessionId"), 0u);
}

TEST(PowerActions, AFailedCommandIsReportedInABoxTitledLikeItsAction)
{
    using Ending = CommandFailure::Ending;
    // Each row pairs a failure the platform reports with the box it must give.
    struct Row {
        const char *name;
        CommandFailure failure;
        const char *title;
        const char *text;
    };
    // The rows use both backends' commands; the text is the command line, a blank line, the exit
    // status or signal, then the first error line when there is one.
    const Row rows[] = {
        {"refused-poweroff",
         {PowerAction::Shutdown, "systemctl poweroff -i --no-ask-password", Ending::ExitStatus, 1,
          "Failed to power off system via logind: Access denied"},
         "Shutdown warning! - Velmar",
         "The command did not succeed:\nsystemctl poweroff -i --no-ask-password\n\nExit status: 1\n"
         "Failed to power off system via logind: Access denied"},
        {"log-off-with-its-session",
         {PowerAction::LogOff, "loginctl --no-ask-password terminate-session c2", Ending::ExitStatus, 1, ""},
         "Log off warning! - Velmar",
         "The command did not succeed:\nloginctl --no-ask-password terminate-session c2\n\nExit status: 1"},
        {"reboot-killed",
         {PowerAction::Restart, "systemctl reboot -i --no-ask-password", Ending::Signal, 9, ""},
         "Restart warning! - Velmar",
         "The command did not succeed:\nsystemctl reboot -i --no-ask-password\n\nEnded by signal 9"},
        {"windows-exit-code",
         {PowerAction::Restart, "shutdown -r -f -t 0", Ending::ExitStatus, 1190,
          "A system shutdown has already been scheduled.(1190)"},
         "Restart warning! - Velmar",
         "The command did not succeed:\nshutdown -r -f -t 0\n\nExit status: 1190\n"
         "A system shutdown has already been scheduled.(1190)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        FakeUiServices toolkit;
        PowerActions actions(platform, toolkit);
        // A second reportFailures call below must find this failure already taken and open no box.
        platform.failures = {row.failure};
        actions.reportFailures();
        ASSERT_EQ(toolkit.boxes.size(), 1u);
        EXPECT_EQ(toolkit.boxes[0].title, row.title);
        EXPECT_EQ(toolkit.boxes[0].text, row.text);
        EXPECT_FALSE(toolkit.boxes[0].question);
        actions.reportFailures();
        EXPECT_EQ(toolkit.boxes.size(), 1u) << "each failure is reported once";
        EXPECT_TRUE(toolkit.ended.empty()) << "the program goes on";
    }
}

TEST(PowerActions, OneBoxAtATime)
{
    const CommandFailure refused{PowerAction::Shutdown, "systemctl poweroff -i --no-ask-password",
                                 CommandFailure::Ending::ExitStatus, 1, "Access denied"};
    FakePlatform platform;
    FakeUiServices toolkit;
    PowerActions actions(platform, toolkit);

    // While Shutdown's question is open, Restart, Log off, Shutdown again and a report are all pressed or due.
    int pressesWhileOpen = 0;
    // This runs only inside the first Shutdown question; every press and report made there must
    // open nothing, because a box is already open.
    toolkit.whileOpen = [&](const FakeUiServices::Box &box) {
        if (box.title != "Shutdown warning! - Velmar" || pressesWhileOpen++ > 0)
            return;
        EXPECT_TRUE(actions.boxOpen());
        actions.run(PowerAction::Restart);
        actions.run(PowerAction::LogOff);
        actions.run(PowerAction::Shutdown);
        platform.failures = {refused};
        actions.reportFailures();
    };
    toolkit.answers = {true};
    actions.run(PowerAction::Shutdown);
    ASSERT_EQ(toolkit.boxes.size(), 1u) << "no second box over the first";
    // Only the outer Shutdown is started; the presses made while its box was open are dropped, not
    // queued.
    EXPECT_EQ(platform.started, (std::vector<Started>{{PowerAction::Shutdown, ""}}));
    EXPECT_FALSE(actions.boxOpen());

    // The report that came due meanwhile waits for the next call, then each of two reports gets its own box in turn.
    platform.failures = {refused};
    actions.reportFailures();
    // Box 0 was the question, so boxes 1 and 2 are the two reports, both titled by Shutdown.
    ASSERT_EQ(toolkit.boxes.size(), 3u);
    EXPECT_EQ(toolkit.boxes[1].title, "Shutdown warning! - Velmar");
    EXPECT_EQ(toolkit.boxes[2].title, "Shutdown warning! - Velmar");

    // A press while a report is open opens nothing either; once it is closed, the button works again.
    toolkit.whileOpen = [&](const FakeUiServices::Box &) { actions.run(PowerAction::Restart); };
    // A fresh failure is needed because the earlier ones were already taken.
    platform.failures = {refused};
    actions.reportFailures();
    // The Restart pressed inside this report's box opens no fifth box.
    EXPECT_EQ(toolkit.boxes.size(), 4u);
    toolkit.whileOpen = nullptr;
    toolkit.answers = {false};
    actions.run(PowerAction::Restart);
    // Box five, the Restart question, shows that the lock was released when the report closed; the
    // No keeps Restart from starting.
    EXPECT_EQ(toolkit.boxes.size(), 5u);
}

TEST(PowerActions, ABoxIsClosedAgainWhenStartingFails)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    PowerActions actions(platform, toolkit);
    // The fake's start throws, and run lets the Error pass out, yet it must close its box first.
    platform.startFailure = "File not found: systemctl";
    toolkit.answers = {true};
    EXPECT_THROW(actions.run(PowerAction::Restart), Error);
    EXPECT_FALSE(actions.boxOpen()) << "the program's error handling shows its own box";
}
