#include "app/windows/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace velmar {

namespace {

// How long the screens are left to settle after a change before the window moves: xrandr and the window manager
// report one change in several steps (the monitors, then the work area).
constexpr int kSettleMs = 150;

// The part of the screen the strip goes on: its work area, or the whole screen where that misses it.
QRect usableArea(const QRect &screen, const QRect &workArea)
{
    const QRect area = workArea.intersected(screen);
    return area.isEmpty() ? screen : area;
}

} // namespace

QRect stripGeometry(const QRect &screen, const QRect &workArea, const QSize &strip)
{
    const QRect area = usableArea(screen, workArea);
    const int x = std::max(area.left(), area.right() + 1 - kStripRightGap - strip.width());
    return {QPoint(x, area.top()), strip};
}

QRect workAreaOf(const QScreen &screen)
{
    return screen.availableGeometry().intersected(screen.geometry());
}

ScreenFollower::ScreenFollower(QWidget &window, std::function<void(int)> fitHeight)
    : QObject(&window), m_window(window), m_fitHeight(std::move(fitHeight))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { placeNow(); });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { screensChanged(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { screensChanged(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { screensChanged(); });
    watchScreens();
    placeNow();
}

void ScreenFollower::placeNow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = usableArea(screen->geometry(), workAreaOf(*screen));
    const QRect place = stripGeometry(screen->geometry(), area, m_window.size());
    if (m_window.pos() != place.topLeft())
        m_window.move(place.topLeft());
    if (m_fitHeight)
        m_fitHeight(area.bottom() + 1 - place.top());
}

void ScreenFollower::watchScreens()
{
    // Each screen once: a screen added later is watched from the change that added it.
    for (QScreen *screen : QGuiApplication::screens()) {
        disconnect(screen, nullptr, this, nullptr);
        connect(screen, &QScreen::geometryChanged, this, [this] { screensChanged(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { screensChanged(); });
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { screensChanged(); });
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, [this] { screensChanged(); });
    }
}

void ScreenFollower::screensChanged()
{
    watchScreens();
    m_settle.start();
}

} // namespace velmar
