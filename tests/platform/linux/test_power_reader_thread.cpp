// The power readings taken on a thread of their own: a read that is quick comes back at once, one that takes longer
// than the wait - or is still under way from an earlier call - leaves the last fresh reading, and one that stalls
// leaves everything undetermined once that reading has grown stale, without holding the caller up and without a
// second read piling up behind it.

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
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

TEST(PowerReaderThread, AStalledReadNeitherHoldsTheCallerUpNorPilesUpReads)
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

    // While the read is stalled, every call answers at once with the reading of a moment ago (fresh for ten
    // seconds), and starts no second read.
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(timed([&] { status = reader->status(); }), wait / 3) << "a call waited for the stalled read";
        EXPECT_EQ(status, reading(87));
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

// A steady clock the test moves on by hand; the slow reads below wait on it for their end.
class ManualClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    time_point now()
    {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }
    void advanceTo(time_point t)
    {
        const std::lock_guard lock(m_mutex);
        m_now = std::max(m_now, t);
        m_changed.notify_all();
    }
    // Waits until the clock shows t; nullopt: never (until the clock is let go).
    void waitFor(std::optional<time_point> t)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_letGo || (t && m_now >= *t); });
    }
    // Every wait ends, so that a thread the reader let go finishes.
    void letGo()
    {
        const std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    time_point m_now{};
    bool m_letGo = false;
};

// A controller whose first read takes `first` and each later one `later` on the manual clock (nullopt: it never
// answers). A read shorter than the reader's wait moves the clock on by itself and returns; a longer one waits for
// the test to move the clock to its end. The n-th read says n %.
class SlowRead : public std::enable_shared_from_this<SlowRead> {
public:
    using Duration = std::optional<std::chrono::milliseconds>;

    SlowRead(std::shared_ptr<ManualClock> clock, Duration first, Duration later, std::chrono::milliseconds wait)
        : m_clock(std::move(clock)), m_first(first), m_later(later), m_wait(wait)
    {
    }
    std::function<PowerStatus()> read()
    {
        return [self = shared_from_this()] { return self->run(); };
    }
    PowerStatus run()
    {
        Duration duration;
        int number = 0;
        std::optional<ManualClock::time_point> end;
        {
            const std::lock_guard lock(m_mutex);
            number = ++m_started;
            duration = number == 1 ? m_first : m_later;
            if (duration)
                end = m_clock->now() + *duration;
            m_pendingEnd = end;
            m_pending = true;
            m_changed.notify_all();
        }
        if (duration && *duration < m_wait)
            m_clock->advanceTo(*end);
        else
            m_clock->waitFor(end);
        const std::lock_guard lock(m_mutex);
        m_pending = false;
        return reading(number);
    }
    // Waits until this many reads have started.
    void waitForStarts(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [&] { return m_started >= count; });
    }
    int started()
    {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }
    // When the read under way ends; nullopt when none is under way or it never ends.
    std::optional<ManualClock::time_point> pendingEnd()
    {
        const std::lock_guard lock(m_mutex);
        return m_pending ? m_pendingEnd : std::nullopt;
    }

private:
    const std::shared_ptr<ManualClock> m_clock;
    const Duration m_first;
    const Duration m_later;
    const std::chrono::milliseconds m_wait;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
    bool m_pending = false;
    std::optional<ManualClock::time_point> m_pendingEnd;
};

// What status() shows, as the number of the read whose reading it is, or "-" for undetermined.
std::string shown(const PowerStatus &status)
{
    return status == kUndetermined ? "-" : std::to_string(status.chargePercent.value_or(-1));
}

