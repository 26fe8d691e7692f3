// Endurance: the main window runs its three timers once a second for weeks. After a simulated day that fills the
// caches, a second day of ticks, with the real Linux backend, a clock that moves on a second a tick and a
// power-supply tree that changes state every few minutes, leaves no file descriptor open and the heap where it was.
// And the windows are closed and opened again, and boxes are opened and answered, many times over: after the first
// rounds the heap stays where it is.
//
// VELMAR_SOAK_TICKS sets the number of ticks (a day by default) and VELMAR_SOAK_REPORT_EVERY prints the figures every
// so many ticks: bench/soak_month.sh runs a month this way.

#include "app/object_names.h"
#include "app/program.h"
#include "app/qt_toolkit.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/text/font_fit.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/frame_line.h"
#include "app/widgets/frame_shape.h"
#include "app/widgets/picture_box.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app/windows/power_panel.h"
#include "app_support.h"
#include "fake_platform.h"
#include "platform/linux/linux_services.h"
#include "power_supply_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELMAR_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMAR_SOAK_UNDER_ASAN 1
#endif
#endif

using namespace velmar;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

constexpr long kDay = 86'400;
constexpr long kHour = 3'600;

#ifdef VELMAR_SOAK_UNDER_ASAN
// The sanitizer's own allocator hides the heap figures and each tick is many times slower: an hour of ticks after an
// hour's warm-up shows a leaked descriptor, and the sanitizer reports leaked memory when the test ends.
constexpr bool kHeapMeasured = false;
constexpr long kDefaultTicks = kHour;
constexpr long kWarmUpTicks = kHour;
#else
constexpr bool kHeapMeasured = true;
constexpr long kDefaultTicks = kDay;
// Painting fills Qt's caches (glyphs at each position the changing texts put them) through most of the first day:
// some 15 KiB here. The handlers and the backend alone leave the heap flat from the first hour on.
constexpr long kWarmUpTicks = kDay;
#endif

// Heap bytes a day may end above where the warm-up left it. After the warm-up the figure wobbles by a few kilobytes
// from day to day as the caches turn over; 32 KiB stays below any leak of one small block (32 bytes or more) a
// minute, which adds up to 45 KiB in a day.
constexpr long kHeapSlackBytes = 32 * 1024;

// The machine's power state, in turn every ten minutes: unplugged, low, critical, plugged in, full.
constexpr long kTicksPerPowerState = 600;
const char *const kPowerStates[] = {"laptop-discharging-87", "low-on-battery", "critical-on-battery", "laptop-charging",
                                    "full-on-mains"};

long fromEnvironment(const char *name, long fallback)
{
    const char *text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (*end == '\0' && value > 0) ? value : fallback;
}

// Open file descriptors of this process, not counting the one that lists them.
long openDescriptors()
{
    DIR *listing = ::opendir("/proc/self/fd");
    if (!listing)
        return -1;
    long count = 0;
    while (const dirent *entry = ::readdir(listing))
        if (entry->d_name[0] != '.')
            ++count;
    ::closedir(listing);
    return count - 1;
}

// Bytes handed out by the allocator and not given back, from the arenas and from mapped blocks alike.
long heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// A power-supply class whose state the test switches: a link to one of the fixture trees, replaced in one rename,
// as the kernel's folder changes under a running program.
class SwitchedPowerTree {
public:
    SwitchedPowerTree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_folder = pattern;
    }
    ~SwitchedPowerTree()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    SwitchedPowerTree(const SwitchedPowerTree &) = delete;
    SwitchedPowerTree &operator=(const SwitchedPowerTree &) = delete;

    bool ok() const { return !m_folder.empty(); }
    std::string root() const { return m_folder + "/power_supply"; }

    void show(const std::string &fixture)
    {
        const std::string next = m_folder + "/next";
        std::error_code ignored;
        std::filesystem::remove(next, ignored);
        std::filesystem::create_symlink(test::powerTree(fixture), next);
        std::filesystem::rename(next, root());
    }

private:
    std::string m_folder;
};

// The real Linux platform with a clock that the test moves on by one second a tick, so the clock line shows new
// text every tick as it does on screen, midnights included.
class SimulatedClock final : public Platform {
public:
    explicit SimulatedClock(std::unique_ptr<Platform> real) : m_real(std::move(real)), m_now(std::time(nullptr)) {}

    void advance() { ++m_now; }

