/*
 * Builds the main window as a frameless, fixed-size top-level strip, creates its controls back to
 * front, and wires each button, timer and the opacity slider to a handler that runs through
 * Program::handle. The constructor sets the window's attributes, then createControls, then
 * connectHandlers; connectHandlers needs the controls to exist already. Form_Load must be called
 * afterwards: it applies the starting opacity, does the first drive read and starts the three
 * timers, which stay stopped until then. Slider clicks come from an event filter rather than a
 * signal, and are queued so the handler sees the slider's final position.
 */
#include "app/frmroomleft.h"

#include "app/controls.h"
#include "app/program.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace velmar {

namespace {

// The one face name that every designFont call in this file uses, at several sizes and weights.
const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// A push button of the main window: coloured face in the highlight colour, never the default button.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(designFont(kMsSansSerif, 8.25));
    // Enter presses the focused button, as space does; no button is the window's default.
    button->setAutoDefault(true);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColour(SystemColour::Highlight));
    palette.setColor(QPalette::ButtonText, systemColour(SystemColour::ButtonText));
    button->setPalette(palette);
    return button;
}

// The timer is only created with its one-second interval; nothing here starts it, and Form_Load
// does that for all three.
QTimer *makeTimer(QObject *parent, const char *name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(1000);
    return timer;
}

} // namespace

// No parent, so the window is a top-level window of its own; no frame, so the window manager draws
// no title bar or border around it.
frmRoomLeft::frmRoomLeft(Program &program) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_program(program)
{
    setObjectName(QStringLiteral("frmRoomLeft"));
    setWindowTitle(QStringLiteral("Velmar Orbisk"));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icon.png")));
    // Closed by the window manager, the window is unloaded; the splash's next tick loads it anew.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes and positions are given in twips, and px turns them into pixels; the size is fixed, so
    // the window cannot be resized.
    setFixedSize(px(3975), px(12000));
    // A fixed place with its top edge at y = 0; it does not follow the screen's size.
    move(px(15180), 0);
    setFont(designFont(kMsSansSerif, 8.25));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::ButtonFace));
    setPalette(palette);

    createControls();
    connectHandlers();
}

