// The power actions' commands started with CreateProcessA. The stand-in shutdown.exe beside this program
// records how it was started; the real command is never reached.

#include "actions/power_actions.h"
#include "fake_platform.h"
#include "platform/win/win_services.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

using namespace velmar;
using namespace velmar::test;

namespace {

// Splits at each '\n' with std::getline: a last line without a newline still counts, and a
// trailing newline adds no empty entry.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Works on its own copy, lowercased in place over all size() characters, so two paths that differ
// only in letter case compare equal.
std::string lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

struct ActionRow {
    const char *name;
    PowerAction action;
    const char *commandLine;
};

const ActionRow kActionRows[] = {
    {"shutdown", PowerAction::Shutdown, "shutdown -s -f -t 0"},
    {"log-off", PowerAction::LogOff, "shutdown -l -f -t 0"},
    {"restart", PowerAction::Restart, "shutdown -r -f -t 0"},
};

} // namespace

TEST(WindowsPowerActions, EachCommandLineReachesTheStandInAsWrittenMinimisedWithFocus)
{
    // programFolder ends in a backslash, so plain concatenation names files beside the test
    // program, where the bare name shutdown is looked for first.
    const std::string folder = programFolder();
    const std::string standIn = folder + "shutdown.exe";
    const std::string record = folder + "shutdown-record.txt";
    // Without the stand-in the search would go on to the system's own shutdown.exe: never start anything then.
    ASSERT_NE(GetFileAttributesA(standIn.c_str()), INVALID_FILE_ATTRIBUTES) << "no stand-in at " << standIn;

    const auto platform = makePlatform();
    ASSERT_FALSE(platform->logOffNamesSession()) << "shutdown -l logs off the session it runs in";
    for (const ActionRow &row : kActionRows) {
        SCOPED_TRACE(row.name);
        // Removed before each row so that waitForFile cannot pick up the record left by the
        // previous action.
        DeleteFileA(record.c_str());
        FakeUiServices toolkit;
        // One Yes is queued for the confirmation; once the queue is empty the fake answers No.
        toolkit.answers = {true};

        runPowerAction(*platform, toolkit, row.action);

        const auto text = waitForFile(record, std::chrono::seconds(60));
        ASSERT_TRUE(text) << "the stand-in left no record";
        const std::vector<std::string> got = lines(*text);
        // Three lines: the command line as received, the show-window values, and the path of the
        // program that ran.
        ASSERT_EQ(got.size(), 3u) << *text;
        EXPECT_EQ(got[0], row.commandLine);
        EXPECT_EQ(got[1], "1 2") << "show-window flag and style: minimised with focus";
        // The program that ran is the stand-in itself, not the system's command.
        EXPECT_EQ(lower(got[2]), lower(standIn));
    }
    DeleteFileA(record.c_str());
}

TEST(WindowsPowerActions, ACommandThatCannotStartIsAnErrorForTheProgram)
{
    const auto platform = makePlatform();
    try {
        // No failure queue is passed, so the start failure has to surface as an Error thrown by
        // this call itself.
        win_backend::startCommand({"velmar-no-such-program", "-s", "-f", "-t", "0"}, PowerAction::Shutdown, nullptr);
        FAIL() << "no error for a program that does not exist";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        EXPECT_NE(std::string(error.what()).find("velmar-no-such-program"), std::string::npos) << error.what();
    }
}

TEST(WindowsPowerActions, ACommandThatFailsWithinItsWatchTimeIsReportedWithItsExitCodeAndFirstErrorLine)
{
    using namespace std::chrono_literals;
    const std::string standIn = programFolder() + "shutdown.exe";
    ASSERT_NE(GetFileAttributesA(standIn.c_str()), INVALID_FILE_ATTRIBUTES) << "no stand-in at " << standIn;
    struct Row {
        const char *name;
        std::vector<std::string> words;
        // How long startCommand keeps watching the started command; an ending after this is not
        // queued, as the last row checks.
        std::chrono::milliseconds watch;
        std::optional<CommandFailure> failure; // the action and the command's text are filled in
    };
    // In the last row the command ends after its 500 ms watch, so its status 1 is never queued;
    // status 0 is no failure even with a line of text, and status 1190 without a line gives an
    // empty error text.
    const Row rows[] = {
        {"refused",
         {"shutdown", "-velmar-end", "0", "5", "Access is denied.(5)"},
         20s,
         CommandFailure{{}, "", CommandFailure::Ending::ExitStatus, 5, "Access is denied.(5)"}},
        {"failed-silently",
         {"shutdown", "-velmar-end", "0", "1190"},
         20s,
         CommandFailure{{}, "", CommandFailure::Ending::ExitStatus, 1190, ""}},
        {"succeeded", {"shutdown", "-velmar-end", "0", "0", "a warning only"}, 20s, std::nullopt},
        {"failed-after-the-watch-time", {"shutdown", "-velmar-end", "3000", "1", "Too late"}, 500ms, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new queue for each row, so a failure from one row cannot show up in the next.
        const auto queue = std::make_shared<CommandFailureQueue>();
        win_backend::startCommand(row.words, PowerAction::Restart, queue, row.watch);
        std::vector<CommandFailure> failures;
        // Thirty seconds to wait for an expected failure; five when none is expected, which still
        // outlasts the last row's 3000, so a late report would be caught.
        const auto deadline = std::chrono::steady_clock::now() + (row.failure ? 30s : 5s);
        while (failures.empty() && std::chrono::steady_clock::now() < deadline) {
            failures = queue->takeAll();
            std::this_thread::sleep_for(50ms);
        }
        if (row.failure) {
            // The rows leave the action and the command text blank; they are filled from the
            // Restart passed to startCommand and from the row's words.
            CommandFailure expected = *row.failure;
            expected.action = PowerAction::Restart;
            expected.commandText = commandText(row.words);
            // Comparing whole vectors also demands exactly one failure.
            EXPECT_EQ(failures, std::vector<CommandFailure>{expected});
        } else {
            EXPECT_TRUE(failures.empty());
        }
    }
}

// The words become the one command line CreateProcessA takes, such that the program's C runtime reads them back.
TEST(WindowsPowerActions, WordsKeepTheirSpacesQuotesAndBackslashesOnTheCommandLine)
{
    struct Row {
        const char *name;
        std::vector<std::string> words;
        const char *commandLine;
    };
    const Row rows[] = {
        {"plain-words-as-they-are", {"shutdown", "-s", "-f", "-t", "0"}, "shutdown -s -f -t 0"},
        {"a-space-is-quoted", {"shutdown", "Access is denied."}, "shutdown \"Access is denied.\""},
        {"an-empty-word-is-kept", {"a", ""}, "a \"\""},
        {"a-quote-is-escaped", {"a", "say \"no\""}, "a \"say \\\"no\\\"\""},
        {"backslashes-before-the-closing-quote-doubled", {"a", "C:\\my dir\\"}, "a \"C:\\my dir\\\\\""},
        {"backslashes-elsewhere-as-they-are", {"a", "C:\\dir\\x"}, "a C:\\dir\\x"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(win_backend::windowsCommandLine(row.words), row.commandLine) << row.name;
}
