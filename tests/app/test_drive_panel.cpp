// The drive panel of the main window: its five labels after loading and after each refresh.

#include "app/object_names.h"
#include "app/program.h"
#include "app/windows/main_window.h"
#include "app_support.h"
#include "fake_platform.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QTimer>

#include "exact_number_text.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

using velmar::MainWindow;
using velmar::makePlatform;
using velmar::NumberSeparators;
using velmar::Platform;
using velmar::Program;
namespace test = velmar::test;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// The five label texts in panel order, so a whole panel is one EXPECT_EQ; the defaulted ==
// compares field by field, and operator<< lets a failing expectation print both sides.
struct PanelTexts {
    std::string size, free, used, label, fileSystem;
    bool operator==(const PanelTexts &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const PanelTexts &t)
    {
        return out << '[' << t.size << " | " << t.free << " | " << t.used << " | " << t.label << " | " << t.fileSystem
                   << ']';
    }
};

// Looks each label up by its object-name constant and copies its current text, so the result is a
// snapshot taken at the call.
PanelTexts panel(const MainWindow &window)
{
    return {control<QLabel>(window, names::kDiskSizeLabel)->text().toStdString(),
            control<QLabel>(window, names::kFreeSpaceLabel)->text().toStdString(),
            control<QLabel>(window, names::kUsedSpaceLabel)->text().toStdString(),
            control<QLabel>(window, names::kVolumeLabelLabel)->text().toStdString(),
            control<QLabel>(window, names::kFileSystemLabel)->text().toStdString()};
}

// The window's drive refresh, as its tick runs it first.
void refreshDrive(MainWindow &window)
{
    window.refreshDrivePanel();
}

// platform and toolkit are declared before program, so they are built first and are in place when
// Program is handed them.
class DrivePanel : public ::testing::Test {
protected:
    DrivePanel()
    {
        // The body runs after program is built; these figures still count because each fixture
        // test asks for the main window afterwards. Worked: 500107862016 / 1024^3 = 465.76 GB,
        // 123456789504 / 1024^2 = 117,737.57 MB free, and the difference 376651072512 / 1024^2 =
        // 359,202.45 MB used.
        platform.total = 500107862016ULL;
        platform.available = 123456789504ULL;
        platform.label = "SYSTEM";
        platform.fileSystem = "ext4";
    }
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};
};

} // namespace

TEST_F(DrivePanel, ShowsTheDriveFromTheFirstDisplayAndFollowsIt)
{
    MainWindow &window = program.mainWindow();
    EXPECT_EQ(panel(window), (PanelTexts{"465.76 GB", "117,737.57 MB", "359,202.45 MB", "SYSTEM", "ext4"}));
    EXPECT_FALSE(control<QLabel>(window, names::kFileSystemLabel)->isVisibleTo(&window))
        << "receives the name but stays hidden";
    for (QLabel *label :
         {control<QLabel>(window, names::kDiskSizeLabel), control<QLabel>(window, names::kFreeSpaceLabel),
          control<QLabel>(window, names::kUsedSpaceLabel), control<QLabel>(window, names::kVolumeLabelLabel)})
        EXPECT_EQ(label->size(), label->sizeHint()) << "auto-size: " << label->objectName().toStdString();

    // Free space shrinks, the label goes, the user's separators are German: the next tick shows all of it.
    platform.available = 2147483648ULL;
    // An empty label from the platform shows as "(No Label)"; separators are {group, decimal}, as
    // the expected "474.892,02" shows.
    platform.label = "";
    platform.separators = {".", ","};
    // Clearing the log first leaves only this refresh's calls: one volume query, one disk query
    // and one separator query, in that order.
    platform.calls.clear();
    refreshDrive(window);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"systemVolume", "systemDiskSpace", "numberSeparators"}));
    // 2147483648 bytes is exactly 2,048 MB, whose text keeps the decimal separator with no digits
    // after it; used is 500107862016 − 2147483648 = 497960378368 bytes, 474,892.02 MB.
    EXPECT_EQ(panel(window), (PanelTexts{"465,76 GB", "2.048, MB", "474.892,02 MB", "(No Label)", "ext4"}));
    EXPECT_EQ(control<QLabel>(window, names::kFreeSpaceLabel)->size(),
              control<QLabel>(window, names::kFreeSpaceLabel)->sizeHint());

    // Both queries fail: zeros and "(No Label)", no notice, and the timer goes on.
    platform.diskOk = false;
    platform.volumeOk = false;
    refreshDrive(window);
    // With both queries failing, every figure reads as zero, shown as the decimal separator alone,
    // and the file system text is emptied.
    EXPECT_EQ(panel(window), (PanelTexts{", GB", ", MB", ", MB", "(No Label)", ""}));
    EXPECT_TRUE(toolkit.boxes.empty());
    // Exactly one running timer: a failed refresh neither stops the window's tick nor starts
    // another.
    EXPECT_EQ(test::runningTimers(window).size(), 1) << "the window's tick goes on";

    // The next good query brings the figures back.
    platform.diskOk = true;
    platform.volumeOk = true;
    // U+202F, a narrow no-break space, is a group separator of several UTF-8 bytes; the expected
    // texts show it placed whole between digit groups.
    platform.separators = {"\u202F", ","};
    refreshDrive(window);
    EXPECT_EQ(panel(window), (PanelTexts{"465,76 GB", "2\u202F048, MB", "474\u202F892,02 MB", "(No Label)", "ext4"}));
}