void frmRoomLeft::createControls()
{
    const QColor buttonText = systemColour(SystemColour::ButtonText);
    const QFont bold975 = designFont(kMsSansSerif, 9.75, true);
    const QFont regular975 = designFont(kMsSansSerif, 9.75);
    const QFont bold825 = designFont(kMsSansSerif, 8.25, true);

    // Created back to front: a later sibling paints over an earlier one.
    Image1 = new PictureBox(this, "Image1", QStringLiteral(":/resources/background.jpg"),
                            twipsRect(0, -120, 3975, 12015));
    // The last argument, true, makes these labels auto-size; their text is a placeholder that
    // ShowDriveInfo replaces on the first load.
    lblUsedDiskSpace = makeLabel(this, "lblUsedDiskSpace", QStringLiteral("545 MB"), twipsRect(1440, 1440, 765, 240),
                                 bold975, buttonText, true);
    lblFreeDiskSpace = makeLabel(this, "lblFreeDiskSpace", QStringLiteral("345 MB"), twipsRect(1440, 1800, 765, 240),
                                 bold975, buttonText, true);
    lblUsedSpace = makeLabel(this, "lblUsedSpace", QStringLiteral("Used Space"), twipsRect(120, 1440, 1305, 240),
                             bold975, buttonText, true);
    lblRoomLeft = makeLabel(this, "lblRoomLeft", QStringLiteral("Free Space"), twipsRect(120, 1800, 1230, 240),
                            bold975, buttonText, true);
    lblDiskLabel = makeLabel(this, "lblDiskLabel", QStringLiteral("Label"), twipsRect(1440, 720, 555, 240), bold975,
                             buttonText, true);
    lblDiskName = makeLabel(this, "lblDiskName", QStringLiteral("Disk Label"), twipsRect(120, 720, 1125, 240), bold975,
                            buttonText, true);
    lblFileSystem = makeLabel(this, "lblFileSystem", QStringLiteral("Fat 32"), twipsRect(2160, 960, 900, 360),
                              regular975, buttonText, true);
    // Hidden, but ShowDriveInfo still writes the file system's name into this label, so it is
    // filled in if it is ever shown.
    lblFileSystem->setAutoFillBackground(true);
    lblFileSystem->hide();
    lblFileType = makeLabel(this, "lblFileType", QStringLiteral("File System"), twipsRect(2160, 480, 1650, 360),
                            regular975, buttonText, true);
    lblFileType->setAutoFillBackground(true);
    lblFileType->hide();
    lblDiskSize = makeLabel(this, "lblDiskSize", QStringLiteral("32 GB"), twipsRect(1440, 1080, 630, 240), bold975,
                            buttonText, true);
    Label1 = makeLabel(this, "Label1", QStringLiteral("Disk Size"), twipsRect(120, 1080, 990, 240), bold975,
                       buttonText, true);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Hard drive info:"), twipsRect(120, 240, 2055, 375), bold975,
                       buttonText, false);
    Shape1 = new ShapeControl(this, "Shape1", twipsRect(-120, 480, 4215, 1695));
    // Empty until Timer2_Timer writes the clock line into it, one second after loading.
    Label3 = makeLabel(this, "Label3", QString(), twipsRect(960, 3240, 2295, 1095),
                       designFont(QStringLiteral("Trebuchet MS"), 21.75), buttonText, false);
    // Magenta is only the starting colour; showPowerDisplay sets this label's text colour on each
    // power tick.
    lblStatusString = makeLabel(this, "lblStatusString", QString(), twipsRect(480, 6120, 3015, 255), bold825,
                                fromBgr(kMagenta), false);
    lblStatusString->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image2 = new PictureBox(this, "Image2", QStringLiteral(":/resources/percent.jpg"), twipsRect(840, 4680, 2415, 1215));
    // Created after Image2, so the percentage is drawn over the picture; right-aligned on a single
    // line, so a longer figure grows to the left.
    lblStatus = makeLabel(this, "lblStatus", QString(), twipsRect(1440, 5040, 1215, 615),
                          designFont(kMsSansSerif, 24), systemColour(SystemColour::WindowText), false);
    lblStatus->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblStatus->setWordWrap(false);
    Label4 = makeLabel(this, "Label4", QStringLiteral("How transparent do you want this program?"),
                       twipsRect(120, 2280, 3855, 255), bold825, buttonText, false);
    // A line's four numbers are its two ends in twips (x1, y1, x2, y2); Line1 and Line2 are the
    // frame's vertical sides at x = 480 and x = 3480.
    Line1 = new LineControl(this, "Line1", 480, 6600, 480, 9600);
    Line2 = new LineControl(this, "Line2", 3480, 6600, 3480, 9600);
    Label5 = makeLabel(this, "Label5", QStringLiteral("Computer actions"), twipsRect(720, 6480, 1335, 255),
                       designFont(kMsSansSerif, 8.25), buttonText, false);
    Label6 = makeLabel(this, "Label6", QStringLiteral("WARNING!"), twipsRect(2160, 6480, 1095, 255), bold825,
                       buttonText, false);
    Label7 = makeLabel(this, "Label7", QStringLiteral("WARNING!"), twipsRect(1440, 9480, 1335, 255), bold825,
                       buttonText, false);
    // The bottom edge is broken between 1320 and 2520, where Label7 (1440 to 2775) sits on it; at
    // the top, Line6 and Line5 stop at 600 and 3240, which leaves room for Label5 and Label6.
    Line3 = new LineControl(this, "Line3", 480, 9600, 1320, 9600);
    Line4 = new LineControl(this, "Line4", 2520, 9600, 3480, 9600);
    Line5 = new LineControl(this, "Line5", 3480, 6600, 3240, 6600);
    Line6 = new LineControl(this, "Line6", 480, 6600, 600, 6600);

    // The power readings come from the platform; this hidden object only carries the control's name.
    sysBattery = new QObject(this);
    sysBattery->setObjectName(QStringLiteral("sysBattery"));

    // The value runs from 0 to 100; showPowerDisplay rounds the monitor's gauge value to an
    // integer before it sets it.
    prgBattery = new QProgressBar(this);
    prgBattery->setObjectName(QStringLiteral("prgBattery"));
    prgBattery->setGeometry(twipsRect(960, 9720, 2175, 495));
    prgBattery->setRange(0, 100);
    prgBattery->setValue(0);
    prgBattery->setTextVisible(false);
    prgBattery->setEnabled(false);  // enabled by the power monitor once a charge is known
    prgBattery->setFocusPolicy(Qt::NoFocus);

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(twipsRect(0, 2520, 3975, 615));
    // The range runs from 70 to 255 and the thumb starts at 200, the same opacity that Form_Load
    // applies. With ticks every 15 units there are 13 of them, at 70, 85 and so on up to 250.
    Slider1->setRange(70, 255);
    Slider1->setValue(200);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(15);
    Slider1->setPageStep(5);
    Slider1->setSingleStep(1);
    Slider1->setFocusPolicy(Qt::StrongFocus);

    // Timer1 refreshes the drive panel, Timer2 the clock line and tmrBattery the power display,
    // each once a second.
    Timer1 = makeTimer(this, "Timer1");
    Command1 = makeButton(this, "Command1", QStringLiteral("Exit"), twipsRect(0, 10920, 3975, 495));
    Timer2 = makeTimer(this, "Timer2");
    tmrBattery = makeTimer(this, "tmrBattery");
    Command2 = makeButton(this, "Command2", QStringLiteral("ABOUT"), twipsRect(0, 10200, 3975, 615));
    Command3 = makeButton(this, "Command3", QStringLiteral("Shutdown"), twipsRect(600, 6840, 2775, 615));
    Command4 = makeButton(this, "Command4", QStringLiteral("Log off"), twipsRect(600, 7800, 2775, 615));
    Command5 = makeButton(this, "Command5", QStringLiteral("Restart"), twipsRect(600, 8760, 2775, 615));

    // Keyboard order: the slider first, so it holds the focus when the window is first shown.
    setTabOrder(Slider1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);
    Slider1->setFocus();
}

