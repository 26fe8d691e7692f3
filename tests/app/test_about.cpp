// The About window: one instance, opened by ABOUT, hidden by Close, at its fixed place with its fixed texts.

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
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app/windows/power_panel.h"
#include "app_support.h"
#include "fake_platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// Members are built in the order declared, so platform and toolkit exist before program is
// constructed over them; each test gets fresh ones.
class About : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};

    // The top-level About windows that exist.
    static std::vector<AboutWindow *> aboutWindows()
    {
        std::vector<AboutWindow *> found;
        // Scanning every top-level widget, not asking Program, also finds a stray second
        // AboutWindow, which the one-instance checks rely on.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *about = dynamic_cast<AboutWindow *>(widget))
                found.push_back(about);
        }
        return found;
    }
};

} // namespace

TEST_F(About, AboutCloseAboutShowsTheOneWindowAgain)
{
    MainWindow &main = program.mainWindow();
    main.show();
    EXPECT_FALSE(program.aboutWindowLoaded()) << "not created before the first ABOUT";

    control<QPushButton>(main, names::kAboutButton)->click();
    // The second press comes while the window is already shown; the count of one below shows it
    // reuses the window instead of making another.
    control<QPushButton>(main, names::kAboutButton)->click(); // while it is shown
    ASSERT_EQ(aboutWindows().size(), 1u);
    AboutWindow *about = aboutWindows().front();
    EXPECT_TRUE(about->isVisible());
    // No parent, not modal and an enabled main window: the About window neither belongs to the
    // main window nor blocks it.
    EXPECT_EQ(about->parentWidget(), nullptr) << "no owner";
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(main.isEnabled());

    // A position the window's fixed geometry would not give, so finding it at 200,150 after the
    // next ABOUT proves that showing it again keeps the dragged place.
    about->move(200, 150); // as the user may drag it
    control<QPushButton>(*about, names::kAboutCloseButton)->click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(aboutWindows(), std::vector<AboutWindow *>{about}) << "Close hides, it does not unload";

    control<QPushButton>(main, names::kAboutButton)->click();
    EXPECT_EQ(aboutWindows(), std::vector<AboutWindow *>{about});
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), QPoint(200, 150)) << "shown again where it was";
    // None of the three presses or Close opened a message box.
    EXPECT_TRUE(toolkit.boxes.empty());
    EXPECT_EQ(platform.count("systemVolume"), 1u) << "the main window's load steps are not run again";
}

TEST_F(About, WindowPlaceTitleAndTexts)
{
    control<QPushButton>(program.mainWindow(), names::kAboutButton)->click();
    AboutWindow &about = program.aboutWindow();
    EXPECT_EQ(about.windowTitle(), "About Velmar");
    EXPECT_EQ(about.geometry(), QRect(385, 276, 457, 276)) << "client area at its fixed place and size";
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = about.windowFlags();
    // Masking with Qt::WindowType_Mask keeps only the type bits, so the hint flags tested next
    // don't disturb the comparison with Qt::Window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a window of its own, with its own taskbar button";
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Row {
        const char *name;
        const char *text;
        QRect pixels;
    };
    // Each label is found by its object name and checked for its text and its rectangle in the
    // window.
    const Row labels[] = {
        {names::kAboutYear, "2008", {312, 128, 65, 25}},
        {names::kAboutVersion, "Version  2.0", {280, 96, 121, 25}},
        {names::kAboutProduct, "Velmar Orbisk", {232, 64, 201, 41}},
        {names::kAboutPresents, "Velmar Software Presents:", {208, 24, 217, 57}},
    };
    for (const Row &row : labels) {
        auto *label = about.findChild<QLabel *>(row.name);
        ASSERT_NE(label, nullptr) << row.name;
        EXPECT_EQ(label->text().toStdString(), row.text) << row.name;
        EXPECT_EQ(label->geometry(), row.pixels) << row.name;
    }
    auto *picture = about.findChild<PictureBox *>(names::kAboutPicture);
    ASSERT_NE(picture, nullptr);
    // The window is 276 high, and 64 + 225 = 289, so 13 pixels of the picture fall outside it.
    EXPECT_EQ(picture->geometry(), QRect(0, 64, 313, 225)) << "its lower part lies below the window and is cut off";

    QPushButton *close = control<QPushButton>(about, names::kAboutCloseButton);
    EXPECT_EQ(close->objectName(), names::kAboutCloseButton);
    EXPECT_EQ(close->text(), "Close");
    EXPECT_EQ(close->geometry(), QRect(344, 240, 97, 25));
    // Close is not the default button; Enter and Space still press it because it holds the focus,
    // as the key test below shows.
    EXPECT_FALSE(close->isDefault());
    EXPECT_EQ(about.focusWidget(), close) << "the only control that takes the focus holds it";

    // Stacking, front to back: Close, the four labels, the picture.
    const QObjectList children = about.children();
    const std::vector<QObject *> frontToBack{close,
                                             control<QLabel>(about, names::kAboutYear),
                                             control<QLabel>(about, names::kAboutVersion),
                                             control<QLabel>(about, names::kAboutProduct),
                                             control<QLabel>(about, names::kAboutPresents),
                                             picture};
    // In Qt a later entry in children() is stacked above an earlier one, so each item listed
    // further back must have a smaller index than the one before it.
    for (std::size_t i = 1; i < frontToBack.size(); ++i)
        EXPECT_LT(children.indexOf(frontToBack[i]), children.indexOf(frontToBack[i - 1]));
}

TEST_F(About, EnterAndSpaceCloseEscapeDoesNot)
{
    struct Row {
        const char *name;
        Qt::Key key;
        bool hidden;
    };
    const Row rows[] = {
        {"escape-does-nothing", Qt::Key_Escape, false},
        {"enter-presses-close", Qt::Key_Return, true},
        {"space-presses-close", Qt::Key_Space, true},
    };
    // The same window serves every row: Escape comes first because it leaves the window shown, and
    // each later ABOUT press shows it again after the previous row hid it.
    for (const Row &row : rows) {
        control<QPushButton>(program.mainWindow(), names::kAboutButton)->click();
        AboutWindow &about = program.aboutWindow();
        ASSERT_TRUE(about.isVisible()) << row.name;
        auto *close = control<QPushButton>(about, names::kAboutCloseButton);
        // The spy counts clicked signals, telling a key that presses Close apart from one that
        // hides the window some other way.
        QSignalSpy clicks(close, &QPushButton::clicked);
        QTest::keyClick(close, row.key);
        EXPECT_EQ(clicks.count(), row.hidden ? 1 : 0) << row.name << ": the key presses Close, or nothing";
        EXPECT_EQ(about.isHidden(), row.hidden) << row.name;
    }
}

TEST_F(About, ClosedByItsCloseBoxTheNextAboutLoadsItAnew)
{
    control<QPushButton>(program.mainWindow(), names::kAboutButton)->click();
    AboutWindow *first = &program.aboutWindow();
    // close() stands for the window's close box, unlike the Close button, which only hides; the
    // window is then deleted, but only once deferred deletes are delivered.
    first->close();
    // Without delivering the DeferredDelete event, the old window would still be among the
    // top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(program.aboutWindowLoaded());
    EXPECT_TRUE(aboutWindows().empty());

    control<QPushButton>(program.mainWindow(), names::kAboutButton)->click();
    ASSERT_EQ(aboutWindows().size(), 1u);
    EXPECT_TRUE(program.aboutWindow().isVisible());
    // A freshly loaded window takes the fixed geometry again.
    EXPECT_EQ(program.aboutWindow().geometry(), QRect(385, 276, 457, 276));
}
