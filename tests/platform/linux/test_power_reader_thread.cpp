// The power readings taken on a thread of their own: a read that is quick comes back at once, one that takes longer
// than the wait leaves the last fresh reading, and one that stalls leaves everything undetermined without holding
// the caller up - and without a second read piling up behind it.

#include "platform/linux/linux_services.h"
#include "platform/linux/power_reader_thread.h"
#include "power_status_names.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace velmar;
using namespace std::chrono_literals;
using velmar::linux_backend::PowerReaderThread;

namespace {

PowerStatus reading(int percent)
{
    return {PowerSource::Battery, BatteryState::High, percent};
}

const PowerStatus kUndetermined{};

// A read that the test holds up until it lets it go, and that counts how often and on which threads it ran. Owned
// by the read it hands out as well, since a thread that was let go may still run it after the test.
class HeldRead : public std::enable_shared_from_this<HeldRead> {
public:
    std::function<PowerStatus()> read()
    {
        return [self = shared_from_this()] { return self->run(); };
    }
    PowerStatus run()
    {
        {
            std::unique_lock lock(m_mutex);
            ++m_started;
            m_threads.insert(std::this_thread::get_id());
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_released; });
            return reading(m_percent);
        }
    }
    void release(int percent)
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_percent = percent;
        m_changed.notify_all();
    }
    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_released = false;
    }
    int started()
    {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }
    std::set<std::thread::id> threads()
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }
    // Waits until the read has run this many times in all (the thread ran it, even if after the caller gave up).
    void waitForStarts(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [&] { return m_started >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = true;
    int m_percent = 0;
    int m_started = 0;
    std::set<std::thread::id> m_threads;
};

// How long a call took.
template <typename Call> std::chrono::steady_clock::duration timed(Call &&call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::steady_clock::now() - start;
}

TEST(PowerReaderThread, AQuickReadComesBackAtOnceFromOneThreadOfItsOwn)
{
    const auto held = std::make_shared<HeldRead>();
    PowerReaderThread reader(held->read(), {5s, 5s, 5s});
    for (int percent : {80, 79, 78}) {
        held->release(percent);
        EXPECT_EQ(reader.status(), reading(percent)) << "each call reads anew";
    }
    EXPECT_EQ(held->started(), 3);
    const auto threads = held->threads();
    ASSERT_EQ(threads.size(), 1u) << "one thread for every read, not one per call";
    EXPECT_NE(*threads.begin(), std::this_thread::get_id()) << "not the caller's thread";
}

TEST(PowerReaderThread, AStalledReadLeavesEverythingUndeterminedWithoutHoldingTheCallerUp)
{
    const auto held = std::make_shared<HeldRead>();
    constexpr auto wait = 1500ms;
    auto reader = std::make_unique<PowerReaderThread>(held->read(), PowerReaderThread::Timing{wait, wait, 10s});
    held->release(87);
    ASSERT_EQ(reader->status(), reading(87));

    // The driver hangs: the call gives up after its wait, and the reading of a moment ago stands in.
    held->hold();
    PowerStatus status;
    EXPECT_LT(timed([&] { status = reader->status(); }), 2 * wait);
    EXPECT_EQ(status, reading(87));
    held->waitForStarts(2);

    // While the read is stalled, every call says at once that nothing is known, and starts no second read.
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(timed([&] { status = reader->status(); }), wait / 3) << "a call waited for the stalled read";
        EXPECT_EQ(status, kUndetermined);
    }
    EXPECT_EQ(held->started(), 2) << "one stalled read at a time";

    // The driver answers again: the next call reads anew.
    held->release(86);
    for (int i = 0; i < 100 && reader->status() != reading(86); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(reader->status(), reading(86));

    // Let go while a read hangs: the reader does not wait for it; the thread ends with the read.
    held->hold();
    reader->status();
    EXPECT_LT(timed([&] { reader.reset(); }), wait / 3);
    held->release(0);
}

TEST(PowerReaderThread, AReadingTooOldToStandInIsNotShown)
{
    const auto held = std::make_shared<HeldRead>();
    PowerReaderThread reader(held->read(), {50ms, 50ms, 200ms});
    held->release(87);
    ASSERT_EQ(reader.status(), reading(87));
    std::this_thread::sleep_for(400ms);
    held->hold();
    EXPECT_EQ(reader.status(), kUndetermined) << "a reading older than the freshness it may have";
    held->release(0);
}

TEST(PowerReaderThread, OnlyTheFirstReadingIsWaitedForLonger)
{
    const auto held = std::make_shared<HeldRead>();
    PowerReaderThread reader(held->read(), {3s, 1ms, 10s});
    // With no reading before it, a read that takes a while is waited for.
    held->hold();
    std::thread answer([&] {
        std::this_thread::sleep_for(300ms);
        held->release(87);
    });
    EXPECT_EQ(reader.status(), reading(87));
    answer.join();
    // After that, one that takes longer than the short wait lets the last reading stand in.
    held->hold();
    EXPECT_EQ(reader.status(), reading(87));
    held->release(86);
}

TEST(PowerReaderThread, TheLinuxPlatformReadsItsTreeThisWay)
{
    const auto platform = linux_backend::makeLinuxPlatform(test::powerTree("laptop-discharging-87"));
    const PowerStatus discharging87{PowerSource::Battery, BatteryState::High, 87};
    EXPECT_EQ(platform->powerStatus(), discharging87);
    EXPECT_EQ(platform->powerStatus(), discharging87);
}

} // namespace