void frmRoomLeft::connectHandlers()
{
    // Turns a member-function pointer into a slot that calls that member through m_program.handle,
    // so that every control event takes the same path.
    auto on = [this](auto handler) { return [this, handler] { m_program.handle([this, handler] { (this->*handler)(); }); }; };
    connect(Command1, &QPushButton::clicked, this, on(&frmRoomLeft::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, on(&frmRoomLeft::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, on(&frmRoomLeft::Command3_Click));
    connect(Command4, &QPushButton::clicked, this, on(&frmRoomLeft::Command4_Click));
    connect(Command5, &QPushButton::clicked, this, on(&frmRoomLeft::Command5_Click));
    connect(Timer1, &QTimer::timeout, this, on(&frmRoomLeft::Timer1_Timer));
    connect(Timer2, &QTimer::timeout, this, on(&frmRoomLeft::Timer2_Timer));
    connect(tmrBattery, &QTimer::timeout, this, on(&frmRoomLeft::tmrBattery_Timer));
    // The slider reports a click (a mouse button pressed and released on it), not every move of its thumb.
    Slider1->installEventFilter(this);
}

bool frmRoomLeft::eventFilter(QObject *watched, QEvent *event)
{
    // Only the mouse release on the slider is intercepted; a press, a drag or a key step triggers
    // nothing here.
    if (watched == Slider1 && event->type() == QEvent::MouseButtonRelease) {
        // Let the slider take the release first, so its position is the one the click left.
        const bool handled = QWidget::eventFilter(watched, event);
        // Queued, so Slider1_Click runs after the current event has been dispatched, never from
        // inside the filter.
        QMetaObject::invokeMethod(
            this, [this] { m_program.handle([this] { Slider1_Click(); }); }, Qt::QueuedConnection);
        return handled;
    }
    // Every other event, and every other watched object, is passed on unchanged.
    return QWidget::eventFilter(watched, event);
}

void frmRoomLeft::Form_Load()
{
    // 200 is the slider's starting value, so the window's opacity and the slider's position agree
    // from the start.
    TranslucentForm(*this, 200);
    // The result of the volume query is ignored; a failed query leaves its fields for
    // ShowDriveInfo to show as zero figures. Timer1_Timer repeats these same three calls, with
    // false for sizes not given in megabytes.
    ReadVolumeInfo("C:\\");
    ReadDiskSpace("C:\\", false);
    ShowDriveInfo(false);
    // The timers run from the window's loading; each first fires one interval later.
    Timer1->start();
    Timer2->start();
    tmrBattery->start();
}

} // namespace velmar
