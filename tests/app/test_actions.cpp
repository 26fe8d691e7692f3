// The main window's actions: the power buttons, Exit, the opacity slider and the clock line.

#include "actions/power_actions.h"
#include "app/object_names.h"
#include "app/program.h"
#include "app/qt_toolkit.h"
#include "app/widgets/clock_label.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app_support.h"
#include "fake_platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <sstream>

using namespace velmar;
using velmar::test::FakePlatform;
using Started = velmar::test::FakePlatform::StartedAction;
using velmar::test::control;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// Each test gets its own fake platform and fake UI services, with Program built over them in
// declaration order; window() hands out the program's main window.
class Actions : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};

    MainWindow &window() { return program.mainWindow(); }

    // findChild gives nullptr for a missing name, which the power test turns into an assertion
    // failure before the pointer is used.
    QPushButton *button(const char *name) { return window().findChild<QPushButton *>(QString::fromLatin1(name)); }

    // The alphas the toolkit was given, in order.
    std::vector<int> opacities() const
    {
        // Each matching call reads as the name, the window handle and the alpha; only the alpha is
        // kept, in call order.
        std::vector<int> alphas;
        for (const std::string &call : toolkit.calls) {
            if (call.rfind("setWindowOpacity ", 0) == 0) {
                std::istringstream words(call);
                std::string name, handle;
                // Stays -1 if the third word does not parse, so a malformed call shows up in the
                // list instead of being skipped.
                int alpha = -1;
                words >> name >> handle >> alpha;
                alphas.push_back(alpha);
            }
        }
        return alphas;
    }
};

// The centre of the slider's thumb, where a press takes hold of it.
QPoint thumbCentre(QSlider *slider)
{
    // The style places the handle only from an option filled as the slider itself would fill it; a
    // press at the centre of that rectangle lands on the thumb, not the groove.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    // The state is marked horizontal whatever the orientation, and the tests move the mouse along
    // x, so the opacity slider is taken to be horizontal.
    option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

struct PowerRow {
    const char *button;
    const char *caption;
    const char *title;
    const char *message;
    // The start each button should lead to, compared with what the fake platform records.
    PowerAction action;
};

const PowerRow kPowerRows[] = {
    {names::kShutdownButton, "Shutdown", "Shutdown warning! - Velmar",
     "Are you sure you want to Shutdown your computer?", PowerAction::Shutdown},
    {names::kLogOffButton, "Log off", "Log off warning! - Velmar", "Are you sure you want to Log off your computer?",
     PowerAction::LogOff},
    {names::kRestartButton, "Restart", "Restart warning! - Velmar", "Are you sure you want to restart your computer?",
     PowerAction::Restart},
};

} // namespace

TEST_F(Actions, PowerButtonsAskThenStartTheirCommandOnYesOnly)
{
    for (const PowerRow &row : kPowerRows) {
        SCOPED_TRACE(row.button);
        QPushButton *pressed = button(row.button);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->text().toStdString(), row.caption);

        // Where the system names the session Log off ends, and where it ends its own.
        for (const bool namesSessions : {true, false}) {
            platform.namesSessions = namesSessions;
            toolkit.boxes.clear();
            // Boxes and starts are cleared on each pass, so the indexes 0 and 1 below refer to
            // this pass's two presses.
            platform.started.clear();

            // The fake answers confirmation boxes from this list; false stands for No.
            toolkit.answers = {false};
            pressed->click();
            ASSERT_EQ(toolkit.boxes.size(), 1u);
            EXPECT_EQ(toolkit.boxes[0].title, row.title);
            EXPECT_EQ(toolkit.boxes[0].text, row.message);
            EXPECT_TRUE(toolkit.boxes[0].question);
            EXPECT_TRUE(platform.started.empty()) << "No starts nothing";

            toolkit.answers = {true};
            pressed->click();
            ASSERT_EQ(toolkit.boxes.size(), 2u) << "Yes asks nothing further";
            EXPECT_EQ(toolkit.boxes[1].title, row.title);
            // Only Log off, and only where the system names sessions, is expected with the
            // argument "7"; every other start carries an empty string.
            const bool named = namesSessions && row.action == PowerAction::LogOff;
            EXPECT_EQ(platform.started, (std::vector<Started>{{row.action, named ? "7" : ""}}));
        }
    }
    EXPECT_TRUE(toolkit.ended.empty()) << "the program runs on until the system ends it";
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(Actions, CommandThatCannotStartIsReportedAndEndsTheProgram)
{
    // With a start failure, the Yes answer leads to a second box, an error box whose text is the
    // fixed header followed by the failure text, and the program ends with code 1.
    platform.startFailure = "File not found: systemctl";
    toolkit.answers = {true};
    button(names::kRestartButton)->click();
    ASSERT_EQ(toolkit.boxes.size(), 2u);
    EXPECT_EQ(toolkit.boxes[1].text, "Run-time error '53':\n\nFile not found: systemctl");
    EXPECT_FALSE(toolkit.boxes[1].question) << "an error box with OK";
    EXPECT_EQ(toolkit.ended, std::vector<int>{1});
}

