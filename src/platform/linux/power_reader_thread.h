#pragma once

// The power-supply tree read on a thread of its own, so that a read that stalls (a battery driver that hangs, an
// embedded controller that answers slowly) never holds up the caller's thread.

#include "platform/power_status.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace velmar::linux_backend {

class PowerReaderThread {
public:
    using Read = std::function<PowerStatus()>;
    // The clock by which a reading's age is told (a test hands in one it moves itself); asked on both threads.
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    // How long status() waits for a read: the first one (when there is no reading yet to stand in), and each later
    // one; and how old a finished reading may be (counted from the end of its read) to stand in for one that is not
    // there yet: a read that takes longer than the wait, or one an earlier call started that is still under way.
    struct Timing {
        std::chrono::milliseconds firstWait;
        std::chrono::milliseconds wait;
        std::chrono::milliseconds fresh;
    };

    // read is run on the thread.
    PowerReaderThread(Read read, Timing timing, Now now = std::chrono::steady_clock::now);
    // Never waits for a read that has not finished: the thread is let go and ends when its read does.
    ~PowerReaderThread();
    PowerReaderThread(const PowerReaderThread &) = delete;
    PowerReaderThread &operator=(const PowerReaderThread &) = delete;

    // Starts a read and returns its reading when it finishes within the wait; else the last finished reading, when
    // that is fresh; else everything undetermined. While the previous read has still not finished, starts none (one
    // stalled read at a time) and returns at once the last finished reading while it is fresh, else everything
    // undetermined: a slow controller does not make the display flicker, a read that hangs leaves it undetermined
    // once the last reading has grown stale.
    PowerStatus status();

    // Whether a read is under way (started and not yet taken in); a test waits on it for a read it let go.
    bool readPending();

private:
    struct Shared;
    static void run(Shared &shared);
    // The last finished reading when it is fresh, else everything undetermined; the caller holds the lock.
    PowerStatus lastFreshReading() const;

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    Timing m_timing;
};

// How long the window's tick waits for the power-supply class. A read takes well under a millisecond where the
// kernel has the figures at hand; an embedded controller can take a fifth of a second to answer, or seconds on a
// busy laptop, and then the last finished reading is shown rather than the clock's repaint held up. Only the first
// reading, with none before it to show, is waited for longer. A reading stands in while it is at most 5 s old: with
// a read started each second, a controller that takes up to about 4 s never leaves the display undetermined, and a
// read that hangs leaves it undetermined about 5 s after the last one finished.
inline constexpr PowerReaderThread::Timing kPowerReadTiming{
    std::chrono::milliseconds(150),  // the first reading
    std::chrono::milliseconds(25),   // each later one
    std::chrono::milliseconds(5000), // how old a reading may be to stand in
};

} // namespace velmar::linux_backend
