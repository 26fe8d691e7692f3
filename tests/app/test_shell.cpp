// The application shell: the splash hand-over, the main window's controls and load sequence, error handling.

#include "app/object_names.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/text/font_fit.h"
#include "app/widgets/clock_label.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/frame_line.h"
#include "app/widgets/frame_shape.h"
#include "app/widgets/picture_box.h"
#include "app/windows/main_window.h"
#include "app/windows/power_panel.h"
#include "app/windows/splash_window.h"
#include "app_support.h"
#include "fake_platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace velmar;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// Deletes what was closed with delete-on-close.
void flushDeletes()
{
    // Delete-on-close deletes through a posted DeferredDelete event; sending those events now
    // makes the deletion happen before the test checks the program, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widget class each control row expects; isKind turns each value into a qobject_cast.
enum class Kind { Button, Slider, Gauge, Line, Label, Clock, Picture, Shape };

// One designed control, looked up by its object name; a null text skips the text check for labels.
struct ControlRow {
    const char *name;
    Kind kind;
    QRect pixels;     // left, top, width, height; for auto-size labels only the corner counts
    const char *text; // design-time text (buttons and labels)
    // Compared with isVisibleTo(window), so a hidden parent panel also makes a control not
    // visible.
    bool visible;
    // When true, only the top-left corner is compared, since such a label sizes itself to its
    // text.
    bool autoSize;
};

// The main window's controls, front to back, in the window's pixels.
const ControlRow kControls[] = {
    {names::kRestartButton, Kind::Button, {40, 584, 185, 41}, "Restart", true, false},
    {names::kLogOffButton, Kind::Button, {40, 520, 185, 41}, "Log off", true, false},
    {names::kShutdownButton, Kind::Button, {40, 456, 185, 41}, "Shutdown", true, false},
    {names::kAboutButton, Kind::Button, {0, 680, 265, 41}, "ABOUT", true, false},
    {names::kExitButton, Kind::Button, {0, 728, 265, 33}, "Exit", true, false},
    {names::kOpacitySlider, Kind::Slider, {0, 168, 265, 41}, "", true, false},
    {names::kBatteryGauge, Kind::Gauge, {64, 648, 145, 33}, "", true, false},
    {names::kActionsFrameTopLeft, Kind::Line, {32, 440, 9, 1}, "", true, false},
    {names::kActionsFrameTopRight, Kind::Line, {216, 440, 17, 1}, "", true, false},
    {names::kActionsFrameBottomRight, Kind::Line, {168, 640, 65, 1}, "", true, false},
    {names::kActionsFrameBottomLeft, Kind::Line, {32, 640, 57, 1}, "", true, false},
    {names::kActionsWarningBottom, Kind::Label, {96, 632, 89, 17}, "WARNING!", true, false},
    {names::kActionsWarningTop, Kind::Label, {144, 432, 73, 17}, "WARNING!", true, false},
    {names::kActionsCaption, Kind::Label, {48, 432, 89, 17}, "Computer actions", true, false},
    {names::kActionsFrameRight, Kind::Line, {232, 440, 1, 201}, "", true, false},
    {names::kActionsFrameLeft, Kind::Line, {32, 440, 1, 201}, "", true, false},
    {names::kOpacityCaption, Kind::Label, {8, 152, 257, 17}, "How transparent do you want this program?", true, false},
    {names::kPercentLabel, Kind::Label, {96, 336, 81, 41}, "", true, false},
    {names::kPercentPicture, Kind::Picture, {56, 312, 161, 81}, "", true, false},
    {names::kPowerStatusLabel, Kind::Label, {32, 408, 201, 17}, "", true, false},
    {names::kClockLabel, Kind::Clock, {64, 216, 153, 73}, "", true, false},
    {names::kDrivePanelFrame, Kind::Shape, {-8, 32, 281, 113}, "", true, false},
    {names::kDrivePanelHeading, Kind::Label, {8, 16, 137, 25}, "Hard drive info:", true, false},
    {names::kDiskSizeCaption, Kind::Label, {8, 72, 66, 16}, "Disk Size", true, true},
    {names::kDiskSizeLabel, Kind::Label, {96, 72, 42, 16}, "32 GB", true, true},
    {names::kFileSystemCaption, Kind::Label, {144, 32, 110, 24}, "File System", false, true},
    {names::kFileSystemLabel, Kind::Label, {144, 64, 60, 24}, "Fat 32", false, true},
    {names::kVolumeLabelCaption, Kind::Label, {8, 48, 75, 16}, "Disk Label", true, true},
    {names::kVolumeLabelLabel, Kind::Label, {96, 48, 37, 16}, nullptr, true, true},
    {names::kFreeSpaceCaption, Kind::Label, {8, 120, 82, 16}, "Free Space", true, true},
    {names::kUsedSpaceCaption, Kind::Label, {8, 96, 87, 16}, "Used Space", true, true},
    {names::kFreeSpaceLabel, Kind::Label, {96, 120, 51, 16}, "345 MB", true, true},
    {names::kUsedSpaceLabel, Kind::Label, {96, 96, 51, 16}, "545 MB", true, true},
    {names::kBackgroundPicture, Kind::Picture, {0, -8, 265, 801}, "", true, false},
};

// Each listed Kind returns from its own case; the final false is reached only by a value outside
// the enum's list.
bool isKind(QObject *object, Kind kind)
{
    switch (kind) {
    case Kind::Button:
        return qobject_cast<QPushButton *>(object) != nullptr;
    case Kind::Slider:
        return qobject_cast<QSlider *>(object) != nullptr;
    case Kind::Gauge:
        return qobject_cast<QProgressBar *>(object) != nullptr;
    case Kind::Line:
        return qobject_cast<FrameLine *>(object) != nullptr;
    case Kind::Label:
        return qobject_cast<QLabel *>(object) != nullptr;
    case Kind::Clock:
        return qobject_cast<ClockLabel *>(object) != nullptr;
    case Kind::Picture:
        return qobject_cast<PictureBox *>(object) != nullptr;
    case Kind::Shape:
        return qobject_cast<FrameShape *>(object) != nullptr;
    }
    return false;
}

// A control's place in the window's pixels, whether it stands in the window or in one of its panels.
QRect inWindow(const QWidget *widget, const QWidget &window)
{
    // mapTo adds up the offsets of every parent between the widget and the window, so a control
    // inside a panel is compared in window pixels.
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// The window's widgets in the order they are painted, back to front: each parent before its children, the children
// in the order they were made.
void collectPaintOrder(QWidget *parent, std::vector<QWidget *> &order)
{
    // Depth-first, with each widget pushed before its own children, so a parent always ranks below
    // everything it contains.
    for (QObject *child : parent->children()) {
        // Top-level widgets parented here are separate windows that do not paint inside this one,
        // so they and their children are left out.
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow()) {
            order.push_back(widget);
            collectPaintOrder(widget, order);
        }
    }
}

std::vector<QWidget *> paintOrder(QWidget &window)
{
    std::vector<QWidget *> order;
    collectPaintOrder(&window, order);
    return order;
}

// Each test gets a fresh platform, toolkit and program. The program is declared after the two it
// is built from, so they exist when it is constructed and are destroyed after it.
class Shell : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};
};

} // namespace