    VolumeInfo systemVolume() override { return m_real->systemVolume(); }
    DiskSpace systemDiskSpace() override { return m_real->systemDiskSpace(); }
    PowerStatus powerStatus() override { return m_real->powerStatus(); }
    bool logOffNamesSession() const override { return m_real->logOffNamesSession(); }
    void startPowerAction(PowerAction, const std::string &) override
    {
        ADD_FAILURE() << "a timer tick started a power action";
    }
    std::vector<CommandFailure> takeCommandFailures() override { return m_real->takeCommandFailures(); }
    std::string loginSessionId() override { return m_real->loginSessionId(); }
    NumberSeparators numberSeparators() override { return m_real->numberSeparators(); }
    std::time_t now() override { return m_now; }
    std::string timeText(std::time_t t) override { return m_real->timeText(t); }
    std::string dateText(std::time_t t) override { return m_real->dateText(t); }

private:
    std::unique_ptr<Platform> m_real;
    std::time_t m_now;
};

// Figures over the last stretch of a run of ticks: the most descriptors open, and the least heap in use, so that a
// cache caught turning over counts for nothing while a leak raises even the lowest figure.
struct Figures {
    long descriptors = -1;
    long heap = std::numeric_limits<long>::max();

    void take()
    {
        descriptors = std::max(descriptors, openDescriptors());
        heap = std::min(heap, kHeapMeasured ? heapInUse() : 0L);
    }
};

// The last ten simulated minutes of a run of ticks are measured, every tick.
constexpr long kMeasuredTicks = 600;

void print(const char *when, long tick, const Figures &f, double seconds)
{
    if (kHeapMeasured)
        std::printf("[soak] %-8s tick %9ld  fds %4ld  heap %10ld B  %8.1f s\n", when, tick, f.descriptors, f.heap,
                    seconds);
    else
        std::printf("[soak] %-8s tick %9ld  fds %4ld  %8.1f s\n", when, tick, f.descriptors, seconds);
    std::fflush(stdout);
}

TEST(Soak, ADayOfTicksLeavesNoDescriptorOrHeapBehind)
{
    const long ticks = fromEnvironment("VELMAR_SOAK_TICKS", kDefaultTicks);
    const long reportEvery = fromEnvironment("VELMAR_SOAK_REPORT_EVERY", ticks);

    SwitchedPowerTree power;
    ASSERT_TRUE(power.ok());
    power.show(kPowerStates[0]);
    SimulatedClock platform(linux_backend::makeLinuxPlatform(power.root()));
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    // The test is the clock: the window's own timers stay still, every tick is driven from here.
    for (QTimer *timer : window.findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        timer->stop();
    window.show();

    long tick = 0;
    std::size_t state = 0;
    const auto runTicks = [&](long count) {
        Figures figures;
        for (long i = 0; i < count; ++i, ++tick) {
            if (tick % kTicksPerPowerState == 0 && tick > 0) {
                state = (state + 1) % std::size(kPowerStates);
                power.show(kPowerStates[state]);
            }
            platform.advance();
            window.refreshDrivePanel();
            window.refreshClock();
            window.refreshPower();
            // What a second of the event loop does between ticks: paint what changed, delete what was let go.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (count - i <= kMeasuredTicks)
                figures.take();
        }
        return figures;
    };

    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    const Figures before = runTicks(kWarmUpTicks);
    print("warm", tick, before, seconds());

    Figures after = before;
    long mostDescriptors = before.descriptors;
    for (long done = 0; done < ticks;) {
        const long step = std::min(reportEvery, ticks - done);
        after = runTicks(step);
        done += step;
        mostDescriptors = std::max(mostDescriptors, after.descriptors);
        print(done < ticks ? "running" : "end", tick, after, seconds());
    }
    if (kHeapMeasured)
        std::printf("[soak] growth over %ld ticks: fds %+ld, heap %+ld B\n", ticks,
                    after.descriptors - before.descriptors, after.heap - before.heap);
    else
        std::printf("[soak] growth over %ld ticks: fds %+ld (heap not measured under the address sanitizer)\n", ticks,
                    after.descriptors - before.descriptors);

    EXPECT_TRUE(toolkit.boxes.empty()) << "no tick may end in an error box";
    ASSERT_GE(before.descriptors, 0) << "/proc/self/fd cannot be listed";
    EXPECT_LE(after.descriptors, before.descriptors) << "descriptors left open over " << ticks << " ticks";
    EXPECT_LE(mostDescriptors, before.descriptors) << "descriptors piled up on the way";
    if (kHeapMeasured) {
        EXPECT_LE(after.heap - before.heap, kHeapSlackBytes) << "heap grew over " << ticks << " ticks";
    }
}

// Answers the next box that opens: clicks its button of the given role (No for a question, OK for a report).
void answerNextBox(QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, [button] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (QAbstractButton *pressed = box->button(button))
                pressed->click();
        }
    });
}

