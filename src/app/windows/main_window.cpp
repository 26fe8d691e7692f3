#include "app/windows/main_window.h"

#include "actions/opacity.h"
#include "actions/power_actions.h"
#include "app/object_names.h"
#include "app/os/desktop_window.h"
#include "app/os/memory_release.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/widgets/clock_label.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/focus_frame_button.h"
#include "app/widgets/frame_line.h"
#include "app/widgets/picture_box.h"
#include "app/windows/about_window.h"
#include "app/windows/compact_layout.h"
#include "app/windows/drive_panel.h"
#include "app/windows/label_rows.h"
#include "app/windows/layout.h"
#include "app/windows/placement.h"
#include "app/windows/power_panel.h"
#include "clock/clock_line.h"
#include "clock/tick_alignment.h"

#include <QEvent>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>

namespace velmar {

namespace names = object_names;
namespace place = layout::main_window;

namespace {

// The opacity slider's caption and the "Computer actions" frame: its lines and its labels, back to front (a later
// sibling paints over an earlier one).
struct FrameRow {
    const char *objectName;
    QLine line;          // a line of the frame, or
    LabelRow label = {}; // a label when the line is empty
};

const FrameRow kFrameRows[] = {
    {names::kOpacityCaption,
     {},
     {names::kOpacityCaption, place::kOpacityCaption, "How transparent do you want this program?", Face::Bold825}},
    {names::kActionsFrameLeft, place::kActionsFrameLeft},
    {names::kActionsFrameRight, place::kActionsFrameRight},
    {names::kActionsCaption,
     {},
     {names::kActionsCaption, place::kActionsCaption, "Computer actions", Face::Regular825}},
    {names::kActionsWarningTop, {}, {names::kActionsWarningTop, place::kActionsWarningTop, "WARNING!", Face::Bold825}},
    {names::kActionsWarningBottom,
     {},
     {names::kActionsWarningBottom, place::kActionsWarningBottom, "WARNING!", Face::Bold825}},
    {names::kActionsFrameBottomLeft, place::kActionsFrameBottomLeft},
    {names::kActionsFrameBottomRight, place::kActionsFrameBottomRight},
    {names::kActionsFrameTopRight, place::kActionsFrameTopRight},
    {names::kActionsFrameTopLeft, place::kActionsFrameTopLeft},
};

// A push button of the main window: coloured face in the highlight colour, never the default button.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new FocusFrameButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(designFont(kMsSansSerif, 8.25));
    // Enter presses the focused button, as space does; no button is the window's default.
    button->setAutoDefault(true);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    // A style that paints the face from the palette, on every system: the Windows styles draw a themed face of their
    // own, light, on which the light caption would vanish.
    static QStyle *const paletteStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    button->setStyle(paletteStyle);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColour(SystemColour::Highlight));
    // The caption in the colour that goes with the highlight: black would barely show on the dark blue.
    palette.setColor(QPalette::ButtonText, systemColour(SystemColour::HighlightText));
    button->setPalette(palette);
    return button;
}

} // namespace

MainWindow::MainWindow(Program &program) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_program(program)
{
    setObjectName(QString::fromLatin1(names::kMainWindow));
    setWindowTitle(QStringLiteral("Velmar Orbisk"));
    setWindowIcon(programIcon());
    // Closed by the window manager, the window is unloaded; the splash's next tick loads it anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(place::kWindow);
    setFont(designFont(kMsSansSerif, 8.25));
    setAutoFillBackground(true);
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::ButtonFace));
    setPalette(palette);
    // A desktop widget: it appears without taking the keyboard from the user's application; a click into it gives
    // the slider or a button the focus as usual.
    setAttribute(Qt::WA_ShowWithoutActivating);

    createControls();
    createButtons();
    connectHandlers();

    // Against the right edge of the primary screen's work area, at its top (1012, 0 on a 1280 x 800 screen), and
    // there again whenever the screens change; on a work area too short for the controls they stand closer.
    auto *compact = new CompactLayout(*this);
    new ScreenFollower(*this, [compact](int height) { compact->fit(height); });
}

void MainWindow::createControls()
{
    // Back to front: a later sibling paints over an earlier one.
    const auto *background = new PictureBox(this, names::kBackgroundPicture,
                                            QStringLiteral(":/resources/background.png"), place::kBackgroundPicture);
    // The picture let go once painted lies in the middle of the heap, where the C library would keep it for good:
    // handed back once the window's paint is done.
    connect(background, &PictureBox::pictureLetGo, this, &returnFreedMemory, Qt::QueuedConnection);
    m_drivePanel = new DrivePanel(this, place::kOpacitySlider.top());
    m_clockLabel =
        new ClockLabel(this, names::kClockLabel, place::kClockLabel, fontFor(Face::Clock), colourFor(Ink::ButtonText));
    m_clockLabel->standOn(*background);
    for (const FrameRow &row : kFrameRows) {
        if (row.line.isNull())
            makeLabel(this, row.label);
        else
            new FrameLine(this, row.objectName, row.line);
    }
    m_powerPanel = new PowerPanel(this);

    m_opacitySlider = new QSlider(Qt::Horizontal, this);
    m_opacitySlider->setObjectName(QString::fromLatin1(names::kOpacitySlider));
    m_opacitySlider->setGeometry(place::kOpacitySlider);
    m_opacitySlider->setRange(70, 255);
    m_opacitySlider->setValue(kStartOpacity);
    m_opacitySlider->setTickPosition(QSlider::TicksBelow);
    m_opacitySlider->setTickInterval(15);
    m_opacitySlider->setPageStep(5);
    m_opacitySlider->setSingleStep(1);
    m_opacitySlider->setFocusPolicy(Qt::StrongFocus);
    m_opacitySlider->setAccessibleName(QStringLiteral("Opacity"));
}

