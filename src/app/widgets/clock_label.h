#pragma once

#include "app/text/glyph_cells.h"
#include "clock/clock_line.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QVector>
#include <QWidget>

namespace velmar {

class PictureBox;

// The clock line: the time of day, then the date, in a fixed box. The time stands on the first line after two
// spaces, the date on the second, each whole: a line breaks only between the two, and where a part is still too wide
// (or the two lines too tall) that line's font is scaled down just enough, each line on its own. The window runs all
// day, so the layout is kept from second to second and only the cells of the characters that changed are repainted.
class ClockLabel : public QWidget {
    Q_OBJECT

public:
    ClockLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font, const QColor &colour);

    // Shows a new clock line; nothing is repainted where nothing changed.
    void setLine(const ClockLine &line);

    // The clock line as text (ClockLine::text); empty before the first line.
    QString text() const { return m_text; }

    // The font the time is drawn in now (the designed one, or smaller where it would not fit), and the date's: each
    // line is sized on its own, so a long time does not make the date smaller too.
    QFont fittedFont() const { return m_fitted; }
    QFont dateFont() const { return m_lines.size() == 2 ? m_lines[1].font : m_fitted; }

    // Where each line of text is drawn, in the widget's coordinates: one line, or the time's and the date's.
    QVector<QRectF> lineRects() const;

    // The picture that stands behind the clock, cut to its box. With one, the clock paints it under its text itself,
    // so a second's repaint of a digit leaves the controls beneath alone; without one it is transparent.
    void setBackdrop(const QPixmap &backdrop);

    // Takes its backdrop from the sibling picture it stands on, when nothing else stands between: its piece of it.
    void standOn(const PictureBox &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line {
        GlyphCells cells{GlyphCells::Edges::AsLaidOut};
        QStaticText layout; // the whole line, for text whose characters shape together
        QPointF origin;     // top-left of the line
        qreal width = 0;
        QFont font;               // the line's own fitted font
        qreal height = 0;         // of that font
        bool byCharacter = false; // drawn character by character: no character joins or reorders with another
    };

    void layOut();
    void addLine(const QString &text, qreal top, const QFont &font);
    bool repaintChangedCells(Line &line, const QString &text);
    void paintLine(QPainter &painter, Line &line, const QRect &area);

    QPixmap m_backdrop;

    QFont m_designed;
    QFont m_fitted;
    QString m_timeLine;
    QString m_date;
    QString m_text;
    QVector<Line> m_lines;
};

} // namespace velmar