#ifdef VELMAR_SOAK_UNDER_ASAN
constexpr long kWindowRounds = 40;
constexpr long kWindowWarmUpRounds = 10;
#else
constexpr long kWindowRounds = 300;
// The first rounds fill the toolkit's caches of fonts and glyphs (some 70 KiB); the heap is level after them.
constexpr long kWindowWarmUpRounds = 300;
#endif
// Heap bytes the measured rounds may end above the warm-up: less than the 100 bytes a round a leak of the smallest
// pieces would add, and far less than a window's pictures (some 25 KiB a round when each window decoded its own, or
// each window's controls left their drawings in the toolkit's pixmap cache).
constexpr long kWindowHeapSlackBytes = 24 * 1024;

TEST(SharedPictures, AWindowOpenedAgainShowsThePicturesAndIconOfTheFirst)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    // What a window shows, by the identity of each picture: equal keys are one picture in memory.
    const auto keys = [](QWidget &window, std::initializer_list<const char *> pictures) {
        std::vector<qint64> found{window.windowIcon().cacheKey()};
        for (const char *name : pictures) {
            const QPixmap &picture = control<PictureBox>(window, name)->scaled();
            EXPECT_FALSE(picture.isNull()) << name;
            found.push_back(picture.cacheKey());
        }
        return found;
    };
    std::vector<qint64> firstMain;
    std::vector<qint64> firstAbout;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto main = keys(program.mainWindow(), {names::kBackgroundPicture, names::kPercentPicture});
        const auto about = keys(program.aboutWindow(), {names::kAboutPicture});
        if (round == 0) {
            firstMain = main;
            firstAbout = about;
        }
        EXPECT_EQ(main, firstMain);
        EXPECT_EQ(about, firstAbout);
        EXPECT_EQ(main.front(), about.front()) << "one icon for both windows";
        program.aboutWindow().close();
        program.mainWindow().close();
        QTest::qWait(0); // a second of the event loop: paint what changed, delete what was let go
        ASSERT_FALSE(program.mainWindowLoaded());
        ASSERT_FALSE(program.aboutWindowLoaded());
    }
}

TEST(Soak, WindowsClosedAndOpenedAgainAndBoxesAnsweredLeaveTheHeapLevel)
{
    FakePlatform platform;
    QtToolkit toolkit;
    Program program(platform, toolkit);
    const CommandFailure refused{PowerAction::Shutdown, "systemctl poweroff -i --no-ask-password",
                                 CommandFailure::Ending::ExitStatus, 1, "Access denied"};

    // One round: the main window loaded and shown, ABOUT, the About window closed (and so unloaded), Shutdown asked
    // and answered No, a refused command reported and acknowledged, the main window closed (and so unloaded).
    const auto round = [&] {
        MainWindow &main = program.mainWindow();
        main.show();
        control<QPushButton>(main, names::kAboutButton)->click();
        QTest::qWait(0); // a second of the event loop: paint what changed, delete what was let go
        program.aboutWindow().close();
        QTest::qWait(0); // a second of the event loop: paint what changed, delete what was let go
        answerNextBox(QMessageBox::No);
        control<QPushButton>(main, names::kShutdownButton)->click();
        platform.failures = {refused};
        answerNextBox(QMessageBox::Ok);
        main.reportCommandFailures();
        main.close();
        QTest::qWait(0);        // a second of the event loop: paint what changed, delete what was let go
        platform.calls.clear(); // the fake's own record of calls is no memory of the program's
    };
    const auto rounds = [&](long count) {
        Figures figures;
        for (long i = 0; i < count; ++i) {
            round();
            if (count - i <= 10)
                figures.take();
        }
        return figures;
    };

    const Figures before = rounds(kWindowWarmUpRounds);
    const Figures after = rounds(kWindowRounds);
    std::printf("[soak] windows: %ld rounds after %ld: fds %ld -> %ld, heap %+ld B\n", kWindowRounds,
                kWindowWarmUpRounds, before.descriptors, after.descriptors, after.heap - before.heap);
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_FALSE(program.aboutWindowLoaded());
    EXPECT_TRUE(platform.started.empty()) << "every question was answered No";
    EXPECT_LE(after.descriptors, before.descriptors);
    if (kHeapMeasured) {
        EXPECT_LE(after.heap - before.heap, kWindowHeapSlackBytes) << "heap grew over " << kWindowRounds << " rounds";
    }
}

} // namespace