TEST_F(DrivePanel, VolumeLabelIsPlainTextNeverMarkup)
{
    platform.label = "<b>Data</b> & <img src=x>";
    MainWindow &window = program.mainWindow();
    EXPECT_EQ(control<QLabel>(window, names::kVolumeLabelLabel)->text().toStdString(), "<b>Data</b> & <img src=x>");
    EXPECT_EQ(control<QLabel>(window, names::kVolumeLabelLabel)->textFormat(), Qt::PlainText);
    EXPECT_EQ(control<QLabel>(window, names::kFileSystemLabel)->textFormat(), Qt::PlainText);
}

TEST(DrivePanelOnThisMachine, AgreesWithStatvfsOfTheRoot)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    FakeUiServices toolkit;
    Program program(*platform, toolkit);
    MainWindow &window = program.mainWindow();
    // Read from the same platform, so the expected texts follow whatever separators this machine
    // gives.
    const NumberSeparators separators = platform->numberSeparators();

    // Free space moves while others write: judge a tick that statvfs saw no change around.
    struct statvfs before {
    }, after{};
    bool steady = false;
    // statvfs before and after one refresh; if total and free blocks held still, the panel saw
    // those same figures, and up to 50 tries wait for a quiet moment on a busy disk.
    for (int attempt = 0; attempt < 50 && !steady; ++attempt) {
        ASSERT_EQ(statvfs("/", &before), 0);
        refreshDrive(window);
        ASSERT_EQ(statvfs("/", &after), 0);
        steady = before.f_bavail == after.f_bavail && before.f_blocks == after.f_blocks;
    }
    ASSERT_TRUE(steady) << "free space never held still for one tick";
    // Widening to 64 bits before multiplying keeps block count times fragment size from
    // overflowing a narrower field type.
    const std::uint64_t available = std::uint64_t{after.f_bavail} * after.f_frsize;
    const std::uint64_t total = std::uint64_t{after.f_blocks} * after.f_frsize;
    EXPECT_EQ(control<QLabel>(window, names::kDiskSizeLabel)->text().toStdString(),
              test::exactNumberText(total, 30, separators) + " GB");
    EXPECT_EQ(control<QLabel>(window, names::kFreeSpaceLabel)->text().toStdString(),
              test::exactNumberText(available, 20, separators) + " MB");
    EXPECT_EQ(control<QLabel>(window, names::kUsedSpaceLabel)->text().toStdString(),
              test::exactNumberText(total - available, 20, separators) + " MB");
    EXPECT_FALSE(control<QLabel>(window, names::kFileSystemLabel)->text().isEmpty())
        << "the root file system has a type";
    EXPECT_FALSE(control<QLabel>(window, names::kVolumeLabelLabel)->text().isEmpty()) << "a label or (No Label)";
    EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(DrivePanel, ASecondThatChangesADigitOfTheFiguresRepaintsOnlyThatDigit)
{
    MainWindow &window = program.mainWindow();
    // Showing the window and pumping events lets the first full paint happen before the recorder
    // is attached, so it records only the refresh.
    window.show();
    QCoreApplication::processEvents();
    QLabel *freeSpace = control<QLabel>(window, names::kFreeSpaceLabel);
    test::PaintRecorder spy(freeSpace);

    platform.available -= 4 * 1024 * 1024; // 117,737.57 MB -> 117,733.57 MB: the used space grows as much
    refreshDrive(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(freeSpace->text(), "117,733.57 MB");
    ASSERT_FALSE(spy.painted.isEmpty());
    const qreal digit = QFontMetricsF(freeSpace->font()).horizontalAdvance(QLatin1Char('8'));
    // Only one digit differs between "117,737.57" and "117,733.57", so the painted area must fit
    // one digit's advance plus a margin of 6.
    EXPECT_LE(spy.painted.boundingRect().width(), digit + 6) << "one digit's cell, not the figure";
    EXPECT_EQ(freeSpace->size(), freeSpace->sizeHint()) << "still the size of its text";
}
