// The window runs all day: a tick repaints only what changed, never the whole window, and never rescales a picture.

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

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::control;

namespace names = velmar::object_names;

namespace {

} // namespace

TEST(Repaint, ATickRepaintsOnlyTheLabelsWhoseTextChanged)
{
    test::FakePlatform platform;
    // Fixed drive figures, so that a refresh without a change in them produces the same label
    // texts.
    platform.total = 500'107'862'016ull;
    platform.available = 123'456'789'504ull;
    test::FakeUiServices toolkit;
    Program program(platform, toolkit);
    // The window is shown so that paint events really happen; the short waits let the pending
    // paints run before anything is measured.
    program.showMainWindow();
    MainWindow &window = program.mainWindow();
    QTest::qWait(10);
    // Pictures decoded so far, taken after the first paint; any later rise means a picture was
    // scaled again.
    const std::size_t decoded = picturesDecoded();

    // The recorder sits on the background picture, which lies under the labels, so a repaint of a
    // label's area shows up in its painted region.
    test::PaintRecorder spy(control<PictureBox>(window, names::kBackgroundPicture));
    window.refreshPower(); // the first reading of the power state fills its labels
    QTest::qWait(10);

    // The setup's own paints are discarded, so only the refreshes below are measured.
    spy.clear();
    window.refreshDrivePanel();
    window.refreshPower();
    QTest::qWait(10);
    EXPECT_EQ(spy.events, 0) << "unchanged figures repainted the background";

    platform.available -= 1024 * 1024 * 10; // ten megabytes fewer: the free and used labels change
    window.refreshDrivePanel();
    QTest::qWait(10);
    // The two labels' geometries are in their parent's coordinates. Translating them by minus the
    // background's position brings them into the background's own coordinates, where spy.painted
    // is recorded.
    const QRegion changed = QRegion(control<QLabel>(window, names::kFreeSpaceLabel)->geometry()) +
                            control<QLabel>(window, names::kUsedSpaceLabel)->geometry();
    EXPECT_GT(spy.events, 0);
    // Subtracting the two labels' areas from everything painted must leave nothing; any remainder
    // means some other area was repainted.
    EXPECT_TRUE(
        (spy.painted - changed.translated(-control<PictureBox>(window, names::kBackgroundPicture)->pos())).isEmpty())
        << "painted beyond the two changed labels";
    // A full repaint would span the whole window height, so a painted box under a quarter of it
    // rules that out.
    EXPECT_LT(spy.painted.boundingRect().height(), window.height() / 4);
    EXPECT_EQ(picturesDecoded(), decoded) << "the background was scaled again";
}