TEST_F(Shell, MainWindowHasEveryControlAtItsPlace)
{
    MainWindow window(program); // as designed: not loaded, nothing shown yet
    EXPECT_EQ(window.windowTitle(), "Velmar Orbisk");
    EXPECT_EQ(window.size(), QSize(265, 800));
    // The same corner the placement table gives for a 1280x800 screen.
    EXPECT_EQ(window.pos(), QPoint(1012, 0));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);

    std::vector<QWidget *> frontToBack;
    for (const ControlRow &row : kControls) {
        SCOPED_TRACE(row.name);
        // findChild searches all descendants, so controls inside panels are found by their object
        // name alone.
        QObject *object = window.findChild<QObject *>(QString::fromLatin1(row.name));
        // A failed ASSERT ends the whole test, not just this row, so the stacking check below
        // never runs with a missing control.
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(isKind(object, row.kind));
        auto *widget = qobject_cast<QWidget *>(object);
        ASSERT_NE(widget, nullptr);
        // Kept in table order, front to back, for the stacking check below.
        frontToBack.push_back(widget);
        EXPECT_EQ(widget->isVisibleTo(&window), row.visible);
        if (row.autoSize) {
            EXPECT_EQ(inWindow(widget, window).topLeft(), row.pixels.topLeft());
        } else {
            EXPECT_EQ(inWindow(widget, window), row.pixels);
        }
        // A label's design-time text is checked only when the row gives one.
        if (auto *label = qobject_cast<QLabel *>(widget); label && row.text) {
            EXPECT_EQ(label->text().toStdString(), row.text);
        }
        // No button is the window's default, so Enter reaches only a focused button (see
        // EnterPressesTheFocusedButtonOnly).
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            EXPECT_EQ(button->text().toStdString(), row.text);
            EXPECT_FALSE(button->isDefault());
        }
    }

    // Stacking: where two controls overlap, the one listed first paints over the other.
    const std::vector<QWidget *> order = paintOrder(window);
    // Position in paint order: a higher rank is painted later, on top.
    const auto rank = [&order](QWidget *widget) {
        return std::find(order.begin(), order.end(), widget) - order.begin();
    };
    int overlaps = 0;
    // Each pair is visited once, with the control listed earlier as the front one.
    for (std::size_t front = 0; front < frontToBack.size(); ++front) {
        for (std::size_t back = front + 1; back < frontToBack.size(); ++back) {
            // Only pairs whose window rectangles intersect have a stacking order that shows.
            if (!inWindow(frontToBack[front], window).intersects(inWindow(frontToBack[back], window)))
                continue;
            ++overlaps;
            // The front control must be painted after the back one.
            EXPECT_GT(rank(frontToBack[front]), rank(frontToBack[back]))
                << frontToBack[back]->objectName().toStdString() << " should lie behind "
                << frontToBack[front]->objectName().toStdString();
        }
    }
    // The background picture is listed last and covers the window, so each of the other controls
    // overlaps at least it. With 34 rows that makes at least 33 overlaps.
    EXPECT_GE(overlaps, static_cast<int>(frontToBack.size()) - 1) << "every control stands on the background picture";
}

