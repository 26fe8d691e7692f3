#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QVector>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace velmar {

// One line of text as cells, one per character, each character laid out once in the font and drawn on whole pixels.
// The strip rewrites its drive figures and its clock every second, and most seconds only a digit or two changes for
// digits as wide: setText then names just those cells for repainting, and paint draws only the characters whose cells
// the repaint reaches. A character laid out once is a glyph rasterised once, not once for each fraction of a pixel it
// could start at.
class GlyphCells {
public:
    // Where the cells' edges come from: the text layout of the whole line, or each character's own advance after the
    // one before (as the characters are drawn one at a time).
    enum class Edges { AsLaidOut, ByAdvance };

    explicit GlyphCells(Edges edges) : m_edgeSource(edges) {}

    // Whether text can be drawn a character at a time with the same result as whole: no character joins its
    // neighbours (Arabic), carries a mark (Devanagari vowel signs) or runs right to left.
    static bool drawable(const QString &text);

    // The font of the cells; a new one forgets every character and edge laid out in the old.
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    qreal lineHeight() const { return m_lineHeight; }

    // Takes text as the line. Gives the cells to repaint, from the line's top-left, when only ASCII digits changed,
    // each for a digit of the same advance (every other character stays where it was; an empty rectangle when nothing
    // changed). Gives nothing when the line's shape changed: its cells are then laid out anew.
    std::optional<QRectF> setText(const QString &text);
    const QString &text() const { return m_text; }

    // Lays the ten digits out now: the first time a digit shows later costs no layout in that second.
    void prepareDigits();

    // Draws the characters whose cells meet area, the line's top-left at origin, with the painter's pen.
    void paint(QPainter &painter, const QPointF &origin, const QRect &area);

private:
    std::optional<QRectF> changedDigitCells(const QString &after) const;
    void layOut();
    const QStaticText &glyph(QChar c);

    Edges m_edgeSource;
    QFont m_font;
    qreal m_lineHeight = 0;
    std::array<qreal, 10> m_digitAdvances{};
    // By character, in m_font. A line holds a dozen characters or so, for the whole run: short lists cost a few
    // dozen bytes where a hash table costs half a kilobyte, and a search of a dozen entries is as quick.
    std::vector<std::pair<QChar, qreal>> m_advances;
    std::vector<std::pair<QChar, QStaticText>> m_glyphs; // laid out in m_font
    QString m_text;
    QVector<qreal> m_edges; // of m_text: each character's left edge and, last, the line's right end
};

} // namespace velmar
