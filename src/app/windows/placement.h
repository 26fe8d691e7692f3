#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <functional>

class QScreen;
class QWidget;

namespace velmar {

// The strip keeps this gap to the right edge of the work area, as it has on a 1280 x 800 screen (1012 + 265 = 1277).
constexpr int kStripRightGap = 3;

// Where the strip stands on a screen, in the screen's logical pixels: against the right edge of the work area (the
// screen less its panels) with the gap above, at the work area's top. A work area that misses the screen (a figure
// the window manager has not brought up to date) counts as the whole screen; on a screen narrower than the strip its
// left edge stays in view, where the captions begin.
QRect stripGeometry(const QRect &screen, const QRect &workArea, const QSize &strip);

// The work area of one screen: its part of what the window manager leaves free of panels. Qt's figure on X11 is
// the screen's geometry intersected with the desktop's one work area (_NET_WORKAREA).
QRect workAreaOf(const QScreen &screen);

// Keeps a top-level window at its place on the primary screen: places it at once, and again shortly after each
// change of the screens (a resolution, a monitor plugged in or out, the primary moved to another monitor, a panel
// added or gone, a new scale). Between changes the window stays where the user moved it. fitHeight, when given, is
// told each time how much of the window's height the work area shows.
class ScreenFollower : public QObject {
    Q_OBJECT

public:
    explicit ScreenFollower(QWidget &window, std::function<void(int)> fitHeight = {});

    // Moves the window to its place on the primary screen now.
    void placeNow();

private:
    void watchScreens();
    void screensChanged();

    QWidget &m_window;
    std::function<void(int)> m_fitHeight;
    QTimer m_settle; // a change comes as several signals: the window moves once, when they are over
};

} // namespace velmar
