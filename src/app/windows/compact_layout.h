#pragma once

#include <QObject>
#include <QPoint>
#include <QVector>

#include <vector>

class QWidget;

namespace velmar {

// A control's extent from top to bottom (the bottom row excluded), in its window's pixels.
struct VerticalSpan {
    int top;
    int bottom;
};

// The space kept below the lowest control when the controls are drawn closer: the design's smallest gap between two
// groups of controls.
constexpr int kCompactBottomMargin = 7;

// How far up each control moves (in the order given) so that all of them end at least kCompactBottomMargin above
// height. Controls that overlap or touch form a group that moves as one; the room is taken from the gaps between the
// groups (and above the first), each gap giving up the same share of itself, so no control comes over another. Where
// the controls already fit, nothing moves; where even closed gaps do not make room, every gap closes.
std::vector<int> compactShifts(const std::vector<VerticalSpan> &spans, int height);

// Draws a window's controls closer together where the screen's work area is shorter than they need (a laptop's
// 768 pixels less a bottom panel), each whole at its designed size, and back at their designed places where it is
// not. The background picture stays where it is; the clock, which paints its own piece of it, is given its new piece.
class CompactLayout : public QObject {
    Q_OBJECT

public:
    // The window's direct children, as they stand now, are the designed layout.
    explicit CompactLayout(QWidget &window);

    // Lays the controls out for a visible height of the window (the work area's bottom less the window's top).
    void fit(int height);

private:
    QWidget &m_window;
    QVector<QWidget *> m_controls;
    QVector<QPoint> m_designed;
    std::vector<VerticalSpan> m_spans;
};

} // namespace velmar