TEST_F(Actions, LogOffWithoutALoginSessionSaysSoAndTheProgramGoesOn)
{
    // An empty session makes Log off show kNoLoginSessionText as its only box, in place of the
    // question.
    platform.session = "";
    toolkit.answers = {true};
    button(names::kLogOffButton)->click();
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].title, "Log off warning! - Velmar");
    EXPECT_EQ(toolkit.boxes[0].text, kNoLoginSessionText);
    EXPECT_FALSE(toolkit.boxes[0].question) << "nothing is asked that could not be done";
    EXPECT_TRUE(platform.started.empty());
    EXPECT_TRUE(toolkit.ended.empty()) << "no run-time error: the program goes on";
    EXPECT_TRUE(program.mainWindowLoaded());
}

TEST_F(Actions, ACommandThatFailedIsShownAtTheNextTickAndTheProgramGoesOn)
{
    toolkit.answers = {true};
    button(names::kShutdownButton)->click();
    // The failure is set only after the start, so it is the tick that picks it up and adds the
    // second box.
    platform.failures = {{PowerAction::Shutdown, "systemctl poweroff -i --no-ask-password",
                          CommandFailure::Ending::ExitStatus, 1,
                          "Failed to power off system via logind: Access denied"}};
    window().tick();
    ASSERT_EQ(toolkit.boxes.size(), 2u);
    EXPECT_EQ(toolkit.boxes[1].title, "Shutdown warning! - Velmar");
    // With an exit-status ending, the box shows the command line, a blank line, "Exit status: 1"
    // and then the failure's message.
    EXPECT_EQ(toolkit.boxes[1].text, "The command did not succeed:\nsystemctl poweroff -i --no-ask-password\n\n"
                                     "Exit status: 1\nFailed to power off system via logind: Access denied");
    EXPECT_FALSE(toolkit.boxes[1].question);
    // A second tick, with the fake's failure list left as it was, adds no box.
    window().tick();
    EXPECT_EQ(toolkit.boxes.size(), 2u) << "shown once";
    // A later tick, run by the window's timer, reports a failure that comes later.
    platform.failures = {
        {PowerAction::Shutdown, "systemctl poweroff -i --no-ask-password", CommandFailure::Ending::Signal, 15, ""}};
    test::tick(window());
    ASSERT_EQ(toolkit.boxes.size(), 3u);
    EXPECT_EQ(toolkit.boxes[2].text,
              "The command did not succeed:\nsystemctl poweroff -i --no-ask-password\n\nEnded by signal 15");
    EXPECT_TRUE(toolkit.ended.empty());
    EXPECT_TRUE(program.mainWindowLoaded());
}