TEST_F(Shell, MainWindowDesignTimeSettings)
{
    MainWindow window(program);
    // Range 70 to 255, starting at 200; the load step passes the same 200 to setWindowOpacity.
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->minimum(), 70);
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->maximum(), 255);
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->value(), 200);
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->tickInterval(), 15);
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->pageStep(), 5);
    EXPECT_EQ(control<QSlider>(window, names::kOpacitySlider)->singleStep(), 1);
    EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->minimum(), 0);
    EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->maximum(), 100);
    EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->value(), 0);

    // Keyboard order: the slider, then Exit, ABOUT, Shutdown, Log off, Restart.
    const std::vector<QWidget *> order{
        control<QSlider>(window, names::kOpacitySlider),    control<QPushButton>(window, names::kExitButton),
        control<QPushButton>(window, names::kAboutButton),  control<QPushButton>(window, names::kShutdownButton),
        control<QPushButton>(window, names::kLogOffButton), control<QPushButton>(window, names::kRestartButton)};
    // Each control's next focus must be the one after it in the list; the last one's successor is
    // not checked.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << order[i]->objectName().toStdString();
    // The slider, first in the chain, holds the focus before anything is shown.
    EXPECT_EQ(window.focusWidget(), control<QSlider>(window, names::kOpacitySlider));
}

TEST_F(Shell, FormLoadRunsItsStepsInOrderBeforeTheFirstDisplay)
{
    std::vector<std::string> journal;
    // Platform and toolkit append to one shared journal, so the order of steps across both is
    // recorded.
    platform.journal = &journal;
    toolkit.journal = &journal;

    // Asking the program for the main window runs its load; the steps must already be journalled
    // while the window is still hidden.
    MainWindow &window = program.mainWindow();
    EXPECT_FALSE(window.isVisible());
    // The window's id as the platform's WindowHandle, the number the opacity step writes into its
    // journal entry.
    const std::string handle = std::to_string(static_cast<WindowHandle>(window.winId()));
    const std::vector<std::string> expected{
        "setWindowOpacity " + handle + " 200",
        "systemVolume",
        "systemDiskSpace",
        "numberSeparators",
    };
    EXPECT_EQ(journal, expected);
    // One precise timer of a second drives the refreshes from now on.
    int running = 0;
    // Direct children only, so timers belonging to child widgets are not counted.
    for (const QTimer *timer : window.findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive()) {
            ++running;
            EXPECT_EQ(timer->interval(), 1000);
            EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        }
    }
    EXPECT_EQ(running, 1);
}

