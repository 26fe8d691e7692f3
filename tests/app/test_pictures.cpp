// The pictures the windows show are embedded at the size of their boxes, and are the painted pictures of resources/
// as the program would decode them at that size: nothing larger is decoded at start, and nothing shown changes.

#include "app/object_names.h"
#include "app/style/shared_pictures.h"
#include "app/widgets/picture_box.h"
#include "app/windows/about_window.h"
#include "app/windows/compact_layout.h"
#include "app/windows/main_window.h"
#include "app/windows/splash_window.h"
#include "app_support.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace velmar::test {
namespace {

// Decodes strictly as PNG with format guessing off, optionally scaled during decoding; converting
// both sides to RGB32 lets == compare like with like.
QImage decoded(const QString &path, const QSize &size = {})
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Visits every PictureBox among all descendants of the three windows; each embedded resource,
// decoded as is, must already have its box's size and match the source file decoded scaled to that
// size.
TEST(Pictures, EachIsEmbeddedAtItsBoxSizeAsThePaintedPictureScaledThere)
{
    FakeProgram fake;
    Program &program = fake.program;
    int boxes = 0;
    const std::vector<QWidget *> windows = {&program.splashWindow(), &program.mainWindow(), &program.aboutWindow()};
    for (QWidget *window : windows) {
        for (QWidget *child : window->findChildren<QWidget *>()) {
            const auto *box = dynamic_cast<PictureBox *>(child);
            if (!box)
                continue;
            ++boxes;
            SCOPED_TRACE(box->objectName().toStdString() + " " + box->resource().toStdString());
            const QImage embedded = decoded(box->resource());
            ASSERT_FALSE(embedded.isNull());
            EXPECT_EQ(embedded.size(), box->size());
            // VELMAR_RESOURCES is a string literal joined to "/" inside QStringLiteral; only the
            // file name of the embedded path is kept.
            const QString painted = QStringLiteral(VELMAR_RESOURCES "/") + QFileInfo(box->resource()).fileName();
            EXPECT_TRUE(embedded == decoded(painted, box->size())) << "resources/shown/ is older than resources/";
        }
    }
    EXPECT_EQ(boxes, 4); // the splash's, the background, the percent picture and the About window's
}

namespace names = object_names;

// What the screen shows of a window: its backing store, as the repaints left it.
QImage onScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window painted whole, its pictures decoded anew.
QImage paintedWhole(QWidget &window)
{
    // QWidget::grab renders the whole widget tree afresh, independent of what earlier partial
    // repaints left.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One change to the shown main window, and whether its repaint may decode the pictures again.
struct RepaintRow {
    const char *what;
    bool reachesBeyondPieces; // a repaint the kept pieces cannot serve: the pictures are decoded again
    std::function<void(FakeProgram &, MainWindow &)> change;
};

const RepaintRow kRepaints[] = {
    {"a drive figure changes", false,
     [](FakeProgram &fake, MainWindow &window) {
         fake.platform.available -= 10 * 1024 * 1024;
         window.refreshDrivePanel();
     }},
    {"the volume label and a figure take wider shapes", false,
     [](FakeProgram &fake, MainWindow &window) {
         fake.platform.label = "A LONGER VOLUME LABEL";
         // Dividing free space by 1000 gives the figure fewer digits, so its label's shape changes
         // along with the volume label's.
         fake.platform.available /= 1000;
         window.refreshDrivePanel();
     }},
    {"the battery texts and gauge change", false,
     [](FakeProgram &fake, MainWindow &window) {
         fake.platform.power = {PowerSource::Battery, BatteryState::Low, 9};
         window.refreshPower();
     }},
    {"a button is held down", false,
     [](FakeProgram &, MainWindow &window) { control<QPushButton>(window, names::kShutdownButton)->setDown(true); }},
    {"the slider's thumb moves", false,
     [](FakeProgram &, MainWindow &window) {
         auto *slider = control<QSlider>(window, names::kOpacitySlider);
         slider->setValue(slider->minimum());
     }},
    {"the palette changes and back", true,
     [](FakeProgram &, MainWindow &window) {
         // Switching to a changed palette and back repaints the whole window; the wait lets the
         // changed palette paint before it is undone.
         const QPalette designed = window.palette();
         QPalette changed = designed;
         changed.setColor(QPalette::Window, Qt::darkRed);
         window.setPalette(changed);
         QTest::qWait(10);
         window.setPalette(designed);
     }},
    {"the controls stand closer on a short screen and back", true,
     [](FakeProgram &, MainWindow &window) {
         // The CompactLayout is found among the window's direct children; fitting to 60 pixels
         // less than the window's height and then to its full height moves the controls and back.
         CompactLayout *compact = nullptr;
         for (QObject *child : window.children()) {
             if (auto *layout = dynamic_cast<CompactLayout *>(child))
                 compact = layout;
         }
         ASSERT_NE(compact, nullptr);
         compact->fit(window.height() - 60);
         QTest::qWait(10);
         compact->fit(window.height());
     }},
};

TEST(Pictures, TheShownBackgroundKeepsOnlyThePiecesRepaintsNeedAndTheyPaintWhatTheWholePictureWould)
{
    // Each row builds a fresh FakeProgram, so one row's changes never carry into the next.
    for (const RepaintRow &row : kRepaints) {
        SCOPED_TRACE(row.what);
        FakeProgram fake;
        fake.platform.total = 500'107'862'016ull;
        fake.platform.available = 123'456'789'504ull;
        SplashWindow &splash = fake.program.splashWindow();
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        forgetUnusedPictures(); // what windows of earlier tests left in the shared pictures
        // Counting from after the cleanup and before the hand-over isolates the main window's own
        // decodes.
        const std::size_t beforeShown = picturesDecoded();
        // The splash hands over from its timer, as the program does.
        QTimer::singleShot(0, &splash, [&splash] { splash.handOver(); });
        ASSERT_TRUE(QTest::qWaitFor([&fake] { return fake.program.mainWindowLoaded(); }, 2000));
        MainWindow &window = fake.program.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The power texts and percent picture are refreshed and given time to paint before
        // anything is measured.
        window.refreshPower();
        QTest::qWait(10);
        const std::vector<PictureBox *> boxes = {control<PictureBox>(window, names::kBackgroundPicture),
                                                 control<PictureBox>(window, names::kPercentPicture)};
        // Waits up to 2 s for both boxes to release their whole picture, then requires that no
        // shared copy at the box's size remains and that each keeps a non-empty region smaller
        // than its rectangle.
        const auto noneHeld = [&boxes](const char *when) {
            const auto letGo = [&boxes] {
                return std::none_of(boxes.begin(), boxes.end(),
                                    [](const PictureBox *box) { return box->holdsPicture(); });
            };
            EXPECT_TRUE(QTest::qWaitFor(letGo, 2000)) << when;
            for (const PictureBox *box : boxes) {
                SCOPED_TRACE(box->objectName().toStdString() + " " + when);
                EXPECT_FALSE(box->holdsPicture());
                EXPECT_FALSE(pictureShared(box->resource(), box->size()));
                EXPECT_FALSE(box->keptRegion().isEmpty()) << "the pieces under the controls standing on it";
                EXPECT_FALSE((QRegion(box->rect()) - box->keptRegion()).isEmpty()) << "only pieces are kept";
            }
        };
        noneHeld("once shown");
        // Exactly one decode per box while the window first appears.
        EXPECT_EQ(picturesDecoded() - beforeShown, boxes.size()) << "the window's first paints decoded a picture twice";

        const std::size_t decoded = picturesDecoded();
        row.change(fake, window);
        QTest::qWait(10);
        // Rows marked reachesBeyondPieces must decode again; all others must be served from the
        // kept pieces with no decode at all.
        if (row.reachesBeyondPieces)
            EXPECT_GT(picturesDecoded(), decoded);
        else
            EXPECT_EQ(picturesDecoded(), decoded) << "a repaint under a control decoded the picture again";
        noneHeld("after the repaint");

        const QImage shown = onScreen(window);
        ASSERT_FALSE(shown.isNull());
        // The screen after partial repaints must equal a fresh full render pixel for pixel, so the
        // kept pieces painted exactly what the whole picture would.
        EXPECT_TRUE(shown == paintedWhole(window)) << "the screen differs from the window painted whole";
    }
}

} // namespace
} // namespace velmar::test