TEST_F(Actions, WhileABoxIsOpenTheOtherPowerButtonsOpenNone)
{
    // whileOpen runs while the fake's box is open, so the other three presses happen with the
    // Shutdown question pending; a count that stays at 1 shows they open nothing.
    toolkit.whileOpen = [&](const FakeUiServices::Box &) {
        // As an accessibility tool's Press reaches a button past the box's modality.
        button(names::kRestartButton)->click();
        button(names::kLogOffButton)->click();
        button(names::kShutdownButton)->click();
    };
    toolkit.answers = {false};
    button(names::kShutdownButton)->click();
    EXPECT_EQ(toolkit.boxes.size(), 1u);
    // With the callback cleared and the first box answered, a press opens a box again.
    toolkit.whileOpen = nullptr;
    toolkit.answers = {false};
    button(names::kRestartButton)->click();
    EXPECT_EQ(toolkit.boxes.size(), 2u) << "once the box is closed, the buttons work again";
}

// The same rule with the real toolkit: the question is a modal QMessageBox, and the click below
// does not return until that box is answered.
TEST(QtToolkitActions, APressOnAnotherPowerButtonDuringTheQuestionOpensNoSecondBox)
{
    FakePlatform platform;
    QtToolkit toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    const auto openBoxes = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                boxes.append(box);
        return boxes;
    };
    QString firstTitle;
    int secondBoxes = 0;
    // A zero-delay timer fires inside the question box's event loop, once the box is open and is
    // the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        firstTitle = box->windowTitle();
        // Should a second box open, it is counted and closed, so that the test ends either way.
        QTimer::singleShot(50, [&, box] {
            for (QMessageBox *other : openBoxes()) {
                if (other != box) {
                    ++secondBoxes;
                    other->button(QMessageBox::No)->click();
                }
            }
        });
        control<QPushButton>(window, names::kRestartButton)->click();
        // The box pointer is captured by value because this lambda runs after the enclosing one
        // has returned.
        QTimer::singleShot(100, [box] { box->button(QMessageBox::No)->click(); });
    });
    control<QPushButton>(window, names::kShutdownButton)->click();
    EXPECT_EQ(firstTitle, "Shutdown warning! - Velmar");
    EXPECT_EQ(secondBoxes, 0);
    EXPECT_TRUE(platform.started.empty());
}

TEST(ActionsExit, AsksNothingAndEndsTheProgramWhateverTheAboutWindowDoes)
{
    // Exit is pressed with the About window never created, created and shown, or created and
    // hidden by Close.
    for (const char *about : {"never-opened", "shown", "hidden"}) {
        SCOPED_TRACE(about);
        FakePlatform platform;
        FakeUiServices toolkit;
        Program program(platform, toolkit);
        MainWindow &main = program.mainWindow();
        if (std::string(about) != "never-opened")
            control<QPushButton>(main, names::kAboutButton)->click();
        if (std::string(about) == "hidden")
            control<QPushButton>(program.aboutWindow(), names::kAboutCloseButton)->click();
        // Taken after any About steps, so only what Exit does is measured.
        const std::size_t callsBefore = platform.calls.size();

        control<QPushButton>(main, names::kExitButton)->click();
        // Exit ends with code 0, unlike the 1 recorded when a command cannot start.
        EXPECT_EQ(toolkit.ended, std::vector<int>{0});
        EXPECT_TRUE(toolkit.boxes.empty());
        EXPECT_EQ(platform.calls.size(), callsBefore) << "nothing is started or read";
    }
}

TEST_F(Actions, WindowIsAtOpacity200AfterLoadWithTheSliderThere)
{
    // Asking for the window is enough: after it the toolkit has had exactly one opacity call, with
    // 200, and the slider shows the same value.
    window();
    EXPECT_EQ(opacities(), std::vector<int>{200});
    EXPECT_EQ(control<QSlider>(window(), names::kOpacitySlider)->value(), 200);
}

TEST_F(Actions, SliderClickAppliesItsPositionEvenAtItsEnds)
{
    QSlider *slider = control<QSlider>(window(), names::kOpacitySlider);
    struct Row {
        const char *name;
        int position;
    };
    // The unmoved row clicks at 200 again; minimum and maximum show that a click at either end
    // still applies.
    const Row rows[] = {{"unmoved", 200}, {"minimum", 70}, {"maximum", 255}};
    std::vector<int> expected{200};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // setValue moves the thumb without a user action, so it must not reach the toolkit.
        slider->setValue(row.position);
        EXPECT_EQ(opacities(), expected) << "a position set without a click changes nothing";
        const QPoint thumb = thumbCentre(slider);
        // A press and release on the thumb with no movement still counts as a click that applies
        // the current position.
        QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb);
        QCoreApplication::processEvents();
        EXPECT_EQ(slider->value(), row.position);
        expected.push_back(row.position);
        EXPECT_EQ(opacities(), expected);
        EXPECT_EQ(toolkit.calls.back(), "setWindowOpacity " +
                                            std::to_string(static_cast<WindowHandle>(window().winId())) + " " +
                                            std::to_string(row.position))
            << "each click applies the opacity to the main window";
    }
}