TEST_F(Shell, OneTickRunsTheDriveTheClockAndThePowerRefreshesInThatOrder)
{
    MainWindow &window = program.mainWindow();
    // The load's calls are cleared, so only this tick's calls remain.
    platform.calls.clear();
    window.tick();
    // Then it asks for the started commands that failed, to report them.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"systemVolume", "systemDiskSpace", "numberSeparators", "now",
                                                        "timeText", "dateText", "powerStatus", "takeCommandFailures"}));
    // The tick is aimed just after the wall clock's second: the next one comes within a second, none later.
    for (const QTimer *timer : window.findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive()) {
            // The next tick must fall due within a second of now.
            EXPECT_LE(timer->remainingTime(), 1000);
        }
    }
}

TEST_F(Shell, TheLongestClockLinesFitTheirBoxInTheDesignedFont)
{
    // The time on the first line, the date on the second, whatever the regional format.
    MainWindow window(program);
    ClockLabel *clock = control<ClockLabel>(window, names::kClockLabel);
    // The font as designed, kept before any text is set, to compare with the font the label fits.
    const QFont designed = clock->font();
    struct Row {
        const char *time;
        const char *date;
    };
    // A 12-hour time with AM or PM, a 24-hour time, and a year-first date, to cover regional
    // formats.
    for (const Row &row :
         {Row{"01:53:28 PM", "12/12/2026"}, Row{"23:59:59", "31.12.2026"}, Row{"11:07:09 AM", "2026/12/31"}}) {
        SCOPED_TRACE(row.time);
        clock->setLine(clockLine(row.time, row.date));
        // clockLine puts two spaces before the time and two between time and date, e.g. "
        // 23:59:59  31.12.2026". The text holds no newline; the two lines come from the label's
        // layout.
        EXPECT_EQ(clock->text(), QStringLiteral("  ") + row.time + "  " + row.date);
        // The fitted font keeps the designed pixel size for every one of these lines.
        EXPECT_EQ(clock->fittedFont().pixelSize(), designed.pixelSize()) << "no need to shrink";
        const QVector<QRectF> lines = clock->lineRects();
        ASSERT_EQ(lines.size(), 2);
        // Each laid-out line must lie wholly inside the label's rectangle.
        for (const QRectF &line : lines)
            EXPECT_TRUE(QRectF(clock->rect()).contains(line)) << line.width() << "x" << line.height();
    }
}

TEST_F(Shell, EnterPressesTheFocusedButtonOnly)
{
    MainWindow window(program);
    // The key event goes straight to the target rather than through focus, so each press reaches
    // the named widget.
    const auto pressEnter = [](QWidget *target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    pressEnter(control<QPushButton>(window, names::kShutdownButton)); // Shutdown asks first; the fake answers No
    // The fake toolkit records every box it shows; the Shutdown question is the only one so far.
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].title, "Shutdown warning! - Velmar");
    // The fake's No answer means nothing is ended.
    EXPECT_TRUE(toolkit.ended.empty());

    pressEnter(control<QSlider>(window, names::kOpacitySlider)); // no button is the window's default
    EXPECT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_TRUE(toolkit.ended.empty());

    pressEnter(control<QPushButton>(window, names::kExitButton));
    // Exit ends the program with code 0.
    EXPECT_EQ(toolkit.ended, std::vector<int>{0});
}

TEST_F(Shell, SplashIsCentredWithTheTitleOnly)
{
    SplashWindow &splash = program.splashWindow();
    EXPECT_EQ(splash.windowTitle(), "Loading...");
    EXPECT_EQ(splash.size(), QSize(520, 323));
    // Centred on the primary screen's full geometry, not its work area.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.geometry().center(), screen.center());
    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // A four-second timer, already running right after creation.
    EXPECT_EQ(control<QTimer>(splash, names::kSplashTimer)->interval(), 4000);
    EXPECT_TRUE(control<QTimer>(splash, names::kSplashTimer)->isActive());
    auto *label = splash.findChild<QLabel *>(names::kSplashCaption);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Loading...");
    EXPECT_EQ(label->geometry(), QRect(400, 288, 97, 33));
    auto *picture = splash.findChild<PictureBox *>(names::kSplashPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(32, 0, 453, 309));
    // The picture is scaled for the box as soon as the splash is made.
    EXPECT_FALSE(picture->scaled().isNull());
}

