#include "app/main_window.h"

#include "actions/opacity.h"
#include "app/clock_label.h"
#include "app/compact_layout.h"
#include "app/controls.h"
#include "app/desktop_window.h"
#include "app/object_names.h"
#include "app/placement.h"
#include "app/program.h"
#include "clock/tick_alignment.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>

namespace velmar {

namespace names = object_names;

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

enum class Kind { Picture, Label, Clock, Shape, Line };
enum class Face { Regular825, Bold825, Regular975, Bold975, Clock, Percent };
enum class Ink { ButtonText, WindowText, Magenta };
// Fixed labels wrap their text at word boundaries; a single-line one does not; auto-size ones take their text's size.
enum class Sizing { Fixed, SingleLine, AutoSize, HiddenAutoSize };

QFont fontFor(Face face)
{
    switch (face) {
    case Face::Regular825:
        return designFont(kMsSansSerif, 8.25);
    case Face::Bold825:
        return designFont(kMsSansSerif, 8.25, true);
    case Face::Regular975:
        return designFont(kMsSansSerif, 9.75);
    case Face::Bold975:
        return designFont(kMsSansSerif, 9.75, true);
    case Face::Clock:
        return designFont(QStringLiteral("Trebuchet MS"), 21.75);
    case Face::Percent:
        return designFont(kMsSansSerif, 24);
    }
    return designFont(kMsSansSerif, 8.25);
}

QColor colourFor(Ink ink)
{
    switch (ink) {
    case Ink::ButtonText:
        return systemColour(SystemColour::ButtonText);
    case Ink::WindowText:
        return systemColour(SystemColour::WindowText);
    case Ink::Magenta:
        return fromBgr(kMagenta);
    }
    return systemColour(SystemColour::ButtonText);
}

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

QTimer *makeTimer(QObject *parent, const char *name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(1000);
    return timer;
}

} // namespace

// One drawn control of the main window: a picture, a label, the drive panel's frame or a line.
struct MainWindow::ControlRow {
    Kind kind;
    const char *objectName;
    int left, top, width, height;  // twips; a line's two ends (x1, y1, x2, y2)
    const char *text;              // a label's design-time caption, a picture's resource
    Face face = Face::Bold975;
    Ink ink = Ink::ButtonText;
    Sizing sizing = Sizing::Fixed;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    FittedLabel *MainWindow::*member = nullptr;  // labels the window writes to
};

