// SIGTERM, SIGINT and SIGHUP reach the program through its event loop, and only while it asks for them.

#include "app/os/end_signals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

using velmar::EndSignals;

// Pumps the event loop in slices of up to 10 ms until done holds or the time runs out, then asks
// done once more so a last-moment change counts.
bool waitFor(const std::function<bool()> &done, int milliseconds = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Passing a null new action makes sigaction only report the current handler, leaving the
// disposition as it was.
void (*disposition(int number))(int)
{
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

TEST(EndSignals, EachEndsThroughTheEventLoop)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(disposition(number), SIG_DFL) << number;
        int calls = 0;
        {
            EndSignals ends([&calls] { ++calls; });
            raise(number);
            EXPECT_EQ(calls, 0) << number << ": nothing runs inside the signal handler";
            EXPECT_TRUE(waitFor([&calls] { return calls == 1; })) << number;
            // Two raises back to back may merge into one pending signal, so the check below asks
            // for at least two calls, not three.
            raise(number);
            raise(number);
            EXPECT_TRUE(waitFor([&calls] { return calls >= 2; })) << number << ": a later signal arrives too";
        }
        EXPECT_EQ(disposition(number), SIG_DFL) << number << ": gone with the object, the signal ends the program";
    }
}

TEST(EndSignals, AnIgnoredSignalStaysIgnored)
{
    // nohup ignores SIGHUP for the program it starts: the program keeps it ignored.
    signal(SIGHUP, SIG_IGN);
    int calls = 0;
    {
        EndSignals ends([&calls] { ++calls; });
        raise(SIGHUP);
        // A predicate that never holds just runs the event loop for 200 ms, time for any delivered
        // signal to reach the callback.
        waitFor([] { return false; }, 200);
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(disposition(SIGHUP), SIG_IGN);
    signal(SIGHUP, SIG_DFL);
}

} // namespace