TEST_F(Shell, SplashTicksLoadTheMainWindowOnceAndAgainAfterItWasClosed)
{
    SplashWindow &splash = program.splashWindow();
    splash.show();

    // The cache key of the picture shown, to tell a fresh decode apart later.
    const qint64 shown = splash.findChild<PictureBox *>(names::kSplashPicture)->scaled().cacheKey();
    // Called directly, as the splash timer would call it.
    splash.handOver();
    EXPECT_FALSE(splash.isVisible());
    ASSERT_TRUE(program.mainWindowLoaded());
    EXPECT_TRUE(program.mainWindow().isVisible());
    // Each load of the main window reads the system volume once, so this count counts loads.
    EXPECT_EQ(platform.count("systemVolume"), 1u);
    // Hidden for good: its picture is let go by the window and by the shared pictures (asked for again, it is decoded
    // anew), and so is its window on the screen with its backing store.
    EXPECT_TRUE(splash.findChild<PictureBox *>(names::kSplashPicture)->scaled().isNull());
    // Asked for at the splash picture box's size; a different cache key means the old picture was
    // not kept.
    EXPECT_NE(sharedPicture(QStringLiteral(":/resources/splash.png"), QSize(453, 309)).cacheKey(), shown);
    // No window handle left: the native window has been destroyed.
    EXPECT_EQ(splash.windowHandle(), nullptr);

    splash.handOver(); // the timer keeps running: a second tick loads nothing new
    EXPECT_EQ(platform.count("systemVolume"), 1u);

    program.mainWindow().close(); // e.g. by the window manager
    // The main window deletes itself when closed, and the program then reports it as not loaded.
    flushDeletes();
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_TRUE(toolkit.ended.empty()) << "closing the main window does not end the program";

    // A tick after the close loads a new main window, so the volume has now been read twice.
    splash.handOver();
    ASSERT_TRUE(program.mainWindowLoaded());
    EXPECT_TRUE(program.mainWindow().isVisible());
    EXPECT_EQ(platform.count("systemVolume"), 2u);
    EXPECT_TRUE(toolkit.ended.empty());
}

// Closing the splash before its timer ever fires ends the program with code 0, and no main window
// is loaded.
TEST_F(Shell, ClosingTheSplashBeforeItsFirstTickEndsTheProgram)
{
    program.splashWindow().show();
    program.splashWindow().close();
    flushDeletes();
    EXPECT_EQ(toolkit.ended, std::vector<int>{0});
    EXPECT_FALSE(program.mainWindowLoaded());
}

TEST_F(Shell, AnErrorEscapingAHandlerIsShownAndEndsTheProgram)
{
    MainWindow &window = program.mainWindow();
    // Throws on any call whose name begins with "systemVolume"; rfind with position 0 is a prefix
    // test.
    platform.onCall = [](const std::string &call) {
        if (call.rfind("systemVolume", 0) == 0)
            throw Error(static_cast<ErrorNumber>(71), "Disk not ready");
    };
    test::tick(window); // its first step, the drive refresh, fails

    ASSERT_EQ(toolkit.boxes.size(), 1u);
    // The box shows the error number, then a blank line, then the error's text.
    EXPECT_EQ(toolkit.boxes[0].text, "Run-time error '71':\n\nDisk not ready");
    EXPECT_EQ(toolkit.boxes[0].title, "Velmar Orbisk");
    EXPECT_FALSE(toolkit.boxes[0].question) << "an error box with OK";
    // An escaping error ends the program with code 1, not 0.
    EXPECT_EQ(toolkit.ended, std::vector<int>{1});
    // The one call comes from the load; the failing tick stopped at the volume and never reached
    // the disk space.
    EXPECT_EQ(platform.count("systemDiskSpace"), 1u) << "the failing tick stops at the failing step";

    // While the program ends, later ticks neither run nor report again.
    test::tick(window);
    EXPECT_EQ(toolkit.boxes.size(), 1u);
    // Two calls: one from the load, one from the failing tick. The later tick made none.
    EXPECT_EQ(platform.count("systemVolume"), 2u);
}

// An Error keeps its own number and text; std::bad_alloc becomes 7; any other standard exception
// becomes 51 and carries its what() text.
TEST(ErrorReport, NumbersAndTexts)
{
    EXPECT_EQ(describeError(Error(ErrorNumber::FileNotFound, "File not found: x")).number, 53);
    EXPECT_EQ(describeError(Error(ErrorNumber::FileNotFound, "File not found: x")).text, "File not found: x");
    EXPECT_EQ(describeError(std::bad_alloc()).number, 7);
    EXPECT_EQ(describeError(std::runtime_error("boom")).number, 51);
    EXPECT_EQ(describeError(std::runtime_error("boom")).text, "boom");
}
