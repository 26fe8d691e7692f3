// The main window's power display: a tick of tmrBattery shows the readings in the gauge, the percentage and the
// status line, with their colours.

#include "app/controls.h"
#include "app/frmroomleft.h"
#include "app/program.h"
#include "fake_platform.h"
#include "power_supply_platform.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;
using velmar::test::FakeToolkit;

namespace {

constexpr int U = kPowerUnknown;

// One tick of the window's battery timer, through the handler wiring.
void tick(frmRoomLeft &window)
{
    QMetaObject::invokeMethod(window.tmrBattery, "timeout", Qt::DirectConnection);
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Counts the changes a widget is told about.
class ChangeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            ++count;
        return false;
    }
};

struct Row {
    const char *name;
    int charge;
    int source;
    int state;
    int value;
    bool enabled;
    const char *percent;
    Colour percentColour;
    const char *line;
    Colour lineColour;
};

TEST(PowerDisplay, ATickShowsTheReadingsInTheThreeControls)
{
    FakePlatform platform;
    FakeToolkit toolkit;
    Program program(platform, toolkit);
    frmRoomLeft &window = program.mainWindow();

    // In sequence on one window, as the machine's state changes from second to second.
    const Row rows[] = {
        {"on-battery-at-87", 87, 0, 1, 87, true, "87% ", kBlue, "Battery OK", kGreen},
        {"charger-plugged-in", 87, 1, 8, 87, true, "87% ", kBlue, "Unit is on AC Power", kGreen},
        {"low", 20, 0, 2, 20, true, "20% ", kRed, "Battery Low", kMagenta},
        {"state-of-no-meaning-keeps-the-line", 30, 0, 9, 30, true, "30% ", kMagenta, "Battery Low", kMagenta},
        {"battery-removed", U, 1, 128, 0, false, "0% ", kRed, "Unit is on AC Power", kGreen},
        {"source-unknown", 50, U, U, 50, true, "50% ", kGreen, "AC Status Unknown", kRed},
    };
    for (const Row &row : rows) {
        platform.power = {{kChargePercent, row.charge}, {kPowerSource, row.source}, {kBatteryState, row.state}};
        tick(window);
        EXPECT_EQ(window.prgBattery->value(), row.value) << row.name;
        EXPECT_EQ(window.prgBattery->isEnabled(), row.enabled) << row.name;
        EXPECT_EQ(window.lblStatus->text().toStdString(), row.percent) << row.name;
        EXPECT_EQ(textColour(window.lblStatus), fromBgr(row.percentColour)) << row.name;
        EXPECT_EQ(window.lblStatusString->text().toStdString(), row.line) << row.name;
        EXPECT_EQ(textColour(window.lblStatusString), fromBgr(row.lineColour)) << row.name;
    }
    EXPECT_TRUE(toolkit.boxes.empty());
}

TEST(PowerDisplay, ATickThatChangesNothingTouchesNoControl)
{
    FakePlatform platform;
    FakeToolkit toolkit;
    Program program(platform, toolkit);
    frmRoomLeft &window = program.mainWindow();
    platform.power = {{kChargePercent, 87}, {kPowerSource, 0}, {kBatteryState, 1}};
    tick(window);

    ChangeCounter changes;
    for (QWidget *control : {static_cast<QWidget *>(window.prgBattery), static_cast<QWidget *>(window.lblStatus),
                             static_cast<QWidget *>(window.lblStatusString)})
        control->installEventFilter(&changes);
    tick(window);
    EXPECT_EQ(changes.count, 0);

    platform.power[kChargePercent] = U;
    tick(window);
    EXPECT_EQ(changes.count, 2) << "the gauge disabled and the percentage turned red";
}

TEST(PowerDisplay, ShowsALaptopUnpluggedAt87FromItsPowerSupplies)
{
    test::PowerSupplyTreePlatform platform(test::powerTree("laptop-discharging-87"));
    FakeToolkit toolkit;
    Program program(platform, toolkit);
    frmRoomLeft &window = program.mainWindow();
    tick(window);
    EXPECT_EQ(window.prgBattery->value(), 87);
    EXPECT_TRUE(window.prgBattery->isEnabled());
    EXPECT_EQ(window.lblStatus->text(), "87% ");
    EXPECT_EQ(textColour(window.lblStatus), fromBgr(kBlue));
    EXPECT_EQ(window.lblStatusString->text(), "Battery OK");
    EXPECT_EQ(textColour(window.lblStatusString), fromBgr(kGreen));
}

} // namespace