TEST_F(Actions, DraggingTheThumbChangesNothingUntilItIsReleased)
{
    QSlider *slider = control<QSlider>(window(), names::kOpacitySlider);
    const QPoint thumb = thumbCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    ASSERT_EQ(slider->value(), 200) << "the press took hold of the thumb, not the groove";
    // Six moves of 10 pixels take the mouse 60 pixels left of where it pressed, with events
    // processed after each one, so any apply during the drag would already be recorded.
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(slider, thumb - QPoint(10 * step, 0));
        QCoreApplication::processEvents();
    }
    const int dragged = slider->value();
    EXPECT_LT(dragged, 190) << "the thumb followed the mouse";
    EXPECT_EQ(opacities(), std::vector<int>{200}) << "no change while the drag goes on";

    // The release is at the drag's last point, so the value stays at dragged and the single apply
    // carries it.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb - QPoint(60, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(opacities(), (std::vector<int>{200, dragged}));

    // A key step after the drag applies at once.
    slider->setFocus();
    // Right steps by the single step: 1 here, as the key table below shows with 200 going to 201.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), dragged + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(opacities(), (std::vector<int>{200, dragged, dragged + 1}));
}

TEST_F(Actions, APressOnTheGrooveAppliesOnceAtTheRelease)
{
    QSlider *slider = control<QSlider>(window(), names::kOpacitySlider);
    // A point 40 pixels right of the thumb's centre lies on the groove, so the press pages the
    // value up instead of grabbing the thumb.
    const QPoint groove = thumbCentre(slider) + QPoint(40, 0);
    QTest::mousePress(slider, Qt::LeftButton, {}, groove);
    const int paged = slider->value();
    ASSERT_GT(paged, 200) << "the press moved the thumb towards it";
    QCoreApplication::processEvents();
    EXPECT_EQ(opacities(), std::vector<int>{200}) << "nothing while the button is down";
    QTest::mouseRelease(slider, Qt::LeftButton, {}, groove);
    QCoreApplication::processEvents();
    EXPECT_EQ(opacities(), (std::vector<int>{200, paged}));
}

TEST_F(Actions, EachKeyAndWheelStepAppliesTheThumbsNewPosition)
{
    QSlider *slider = control<QSlider>(window(), names::kOpacitySlider);
    // Each 120-unit notch moves the slider by wheelScrollLines times the single step; with the
    // common setting of 3 lines and a step of 1, that is 3.
    const int wheelStep = QApplication::wheelScrollLines() * slider->singleStep();
    struct Row {
        const char *name;
        int from;
        Qt::Key key; // Qt::Key_unknown: a wheel notch, up for a positive delta
        int wheelDelta;
        int to;
    };
    // From 200 the arrows move 1, the page keys move 5, and Home and End go to 70 and 255.
    const Row rows[] = {
        {"right-arrow", 200, Qt::Key_Right, 0, 201},
        {"left-arrow", 200, Qt::Key_Left, 0, 199},
        {"up-arrow", 200, Qt::Key_Up, 0, 201},
        {"down-arrow", 200, Qt::Key_Down, 0, 199},
        {"page-up", 200, Qt::Key_PageUp, 0, 205},
        {"page-down", 200, Qt::Key_PageDown, 0, 195},
        {"home", 200, Qt::Key_Home, 0, 70},
        {"end", 200, Qt::Key_End, 0, 255},
        {"left-arrow-at-the-minimum", 70, Qt::Key_Left, 0, 70},
        {"wheel-up", 200, Qt::Key_unknown, 120, 200 + wheelStep},
        {"wheel-down", 200, Qt::Key_unknown, -120, 200 - wheelStep},
        {"wheel-up-near-the-maximum", 254, Qt::Key_unknown, 120, 255},
    };
    slider->setFocus();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // setValue applies nothing, as the click test shows, so before holds only the calls made
        // up to this row.
        slider->setValue(row.from);
        const std::vector<int> before = opacities();
        if (row.key != Qt::Key_unknown) {
            QTest::keyClick(slider, row.key);
        } else {
            const QPointF at = QPointF(thumbCentre(slider));
            // angleDelta carries the notch as (0, ±120) and pixelDelta is empty, as for a mouse
            // wheel; sendEvent delivers it at once.
            QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, row.wheelDelta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &wheel);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(slider->value(), row.to);
        // Even where the value cannot move, as at the minimum or clamped at 255, one more opacity
        // with the resulting value is expected.
        std::vector<int> expected = before;
        expected.push_back(row.to);
        EXPECT_EQ(opacities(), expected) << "one step, one opacity: the thumb's new position";
    }
}

