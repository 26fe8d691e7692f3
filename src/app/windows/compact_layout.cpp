/*
 * Moves a window's controls up to fit a shorter visible height. compactShifts sorts the spans by
 * top, sums the gaps between groups of touching or overlapping spans, and lifts each control by
 * one common share of the gaps above it. CompactLayout records the designed places and spans once,
 * and fit applies the shifts to those places, so fitting again to a taller height puts them back.
 */
#include "app/windows/compact_layout.h"

#include "app/object_names.h"
#include "app/widgets/clock_label.h"
#include "app/widgets/picture_box.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmar {

std::vector<int> compactShifts(const std::vector<VerticalSpan> &spans, int height)
{
    std::vector<int> shifts(spans.size(), 0);
    if (spans.empty())
        return shifts;
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&spans](std::size_t a, std::size_t b) { return spans[a].top < spans[b].top; });

    // Walk down the controls: the gap above each group, and the sum of the gaps above each control.
    std::vector<int> gapsAbove(spans.size(), 0);
    int gaps = 0;
    int groupBottom = 0;
    for (const std::size_t i : order) {
        // A top equal to groupBottom touches the group, since the bottom row is excluded, so it
        // opens no gap.
        if (spans[i].top > groupBottom)
            gaps += spans[i].top - groupBottom;
        groupBottom = std::max(groupBottom, spans[i].bottom);
        gapsAbove[i] = gaps;
    }
    const int needed = groupBottom + kCompactBottomMargin - height;
    if (needed <= 0 || gaps == 0)
        return shifts;
    // With gaps of 20 and 10 and needed 15, share is 0.5: a control below both rises 15, and one
    // below only the first rises 10.
    const double share = std::min(1.0, static_cast<double>(needed) / gaps);
    for (std::size_t i = 0; i < spans.size(); ++i)
        shifts[i] = static_cast<int>(std::lround(gapsAbove[i] * share));
    return shifts;
}

CompactLayout::CompactLayout(QWidget &window) : QObject(&window), m_window(window)
{
    for (QObject *child : window.children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // The background picture is skipped, so it never moves and adds no span.
        if (!control || control->isWindow() || control->objectName() == QLatin1String(object_names::kBackgroundPicture))
            continue;
        m_controls.append(control);
        m_designed.append(control->pos());
        m_spans.push_back({control->y(), control->y() + control->height()});
    }
}

void CompactLayout::fit(int height)
{
    const std::vector<int> shifts = compactShifts(m_spans, height);
    bool moved = false;
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        // Each fit starts from the designed place, not the current one, so repeated fits do not
        // add up.
        const QPoint place = m_designed[i] - QPoint(0, shifts[static_cast<std::size_t>(i)]);
        if (m_controls[i]->pos() != place) {
            m_controls[i]->move(place);
            moved = true;
        }
    }
    if (!moved)
        return;

    // The clock paints the piece of the background picture behind it itself: the piece where it now stands.
    auto *clock =
        m_window.findChild<ClockLabel *>(QString::fromLatin1(object_names::kClockLabel), Qt::FindDirectChildrenOnly);
    const auto *background = m_window.findChild<PictureBox *>(QString::fromLatin1(object_names::kBackgroundPicture),
                                                              Qt::FindDirectChildrenOnly);
    if (clock && background)
        clock->standOn(*background);
}

} // namespace velmar