// Back to front: a later sibling paints over an earlier one.
const MainWindow::ControlRow MainWindow::kControlRows[] = {
    {Kind::Picture, names::kBackgroundPicture, 0, -120, 3975, 12015, ":/resources/background.png"},
    {Kind::Label, names::kUsedSpaceLabel, 1440, 1440, 765, 240, "545 MB", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize, {}, &MainWindow::m_usedSpaceLabel},
    {Kind::Label, names::kFreeSpaceLabel, 1440, 1800, 765, 240, "345 MB", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize, {}, &MainWindow::m_freeSpaceLabel},
    {Kind::Label, names::kUsedSpaceCaption, 120, 1440, 1305, 240, "Used Space", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {Kind::Label, names::kFreeSpaceCaption, 120, 1800, 1230, 240, "Free Space", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {Kind::Label, names::kVolumeLabelLabel, 1440, 720, 555, 240, "Label", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize, {}, &MainWindow::m_volumeLabelLabel},
    {Kind::Label, names::kVolumeLabelCaption, 120, 720, 1125, 240, "Disk Label", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {Kind::Label, names::kFileSystemLabel, 2160, 960, 900, 360, "Fat 32", Face::Regular975, Ink::ButtonText,
     Sizing::HiddenAutoSize, {}, &MainWindow::m_fileSystemLabel},
    {Kind::Label, names::kFileSystemCaption, 2160, 480, 1650, 360, "File System", Face::Regular975, Ink::ButtonText,
     Sizing::HiddenAutoSize},
    {Kind::Label, names::kDiskSizeLabel, 1440, 1080, 630, 240, "32 GB", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize, {}, &MainWindow::m_diskSizeLabel},
    {Kind::Label, names::kDiskSizeCaption, 120, 1080, 990, 240, "Disk Size", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {Kind::Label, names::kDrivePanelHeading, 120, 240, 2055, 375, "Hard drive info:"},
    {Kind::Shape, names::kDrivePanelFrame, -120, 480, 4215, 1695, nullptr},
    {Kind::Clock, names::kClockLabel, 960, 3240, 2295, 1095, "", Face::Clock},
    {Kind::Label, names::kPowerStatusLabel, 480, 6120, 3015, 255, "", Face::Bold825, Ink::Magenta, Sizing::Fixed,
     Qt::AlignHCenter | Qt::AlignTop, &MainWindow::m_powerStatusLabel},
    {Kind::Picture, names::kPercentPicture, 840, 4680, 2415, 1215, ":/resources/percent.png"},
    {Kind::Label, names::kPercentLabel, 1440, 5040, 1215, 615, "", Face::Percent, Ink::WindowText, Sizing::SingleLine,
     Qt::AlignRight | Qt::AlignTop, &MainWindow::m_percentLabel},
    {Kind::Label, names::kOpacityCaption, 120, 2280, 3855, 255, "How transparent do you want this program?",
     Face::Bold825},
    {Kind::Line, names::kActionsFrameLeft, 480, 6600, 480, 9600, nullptr},
    {Kind::Line, names::kActionsFrameRight, 3480, 6600, 3480, 9600, nullptr},
    {Kind::Label, names::kActionsCaption, 720, 6480, 1335, 255, "Computer actions", Face::Regular825},
    {Kind::Label, names::kActionsWarningTop, 2160, 6480, 1095, 255, "WARNING!", Face::Bold825},
    {Kind::Label, names::kActionsWarningBottom, 1440, 9480, 1335, 255, "WARNING!", Face::Bold825},
    {Kind::Line, names::kActionsFrameBottomLeft, 480, 9600, 1320, 9600, nullptr},
    {Kind::Line, names::kActionsFrameBottomRight, 2520, 9600, 3480, 9600, nullptr},
    {Kind::Line, names::kActionsFrameTopRight, 3480, 6600, 3240, 6600, nullptr},
    {Kind::Line, names::kActionsFrameTopLeft, 480, 6600, 600, 6600, nullptr},
};

MainWindow::MainWindow(Program &program) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_program(program)
{
    setObjectName(QString::fromLatin1(names::kMainWindow));
    setWindowTitle(QStringLiteral("Velmar Orbisk"));
    setWindowIcon(programIcon());
    // Closed by the window manager, the window is unloaded; the splash's next tick loads it anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(3975), px(12000));
    setFont(designFont(kMsSansSerif, 8.25));
    setAutoFillBackground(true);
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::ButtonFace));
    setPalette(palette);
    // A desktop widget: it appears without taking the keyboard from the user's application; a click into it gives
    // the slider or a button the focus as usual.
    setAttribute(Qt::WA_ShowWithoutActivating);

    createControls();
    createButtonsAndTimers();
    connectHandlers();

    // Against the right edge of the primary screen's work area, at its top (1012, 0 on a 1280 x 800 screen), and
    // there again whenever the screens change; on a work area too short for the controls they stand closer.
    auto *layout = new CompactLayout(*this);
    new ScreenFollower(*this, [layout](int height) { layout->fit(height); });
}

void MainWindow::createControls()
{
    for (const ControlRow &row : kControlRows) {
        const QRect box = twipsRect(row.left, row.top, row.width, row.height);
        switch (row.kind) {
        case Kind::Picture:
            new PictureBox(this, row.objectName, QString::fromLatin1(row.text), box);
            break;
        case Kind::Shape:
            new ShapeControl(this, row.objectName, box);
            break;
        case Kind::Clock:
            m_clockLabel = new ClockLabel(this, row.objectName, box, fontFor(row.face), colourFor(row.ink));
            break;
        case Kind::Line:
            new LineControl(this, row.objectName, row.left, row.top, row.width, row.height);
            break;
        case Kind::Label: {
            FittedLabel *label = makeLabel(this, row.objectName, QString::fromUtf8(row.text), box, fontFor(row.face),
                                           colourFor(row.ink),
                                           row.sizing == Sizing::AutoSize || row.sizing == Sizing::HiddenAutoSize);
            label->setAlignment(row.alignment);
            if (row.sizing == Sizing::SingleLine) {
                label->setWordWrap(false);
                label->refit();
            }
            if (row.sizing == Sizing::HiddenAutoSize) {
                label->setAutoFillBackground(true);
                label->hide();
            }
            if (row.member)
                this->*row.member = label;
            break;
        }
        }
    }

    // Nothing but the background picture stands behind the clock: the clock paints its piece of it under the digits
    // itself, so the digit or two repainted each second repaint nothing beneath.
    const auto *background = findChild<PictureBox *>(QString::fromLatin1(names::kBackgroundPicture));
    if (background && !background->scaled().isNull() &&
        background->geometry().contains(m_clockLabel->geometry()))
        m_clockLabel->setBackdrop(background->scaled().copy(m_clockLabel->geometry().translated(-background->pos())));

    // The power readings come from the platform; this hidden object only carries the control's name.
    auto *powerSource = new QObject(this);
    powerSource->setObjectName(QString::fromLatin1(names::kPowerSource));

    m_batteryGauge = new QProgressBar(this);
    m_batteryGauge->setObjectName(QString::fromLatin1(names::kBatteryGauge));
    m_batteryGauge->setGeometry(twipsRect(960, 9720, 2175, 495));
    m_batteryGauge->setRange(0, 100);
    m_batteryGauge->setValue(0);
    m_batteryGauge->setTextVisible(false);
    m_batteryGauge->setEnabled(false);  // enabled by the power display once a charge is known
    m_batteryGauge->setFocusPolicy(Qt::NoFocus);
    // A screen reader reads the charge off the gauge's value, as a percentage.
    m_batteryGauge->setAccessibleName(QStringLiteral("Battery charge"));
    m_batteryGauge->setAccessibleDescription(QStringLiteral("0%"));

    m_opacitySlider = new QSlider(Qt::Horizontal, this);
    m_opacitySlider->setObjectName(QString::fromLatin1(names::kOpacitySlider));
    m_opacitySlider->setGeometry(twipsRect(0, 2520, 3975, 615));
    m_opacitySlider->setRange(70, 255);
    m_opacitySlider->setValue(kStartOpacity);
    m_opacitySlider->setTickPosition(QSlider::TicksBelow);
    m_opacitySlider->setTickInterval(15);
    m_opacitySlider->setPageStep(5);
    m_opacitySlider->setSingleStep(1);
    m_opacitySlider->setFocusPolicy(Qt::StrongFocus);
    m_opacitySlider->setAccessibleName(QStringLiteral("Opacity"));

    fitDrivePanelLabels();
}

void MainWindow::fitDrivePanelLabels()
{
    // A figure may grow to the window's right edge less a margin, a caption up to the figures' column; neither runs
    // under the slider.
    constexpr int kMargin = px(120);
    constexpr int kFigureColumn = px(1440);
    for (const ControlRow &row : kControlRows) {
        if (row.kind != Kind::Label || row.sizing != Sizing::AutoSize)
            continue;
        auto *label = findChild<FittedLabel *>(QString::fromLatin1(row.objectName), Qt::FindDirectChildrenOnly);
        const int right = row.member ? width() - kMargin : kFigureColumn - kMargin / 2;
        label->setLimit(QSize(right - label->x(), m_opacitySlider->y() - label->y()));
    }
}

void MainWindow::createButtonsAndTimers()
{
    m_driveTimer = makeTimer(this, names::kDriveTimer);
    m_exitButton = makeButton(this, names::kExitButton, QStringLiteral("Exit"), twipsRect(0, 10920, 3975, 495));
    m_clockTimer = makeTimer(this, names::kClockTimer);
    m_powerTimer = makeTimer(this, names::kPowerTimer);
    m_aboutButton = makeButton(this, names::kAboutButton, QStringLiteral("ABOUT"), twipsRect(0, 10200, 3975, 615));
    m_shutdownButton =
        makeButton(this, names::kShutdownButton, QStringLiteral("Shutdown"), twipsRect(600, 6840, 2775, 615));
    m_logOffButton = makeButton(this, names::kLogOffButton, QStringLiteral("Log off"), twipsRect(600, 7800, 2775, 615));
    m_restartButton =
        makeButton(this, names::kRestartButton, QStringLiteral("Restart"), twipsRect(600, 8760, 2775, 615));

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
    connect(m_driveTimer, &QTimer::timeout, this, on(&MainWindow::refreshDrivePanel));
    connect(m_clockTimer, &QTimer::timeout, this, on(&MainWindow::refreshClock));
    connect(m_powerTimer, &QTimer::timeout, this, on(&MainWindow::refreshPower));
    connect(m_powerTimer, &QTimer::timeout, this, on(&MainWindow::reportCommandFailures));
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
    readDrive();
    showDrivePanel();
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

} // namespace velmar
