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
    Shared(Read r, Now n) : read(std::move(r)), now(std::move(n)) {}

    const Read read;
    const Now now;
    std::mutex mutex;
    std::condition_variable wake;     // the thread waits here for a request
    std::condition_variable finished; // the caller waits here for the reading
    bool requested = false;
    bool busy = false; // from a request until its reading is there
    bool stop = false;
    std::optional<PowerStatus> last;
    Clock::time_point lastFinished;
};

PowerReaderThread::PowerReaderThread(Read read, Timing timing, Now now)
    : m_shared(std::make_shared<Shared>(std::move(read), std::move(now))), m_timing(timing)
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
        shared.lastFinished = shared.now();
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
    // The read asked for by an earlier call is still under way (a slow controller, or a stalled driver): the last
    // reading stands in while it is fresh, and no second read piles up behind it.
    if (m_shared->busy)
        return lastFreshReading();
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([shared = m_shared] { run(*shared); });
        } catch (const std::system_error &) {
            return {};
        }
    }
    const bool hadReading = m_shared->last.has_value();
    m_shared->requested = true;
    m_shared->busy = true;
    // The thread is woken with the lock let go, as it wakes the caller.
    lock.unlock();
    m_shared->wake.notify_one();
    lock.lock();
    const auto wait = hadReading ? m_timing.wait : m_timing.firstWait;
    if (m_shared->finished.wait_for(lock, wait, [&] { return !m_shared->busy; }))
        return *m_shared->last;
    return lastFreshReading();
}

PowerStatus PowerReaderThread::lastFreshReading() const
{
    if (m_shared->last && m_shared->now() - m_shared->lastFinished <= m_timing.fresh)
        return *m_shared->last;
    return {};
}

bool PowerReaderThread::readPending()
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->busy;
}

} // namespace velmar::linux_backend
