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

    // How long status() waits for a read: the first one (when there is no reading yet to stand in), and each later
    // one; and how old a finished reading may be to stand in for one that takes longer than the wait.
    struct Timing {
        std::chrono::milliseconds firstWait;
        std::chrono::milliseconds wait;
        std::chrono::milliseconds fresh;
    };

    // read is run on the thread.
    PowerReaderThread(Read read, Timing timing);
    // Never waits for a read that has not finished: the thread is let go and ends when its read does.
    ~PowerReaderThread();
    PowerReaderThread(const PowerReaderThread &) = delete;
    PowerReaderThread &operator=(const PowerReaderThread &) = delete;

    // Starts a read and returns its reading when it finishes within the wait; else the reading the previous read
    // left, when that is fresh; else everything undetermined. While the previous read has still not finished, starts
    // none (one stalled read at a time) and returns everything undetermined at once.
    PowerStatus status();

private:
    struct Shared;
    static void run(Shared &shared);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    Timing m_timing;
};

} // namespace velmar::linux_backend