TEST(PowerReaderThread, ASlowControllerShowsTheLastReadingWhileItIsFreshAndNeverFlickers)
{
    using std::nullopt;
    // Real waits long enough for a busy machine to hand over a read that is quick on the manual clock.
    constexpr std::chrono::milliseconds firstWait = 200ms;
    constexpr std::chrono::milliseconds wait = 100ms;
    // The program's own limit: a reading stands in while it is at most 5 s old.
    constexpr std::chrono::milliseconds fresh = linux_backend::kPowerReadTiming.fresh;
    struct Row {
        const char *name;
        SlowRead::Duration first;       // how long the first read takes; nullopt: it never ends
        SlowRead::Duration later;       // and each later one
        std::vector<std::string> shown; // at the ticks 0 s, 1 s, ... 7 s: the read whose reading shows, "-" none
    };
    const Row rows[] = {
        {"5 ms", 5ms, 5ms, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"300 ms", 300ms, 300ms, {"-", "1", "2", "3", "4", "5", "6", "7"}},
        {"1.2 s", 1200ms, 1200ms, {"-", "-", "1", "1", "2", "2", "3", "3"}},
        {"2.4 s", 2400ms, 2400ms, {"-", "-", "-", "1", "1", "1", "2", "2"}},
        // The driver hangs after a first reading at 5 ms: that reading stands in until it is more than 5 s old.
        {"never after one reading", 5ms, nullopt, {"1", "1", "1", "1", "1", "1", "-", "-"}},
        {"never", nullopt, nullopt, {"-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto clock = std::make_shared<ManualClock>();
        const auto start = std::chrono::steady_clock::time_point{} + 1h;
        clock->advanceTo(start);
        const auto slow = std::make_shared<SlowRead>(clock, row.first, row.later, wait);
        std::vector<std::string> seen;
        {
            PowerReaderThread reader(slow->read(), {firstWait, wait, fresh}, [clock] { return clock->now(); });
            for (int second = 0; second < static_cast<int>(row.shown.size()); ++second) {
                const auto tick = start + std::chrono::seconds(second);
                // A read that ends before the tick ends first, and its reading is taken in.
                for (auto end = slow->pendingEnd(); end && *end <= tick; end = slow->pendingEnd()) {
                    clock->advanceTo(*end);
                    for (int i = 0; i < 1000 && reader.readPending(); ++i)
                        std::this_thread::sleep_for(1ms);
                    ASSERT_FALSE(reader.readPending()) << "a read that ended was not taken in";
                }
                clock->advanceTo(tick);
                const bool starts = !reader.readPending();
                const int startedBefore = slow->started();
                seen.push_back(shown(reader.status()));
                // A read the call started has begun on the clock's tick before the clock moves on.
                if (starts)
                    slow->waitForStarts(startedBefore + 1);
            }
            clock->letGo();
        }
        EXPECT_EQ(seen, row.shown);
    }
}

// Calls that come while reads of varying length finish, with nothing in the read itself to order them (as with the
// real power-supply tree): each call shows the newest finished reading or a newer one, never an older one; under
// ThreadSanitizer this is also where the reader's hand-over would show a race.
TEST(PowerReaderThread, CallsDuringReadsOfVaryingLengthNeverShowAnOlderReading)
{
    auto count = std::make_shared<std::atomic<int>>(0);
    PowerReaderThread reader(
        [count] {
            const int number = count->fetch_add(1) + 1;
            std::this_thread::sleep_for(std::chrono::microseconds(number % 7 * 500));
            return reading(number);
        },
        {1s, 1ms, 10s});
    int newest = 0;
    for (int call = 0; call < 300; ++call) {
        const PowerStatus status = reader.status();
        ASSERT_NE(status, kUndetermined) << "call " << call << ": a fresh reading was there";
        const int number = status.chargePercent.value_or(-1);
        ASSERT_GE(number, newest) << "call " << call << " showed an older reading";
        newest = number;
        if (call % 3 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(call % 5 * 400));
    }
    EXPECT_GT(newest, 10) << "the reads went on";
}

TEST(PowerReaderThread, TheLinuxPlatformReadsItsTreeThisWay)
{
    const auto platform = linux_backend::makeLinuxPlatform(test::powerTree("laptop-discharging-87"));
    const PowerStatus discharging87{PowerSource::Battery, BatteryState::High, 87};
    EXPECT_EQ(platform->powerStatus(), discharging87);
    EXPECT_EQ(platform->powerStatus(), discharging87);
}

} // namespace
