// One program per user and session: the named mutex and the request event, with other starts as processes of their
// own (instance_guard_helper.exe beside this program).

#include "platform/win/instance_guard.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmar;
using velmar::win_backend::InstanceGuard;

namespace {

// A name of this test run's own, so that a running program or another run of the tests never meets it.
std::string uniqueName(const char *what)
{
    return "Local\\velmar-orbisk-test." + std::to_string(GetCurrentProcessId()) + "." + what;
}

PROCESS_INFORMATION startHelper(const std::string &arguments)
{
    std::string commandLine = "\"" + test::programFolder() + "instance_guard_helper.exe\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        ADD_FAILURE() << "cannot start the helper: " << GetLastError();
    return process;
}

void closeProcess(PROCESS_INFORMATION &process)
{
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    process = {};
}

// The status of another start that claims the name: 0 First, 1 AlreadyRunning, 2 Unguarded.
DWORD otherStart(const std::string &name)
{
    PROCESS_INFORMATION process = startHelper("claim \"" + name + "\"");
    DWORD status = 99;
    if (process.hProcess && WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    closeProcess(process);
    return status;
}

} // namespace

TEST(WindowsInstanceGuard, ALaterStartAsksTheHolderForwardOnceAndTheNameIsFreeWhenItEnds)
{
    const std::string name = uniqueName("later");
    {
        InstanceGuard holder;
        ASSERT_EQ(holder.claim(name), InstanceGuard::Claim::First);
        ASSERT_NE(holder.requestEvent(), nullptr);
        EXPECT_EQ(WaitForSingleObject(holder.requestEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

        EXPECT_EQ(otherStart(name), 1u);
        EXPECT_EQ(WaitForSingleObject(holder.requestEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
        // One request per start: the wait that saw it took it.
        EXPECT_EQ(WaitForSingleObject(holder.requestEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    EXPECT_EQ(otherStart(name), 0u);
}

TEST(WindowsInstanceGuard, AStartThatCrashedBlocksNoLaterStart)
{
    struct Row {
        const char *name;
        bool openedMeanwhile; // another start had the name open when the holder died: the mutex is abandoned
    };
    for (const Row row : {Row{"crashed-alone", false}, Row{"crashed-abandoned", true}}) {
        SCOPED_TRACE(row.name);
        const std::string name = uniqueName(row.name);
        const std::string heldName = name + ".held";
        HANDLE held = CreateEventA(nullptr, TRUE, FALSE, heldName.c_str());
        ASSERT_NE(held, nullptr);
        PROCESS_INFORMATION holder = startHelper("hold \"" + name + "\" \"" + heldName + "\"");
        ASSERT_NE(holder.hProcess, nullptr);
        HANDLE both[] = {held, holder.hProcess};
        ASSERT_EQ(WaitForMultipleObjects(2, both, FALSE, 30000), static_cast<DWORD>(WAIT_OBJECT_0))
            << "the holder did not take the name";
        EXPECT_EQ(otherStart(name), 1u);

        HANDLE meanwhile = row.openedMeanwhile ? OpenMutexA(SYNCHRONIZE, FALSE, name.c_str()) : nullptr;
        EXPECT_EQ(meanwhile != nullptr, row.openedMeanwhile);
        TerminateProcess(holder.hProcess, 1);
        WaitForSingleObject(holder.hProcess, 30000);
        closeProcess(holder);

        InstanceGuard next;
        EXPECT_EQ(next.claim(name), InstanceGuard::Claim::First);
        if (meanwhile)
            CloseHandle(meanwhile);
        CloseHandle(held);
    }
}

TEST(WindowsInstanceGuard, TheNameIsTheUsersOwnInTheSessionsNamespace)
{
    const std::string sid = win_backend::currentUserSid();
    ASSERT_EQ(sid.rfind("S-1-", 0), 0u) << sid;
    EXPECT_EQ(win_backend::sessionMutexName(sid), "Local\\velmar-orbisk." + sid);
    EXPECT_EQ(win_backend::sessionMutexName(""), "");
    // No name, no guard: every start runs.
    InstanceGuard unguarded;
    EXPECT_EQ(unguarded.claim(""), InstanceGuard::Claim::Unguarded);
    EXPECT_EQ(unguarded.requestEvent(), nullptr);
}