TEST_F(Actions, ClockTickWritesTheClockLine)
{
    // With the fake's clock at 5, the line reads T5 and D5, each after two spaces.
    platform.clock = 5;
    EXPECT_EQ(control<ClockLabel>(window(), names::kClockLabel)->text(), "") << "blank until the first tick";
    test::tick(window());
    EXPECT_EQ(control<ClockLabel>(window(), names::kClockLabel)->text(), "  T5  D5");
    platform.clock = 6;
    test::tick(window());
    EXPECT_EQ(control<ClockLabel>(window(), names::kClockLabel)->text(), "  T6  D6");
}

TEST(QtToolkitActions, ConfirmationBoxHasYesDefaultAndTheInformationIcon)
{
    struct Row {
        const char *name;
        Qt::Key key; // Qt::Key_unknown: click No
        bool answer;
    };
    const Row rows[] = {
        {"enter-confirms", Qt::Key_Return, true},
        {"space-presses-the-focused-yes", Qt::Key_Space, true},
        {"no-clicked", Qt::Key_unknown, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QtToolkit toolkit;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *> buttons;
        bool yesDefault = false;
        bool yesFocused = false;
        bool modal = false;
        // A zero-delay timer inspects the real box from inside its event loop, then answers it
        // with a key or by clicking No.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            yesDefault = yes && box->defaultButton() == yes;
            yesFocused = yes && box->focusWidget() == yes;
            modal = box->windowModality() == Qt::ApplicationModal;
            if (row.key == Qt::Key_unknown)
                box->button(QMessageBox::No)->click();
            else
                QTest::keyClick(row.key == Qt::Key_Space ? static_cast<QWidget *>(yes) : box, row.key);
        });
        // confirm returns only once the timer has answered, so every captured field is set before
        // it is checked.
        EXPECT_EQ(toolkit.confirm("Restart warning! - Velmar", "Are you sure you want to restart your computer?"),
                  row.answer);
        EXPECT_EQ(title, "Restart warning! - Velmar");
        EXPECT_EQ(text, "Are you sure you want to restart your computer?");
        EXPECT_EQ(icon, QMessageBox::Information);
        EXPECT_EQ(buttons.size(), 2);
        EXPECT_TRUE(yesDefault);
        EXPECT_TRUE(yesFocused);
        EXPECT_TRUE(modal);
    }
}

TEST(QtToolkitActions, OpacityIsReportedNotAppliedWhereThePlatformCannot)
{
    // The headless platform has no window opacity, so the call reports failure and the window stays opaque.
    QtToolkit toolkit;
    QWidget window;
    // winId makes Qt create a native window for the widget, which gives a real handle to pass.
    const auto handle = static_cast<WindowHandle>(window.winId());
    EXPECT_FALSE(toolkit.setWindowOpacity(handle, 200));
    EXPECT_EQ(window.windowOpacity(), 1.0);

    EXPECT_FALSE(toolkit.setWindowOpacity(0, 200)) << "a handle of no window";
}
