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

    // read is run on the thread; status() waits up to wait for it, and a reading that finished at most fresh ago
    // stands in for one that takes longer.
    PowerReaderThread(Read read, std::chrono::milliseconds wait, std::chrono::milliseconds fresh);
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
    std::chrono::milliseconds m_wait;
    std::chrono::milliseconds m_fresh;
};

} // namespace velmar::linux_backend
