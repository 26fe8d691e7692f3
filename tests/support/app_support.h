#pragma once

// Shared set-up of the window tests: the program with a fake platform and toolkit, and controls found by their object
// names, as users' tools and accessibility find them.

#include "app/program.h"
#include "fake_platform.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QTimer>
#include <QString>

#include <stdexcept>
#include <string>

namespace velmar::test {

// The control of window with this object name; throws (failing the test) when there is none.
template <typename Control> Control *control(const QObject &window, const char *name)
{
    // By name first, then by kind: the program's own controls carry no meta-object of their own.
    auto *found = dynamic_cast<Control *>(window.findChild<QObject *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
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

// The program with recording fakes of the system and the toolkit.
struct FakeProgram {
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};
};

// Records the region each paint of a widget asks for.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace velmar::test