void MainWindow::createButtons()
{
    m_exitButton = makeButton(this, names::kExitButton, QStringLiteral("Exit"), place::kExitButton);
    m_aboutButton = makeButton(this, names::kAboutButton, QStringLiteral("ABOUT"), place::kAboutButton);
    m_shutdownButton = makeButton(this, names::kShutdownButton, QStringLiteral("Shutdown"), place::kShutdownButton);
    m_logOffButton = makeButton(this, names::kLogOffButton, QStringLiteral("Log off"), place::kLogOffButton);
    m_restartButton = makeButton(this, names::kRestartButton, QStringLiteral("Restart"), place::kRestartButton);

    // One wake-up a second runs the three refreshes, just after the wall clock's second turns, so the clock line shows
    // the second that has begun.
    m_tickTimer = new QTimer(this);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    m_tickTimer->setInterval(1000);

    // Keyboard order: the slider first, so it holds the focus when the window is first shown.
    setTabOrder(m_opacitySlider, m_exitButton);
    setTabOrder(m_exitButton, m_aboutButton);
    setTabOrder(m_aboutButton, m_shutdownButton);
    setTabOrder(m_shutdownButton, m_logOffButton);
    setTabOrder(m_logOffButton, m_restartButton);
    m_opacitySlider->setFocus();
}

void MainWindow::connectHandlers()
{
    auto on = [this](auto handler) {
        return [this, handler] { m_program.handle([this, handler] { (this->*handler)(); }); };
    };
    connect(m_exitButton, &QPushButton::clicked, this, on(&MainWindow::onExitClicked));
    connect(m_aboutButton, &QPushButton::clicked, this, on(&MainWindow::onAboutClicked));
    connect(m_shutdownButton, &QPushButton::clicked, this, on(&MainWindow::onShutdownClicked));
    connect(m_logOffButton, &QPushButton::clicked, this, on(&MainWindow::onLogOffClicked));
    connect(m_restartButton, &QPushButton::clicked, this, on(&MainWindow::onRestartClicked));
    connect(m_tickTimer, &QTimer::timeout, this, on(&MainWindow::tick));
    // The opacity follows what the user commits on the slider: a click (a mouse button pressed and released on it,
    // so a drag applies when the thumb is let go), and each step of a key or of the wheel.
    m_opacitySlider->installEventFilter(this);
    connect(m_opacitySlider, &QSlider::actionTriggered, this, [this](int action) {
        // A step taken while a mouse button is down (paging by a press on the groove, the thumb dragged) waits for
        // the release.
        if (action != QAbstractSlider::SliderNoAction && !m_sliderHeld)
            m_program.handle([this] { onOpacitySliderStepped(); });
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_opacitySlider && event->type() == QEvent::MouseButtonPress)
        m_sliderHeld = true;
    if (watched == m_opacitySlider && event->type() == QEvent::MouseButtonRelease) {
        m_sliderHeld = false;
        // Let the slider take the release first, so its position is the one the click left.
        const bool handled = QWidget::eventFilter(watched, event);
        QMetaObject::invokeMethod(
            this, [this] { m_program.handle([this] { onOpacitySliderClicked(); }); }, Qt::QueuedConnection);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Before the window is mapped, each time: the window manager forgets a window's states when it is hidden.
    if (!event->spontaneous())
        prepareDesktopWindow(*this);
    QWidget::showEvent(event);
}

void MainWindow::load()
{
    applyOpacity(kStartOpacity);
    refreshDrivePanel();
    // The refreshes run from the window's loading: the first tick comes within a second, the later ones each just
    // after a second of the wall clock.
    m_tickTimer->start();
}

void MainWindow::tick()
{
    // Each tick sets the next just after the wall clock's next second, so a tick held back does not hold back the ones
    // after it, and the clock line always shows the second that has just begun.
    m_tickTimer->start(alignedInterval(1000, millisecondsIntoSecond(std::chrono::system_clock::now())));

    refreshDrivePanel();
    refreshClock();
    refreshPower();
    reportCommandFailures();
}

void MainWindow::refreshDrivePanel()
{
    m_drivePanel->refresh(m_program.platform());
}

void MainWindow::refreshClock()
{
    m_clockLabel->setLine(clockLine(m_program.platform()));
}

void MainWindow::refreshPower()
{
    m_powerPanel->refresh(m_program.platform());
}

void MainWindow::reportCommandFailures()
{
    m_program.powerActions().reportFailures();
}

bool MainWindow::applyOpacity(std::uint8_t opacity)
{
    return velmar::applyOpacity(m_program.toolkit(), static_cast<WindowHandle>(winId()), opacity);
}

void MainWindow::onExitClicked()
{
    exitProgram(m_program.toolkit());
}

void MainWindow::onAboutClicked()
{
    m_program.aboutWindow().show();
}

void MainWindow::onShutdownClicked()
{
    m_program.powerActions().run(PowerAction::Shutdown);
}

void MainWindow::onLogOffClicked()
{
    m_program.powerActions().run(PowerAction::LogOff);
}

void MainWindow::onRestartClicked()
{
    m_program.powerActions().run(PowerAction::Restart);
}

void MainWindow::onOpacitySliderClicked()
{
    applyOpacity(opacityFromSlider(m_opacitySlider->value()));
}

void MainWindow::onOpacitySliderStepped()
{
    // The step has moved the thumb; the slider's value follows right after this handler.
    applyOpacity(opacityFromSlider(m_opacitySlider->sliderPosition()));
}

} // namespace velmar
