#include "platform/linux/power_reader_thread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace velmar::linux_backend {

using Clock = std::chrono::steady_clock;

// What the caller and the thread share; the thread keeps it alive after the caller has let the thread go.
struct PowerReaderThread::Shared {
    explicit Shared(Read r) : read(std::move(r)) {}

    const Read read;
    std::mutex mutex;
    std::condition_variable wake;      // the thread waits here for a request
    std::condition_variable finished;  // the caller waits here for the reading
    bool requested = false;
    bool busy = false;  // from a request until its reading is there
    bool stop = false;
    std::optional<PowerStatus> last;
    Clock::time_point lastFinished;
};

PowerReaderThread::PowerReaderThread(Read read, Timing timing)
    : m_shared(std::make_shared<Shared>(std::move(read))), m_timing(timing)
{
}

PowerReaderThread::~PowerReaderThread()
{
    bool busy = false;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
        busy = m_shared->busy;
    }
    m_shared->wake.notify_one();
    if (!m_thread.joinable())
        return;
    if (busy)
        m_thread.detach();
    else
        m_thread.join();
}

void PowerReaderThread::run(Shared &shared)
{
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.wake.wait(lock, [&] { return shared.requested || shared.stop; });
        if (shared.stop)
            return;
        shared.requested = false;
        lock.unlock();
        PowerStatus reading;
        try {
            reading = shared.read();
        } catch (const std::exception &) {
            // Out of memory while reading a few small files: the readings are undetermined, the thread goes on.
        }
        lock.lock();
        shared.last = reading;
        shared.lastFinished = Clock::now();
        shared.busy = false;
        // Each side wakes the other once it has let go of the lock, so that the woken one does not wake only to wait
        // for it.
        lock.unlock();
        shared.finished.notify_all();
        lock.lock();
    }
}

PowerStatus PowerReaderThread::status()
{
    std::unique_lock lock(m_shared->mutex);
    // The read asked for by the previous call has had all the time since: it is stalled.
    if (m_shared->busy)
        return {};
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([shared = m_shared] { run(*shared); });
        } catch (const std::system_error &) {
            return {};
        }
    }
    const std::optional<PowerStatus> previous = m_shared->last;
    const Clock::time_point previousFinished = m_shared->lastFinished;
    m_shared->requested = true;
    m_shared->busy = true;
    // The thread is woken with the lock let go, as it wakes the caller.
    lock.unlock();
    m_shared->wake.notify_one();
    lock.lock();
    const auto wait = previous ? m_timing.wait : m_timing.firstWait;
    if (m_shared->finished.wait_for(lock, wait, [&] { return !m_shared->busy; }))
        return *m_shared->last;
    if (previous && Clock::now() - previousFinished <= m_timing.fresh)
        return *previous;
    return {};
}

} // namespace velmar::linux_backend
