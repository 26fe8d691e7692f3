#include "app/qt_toolkit.h"

#include "app/os/memory_release.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>

namespace velmar {

namespace {

// Declared before a box: once the box has gone, with its window and backing store, what it used goes back to the
// system too (a box is rare; what it needed is not kept for the rest of the run): the drawings it left in Qt's
// pixmap cache, the icon themes Qt read to find the box's icon (the same search paths set again make Qt forget them
// and read them anew at the next box), the heap, and the pages of Qt's code, the icon's plug-ins and the font it
// read.
struct ReturnFreedMemoryAfterwards {
    ReturnFreedMemoryAfterwards() = default;
    ReturnFreedMemoryAfterwards(const ReturnFreedMemoryAfterwards &) = delete;
    ReturnFreedMemoryAfterwards &operator=(const ReturnFreedMemoryAfterwards &) = delete;
    ~ReturnFreedMemoryAfterwards()
    {
        QPixmapCache::clear();
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
        giveBackWorkingSet();
        returnFreedMemory();
    }
};

} // namespace

bool QtToolkit::confirm(const std::string &title, const std::string &text)
{
    const ReturnFreedMemoryAfterwards afterwards;
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title), QString::fromStdString(text));
    box.setObjectName(QStringLiteral("messageBox"));
    QPushButton *yes = box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    // Enter presses Yes; Escape or the close box mean No.
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void QtToolkit::showError(const std::string &title, const std::string &text)
{
    const ReturnFreedMemoryAfterwards afterwards;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text));
    box.setObjectName(QStringLiteral("messageBox"));
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
}

void QtToolkit::endProgram(int status)
{
    // Leaves the event loop: timers stop, main() tears every window down, no window's closing logic runs.
    QCoreApplication::exit(status);
}

} // namespace velmar
