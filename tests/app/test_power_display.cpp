// The main window's power display: a tick shows the readings in the gauge, the percentage and the
// status line, with their colours.

#include "app/object_names.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/text/font_fit.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/frame_line.h"
#include "app/widgets/frame_shape.h"
#include "app/widgets/picture_box.h"
#include "app/windows/main_window.h"
#include "app/windows/power_panel.h"
#include "app_support.h"
#include "fake_platform.h"
#include "power_supply_platform.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velmar;
using Colour = velmar::DisplayColour;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// One tick of the window, through the handler wiring.
void tick(MainWindow &window)
{
    // Each test in this file ticks through this helper, so a change in how a tick is driven is
    // made here once.
    test::tick(window);
}

// Reads the WindowText role of the label's palette, the role a QLabel draws its text in; the tests
// compare it with displayColour() of the expected colour.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Counts the changes a widget is told about.
class ChangeCounter : public QObject {
public:
    // Starts at zero and only grows; one counter can be installed on several widgets, and then it
    // holds the sum of their changes.
    int count = 0;

protected:
    // Only colour changes (PaletteChange) and enabling or disabling (EnabledChange) are counted; a
    // new text is not. Returning false lets every event reach the widget unchanged, so the counter
    // never alters what is shown.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            ++count;
        return false;
    }
};

// One expected state of the display: the reading handed to the fake platform before a tick, and
// what the gauge, the percentage label and the status line must show after it.
struct Row {
    const char *name;
    PowerStatus power;
    // Expected gauge value; a reading without a charge percentage (std::nullopt) is expected to
    // show 0, as the battery-removed row does.
    int value;
    bool enabled;
    // Expected text of the percentage label, trailing space included, e.g. "87% ".
    const char *percent;
    DisplayColour percentColour;
    const char *line;
    DisplayColour lineColour;
};

// All rows run in sequence on one program and one window, so each row starts from the display the
// row before it left.
TEST(PowerDisplay, ATickShowsTheReadingsInTheThreeControls)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();

    // In sequence on one window, as the machine's state changes from second to second.
    const Row rows[] = {
        {"on-battery-at-87",
         {PowerSource::Battery, BatteryState::High, 87},
         87,
         true,
         "87% ",
         Colour::Blue,
         "Battery OK",
         Colour::Green},
        {"charger-plugged-in",
         {PowerSource::Mains, BatteryState::Charging, 87},
         87,
         true,
         "87% ",
         Colour::Blue,
         "Unit is on AC Power",
         Colour::Green},
        {"low",
         {PowerSource::Battery, BatteryState::Low, 20},
         20,
         true,
         "20% ",
         Colour::Red,
         "Battery Low",
         Colour::Magenta},
        {"state-of-no-meaning-keeps-the-line",
         {PowerSource::Battery, BatteryState::Unrecognised, 30},
         30,
         true,
         "30% ",
         Colour::Magenta,
         "Battery Low",
         Colour::Magenta},
        {"battery-removed",
         {PowerSource::Mains, BatteryState::NoSystemBattery, std::nullopt},
         0,
         false,
         "0% ",
         Colour::Red,
         "Unit is on AC Power",
         Colour::Green},
        {"source-unknown",
         {PowerSource::Unknown, BatteryState::Unknown, 50},
         50,
         true,
         "50% ",
         Colour::Green,
         "AC Status Unknown",
         Colour::Red},
    };
    // The order of the rows matters: the unrecognised-state row expects "Battery Low" to remain
    // from the low row before it, so moving rows changes what they expect.
    for (const Row &row : rows) {
        // Only the platform's reading changes between rows; the window and its controls stay the
        // same objects.
        platform.power = row.power;
        tick(window);
        EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->value(), row.value) << row.name;
        EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->isEnabled(), row.enabled) << row.name;
        EXPECT_EQ(control<QLabel>(window, names::kPercentLabel)->text().toStdString(), row.percent) << row.name;
        EXPECT_EQ(textColour(control<QLabel>(window, names::kPercentLabel)), displayColour(row.percentColour))
            << row.name;
        EXPECT_EQ(control<QLabel>(window, names::kPowerStatusLabel)->text().toStdString(), row.line) << row.name;
        EXPECT_EQ(textColour(control<QLabel>(window, names::kPowerStatusLabel)), displayColour(row.lineColour))
            << row.name;
    }
    // None of the six readings raised a message box, not even an unknown source or a removed
    // battery.
    EXPECT_TRUE(toolkit.boxes.empty());
}

TEST(PowerDisplay, EachColourHasItsClassicShade)
{
    // Each DisplayColour paired with the RGB it must give; a new enum value needs a row here to be
    // checked.
    const std::pair<Colour, QColor> shades[] = {
        {Colour::Black, QColor(0x00, 0x00, 0x00)},   {Colour::Red, QColor(0xFF, 0x00, 0x00)},
        {Colour::Green, QColor(0x00, 0x80, 0x00)},   {Colour::Blue, QColor(0x00, 0x00, 0xFF)},
        {Colour::Magenta, QColor(0xFF, 0x00, 0xFF)},
    };
    // The enum is streamed as its integer value, so a failure names the colour by number.
    for (const auto &[colour, shade] : shades)
        EXPECT_EQ(displayColour(colour), shade) << static_cast<int>(colour);
}

TEST(PowerDisplay, ATickThatChangesNothingTouchesNoControl)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    // The first tick fills the three controls before any counting starts, so the counter below
    // sees only the later ticks.
    platform.power = {PowerSource::Battery, BatteryState::High, 87};
    tick(window);

    // One counter watches all three controls, so its count is their sum.
    ChangeCounter changes;
    for (const char *name : {names::kBatteryGauge, names::kPercentLabel, names::kPowerStatusLabel})
        control<QWidget>(window, name)->installEventFilter(&changes);
    // The same reading again: no control may get a new palette or enabled state when its value
    // would not change.
    tick(window);
    EXPECT_EQ(changes.count, 0);

    // Only the charge percentage is dropped. The gauge goes disabled (one EnabledChange) and the
    // percentage label gets a new colour (one PaletteChange). The status line keeps its text and
    // colour and adds nothing, for a total of 2.
    platform.power.chargePercent.reset();
    tick(window);
    EXPECT_EQ(changes.count, 2) << "the gauge disabled and the percentage turned red";
}

TEST(PowerDisplay, ShowsALaptopUnpluggedAt87FromItsPowerSupplies)
{
    // Here the readings come from the named power-supply tree "laptop-discharging-87" rather than
    // from a PowerStatus set directly on a fake.
    test::PowerSupplyTreePlatform platform(test::powerTree("laptop-discharging-87"));
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    // A single tick is enough: the first reading fills all three controls.
    tick(window);
    EXPECT_EQ(control<QProgressBar>(window, names::kBatteryGauge)->value(), 87);
    EXPECT_TRUE(control<QProgressBar>(window, names::kBatteryGauge)->isEnabled());
    EXPECT_EQ(control<QLabel>(window, names::kPercentLabel)->text(), "87% ");
    EXPECT_EQ(textColour(control<QLabel>(window, names::kPercentLabel)), displayColour(DisplayColour::Blue));
    EXPECT_EQ(control<QLabel>(window, names::kPowerStatusLabel)->text(), "Battery OK");
    EXPECT_EQ(textColour(control<QLabel>(window, names::kPowerStatusLabel)), displayColour(DisplayColour::Green));
}

} // namespace
