#pragma once

// Shared set-up of the window tests: the program with a fake platform and toolkit, and controls found by their object
// names, as users' tools and accessibility find them.

#include "app/program.h"
#include "app/windows/main_window.h"
#include "fake_platform.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace velmar::test {

// The control of window with this object name, in the window or one of its panels; throws (failing the test) when
// there is none of that kind.
template <typename Control> Control *control(const QObject &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no control named ") + name + " of that kind in " +
                               window.objectName().toStdString());
    return found;
}

// The window's running timers (its one tick once loaded).
inline QList<QTimer *> runningTimers(const QObject &window)
{
    QList<QTimer *> running;
    for (QTimer *timer : window.findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            running.append(timer);
    }
    return running;
}

// One second of the window: its one running timer fires, through the program's handler wiring.
inline void tick(MainWindow &window)
{
    const QList<QTimer *> running = runningTimers(window);
    if (running.size() != 1)
        throw std::logic_error("the main window runs " + std::to_string(running.size()) + " timers, not its one tick");
    QMetaObject::invokeMethod(running.front(), "timeout", Qt::DirectConnection);
}

// The program with recording fakes of the system and the toolkit.
struct FakeProgram {
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};
};

// Records the paints of a widget: the region they asked for, and how many there were.
class PaintRecorder : public QObject {
    Q_OBJECT

public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;
    int events = 0;

    void clear()
    {
        painted = QRegion();
        events = 0;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++events;
        }
        return false;
    }
};

} // namespace velmar::test
