// What assistive tools are told: the strip a window, the About window a dialog, the clock a label named by its line,
// the hidden labels left out.

#include "app/object_names.h"
#include "app/program.h"
#include "app/widgets/clock_label.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app_support.h"

#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

using namespace velmar;
using velmar::test::control;

namespace names = velmar::object_names;

TEST(Accessibility, WindowsAndTheClockHaveTheirRolesAndTheHiddenLabelsAreLeftOut)
{
    // The window is built directly over the fake program and shown, so the visibility checks in
    // the walk below test something.
    test::FakeProgram fake;
    MainWindow window(fake.program);
    window.show();

    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::Window);
    EXPECT_EQ(strip->text(QAccessible::Name), "Velmar Orbisk");

    auto *clock = control<ClockLabel>(window, names::kClockLabel);
    // The accessible name carries the time and date of the line set here, joined by one space.
    clock->setLine(clockLine("03:18:51", "12/13/26"));
    QAccessibleInterface *clockInterface = QAccessible::queryAccessibleInterface(clock);
    ASSERT_NE(clockInterface, nullptr);
    EXPECT_EQ(clockInterface->role(), QAccessible::StaticText);
    EXPECT_EQ(clockInterface->text(QAccessible::Name), "03:18:51 12/13/26");
    // A non-negative index means the clock is a direct child of the strip's interface, not nested
    // in a panel.
    EXPECT_GE(strip->indexOfChild(clockInterface), 0);

    // Every control the strip names can show, its panels' too; the two hidden labels are not among them.
    int labels = 0;
    // A std::function rather than a plain lambda, so the walk can call itself for each child;
    // every child must map to a visible QWidget and report back the index it was reached by.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface *child = parent->child(i);
            ASSERT_NE(child, nullptr);
            const auto *widget = qobject_cast<QWidget *>(child->object());
            ASSERT_NE(widget, nullptr);
            SCOPED_TRACE(widget->objectName().toStdString());
            EXPECT_FALSE(widget->isHidden());
            EXPECT_EQ(parent->indexOfChild(child), i);
            // The comparison yields 0 or 1, so only static-text children add to the count.
            labels += child->role() == QAccessible::StaticText;
            walk(child);
        }
    };
    walk(strip);
    for (const char *hidden : {names::kFileSystemCaption, names::kFileSystemLabel}) {
        QWidget *label = control<QLabel>(window, hidden);
        QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(label->parentWidget());
        // An index of -1 means the hidden label's parent does not list it among its children.
        EXPECT_EQ(parent->indexOfChild(QAccessible::queryAccessibleInterface(label)), -1) << hidden;
    }
    EXPECT_GE(labels, 10) << "the drive panel's, the question's, the frame's and the power labels, and the clock";

    // The About window is taken from the program without an ABOUT press and checked without being
    // shown.
    AboutWindow &about = fake.program.aboutWindow();
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(&about);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "About Velmar");
}
