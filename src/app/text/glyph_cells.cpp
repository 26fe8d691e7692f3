/*
 * Lays one line of text out as per-character cells whose edges are kept in m_edges, caches each
 * character's advance and prepared QStaticText for the current font, and draws only the characters
 * whose cells meet a paint area. setFont clears those caches and edges; setText asks
 * changedDigitCells whether only same-width digits changed and lays the line out again otherwise;
 * paint lays it out first if the edges no longer match the text.
 */
#include "app/text/glyph_cells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace velmar {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool GlyphCells::drawable(const QString &text)
{
    for (const QChar c : text) {
        // Surrogate halves, combining marks and joining characters shape together with their
        // neighbours, so drawing each alone would differ from the whole line.
        if (c.isSurrogate() || c.isMark() || c.joiningType() != QChar::Joining_None)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

void GlyphCells::setFont(const QFont &font)
{
    // m_lineHeight stays 0 until the first call, so that call measures even when the font equals
    // the default one.
    if (font == m_font && m_lineHeight > 0)
        return;
    m_font = font;
    m_glyphs.clear();
    m_advances.clear();
    m_edges.clear();
    const QFontMetricsF metrics(m_font);
    m_lineHeight = metrics.height();
    for (int digit = 0; digit < 10; ++digit)
        m_digitAdvances[digit] = metrics.horizontalAdvance(QLatin1Char(static_cast<char>('0' + digit)));
}

std::optional<QRectF> GlyphCells::setText(const QString &text)
{
    const std::optional<QRectF> cells = changedDigitCells(text);
    m_text = text;
    if (!cells)
        layOut();
    return cells;
}

std::optional<QRectF> GlyphCells::changedDigitCells(const QString &after) const
{
    // Glyphs reach a little past their advance (antialiasing): a cell takes this much on each side.
    constexpr qreal kSlack = 2.0;
    const QString &before = m_text;
    // A new length, or edges cleared by setFont, means the old cells cannot be reused.
    if (before.size() != after.size() || m_edges.size() != after.size() + 1)
        return std::nullopt;
    QRectF changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;
        // For "12:34" to "12:35", only index 4 differs; when '4' and '5' have equal advances, the
        // cell between edges 4 and 5, widened by 2 on each side, is returned.
        if (!isDigit(after[i]) || !isDigit(before[i]) ||
            m_digitAdvances[after[i].unicode() - '0'] != m_digitAdvances[before[i].unicode() - '0'])
            return std::nullopt;
        // Edges from the text layout need not grow left to right, so the smaller one is taken as
        // the left.
        const qreal left = std::min(m_edges[i], m_edges[i + 1]);
        const qreal right = std::max(m_edges[i], m_edges[i + 1]);
        changed |= QRectF(left - kSlack, 0, right - left + 2 * kSlack, m_lineHeight);
    }
    return changed;
}

void GlyphCells::layOut()
{
    m_edges.resize(m_text.size() + 1);
    if (m_edgeSource == Edges::AsLaidOut) {
        QTextLayout layout(m_text, m_font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        for (qsizetype i = 0; i <= m_text.size(); ++i)
            m_edges[i] = line.isValid() ? line.cursorToX(static_cast<int>(i)) : 0;
        return;
    }
    // Each character follows the one before by its advance, as it is drawn on its own.
    const QFontMetricsF metrics(m_font);
    qreal x = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        m_edges[i] = x;
        const QChar c = m_text[i];
        auto known = std::find_if(m_advances.cbegin(), m_advances.cend(),
                                  [c](const std::pair<QChar, qreal> &advance) { return advance.first == c; });
        if (known == m_advances.cend()) {
            m_advances.emplace_back(c, metrics.horizontalAdvance(c));
            known = std::prev(m_advances.cend());
        }
        x += known->second;
    }
    m_edges[m_text.size()] = x;
}

void GlyphCells::prepareDigits()
{
    for (char digit = '0'; digit <= '9'; ++digit)
        glyph(QLatin1Char(digit));
}

const QStaticText &GlyphCells::glyph(QChar c)
{
    const auto found = std::find_if(m_glyphs.cbegin(), m_glyphs.cend(),
                                    [c](const std::pair<QChar, QStaticText> &glyph) { return glyph.first == c; });
    if (found != m_glyphs.cend())
        return found->second;
    QStaticText text{QString(c)};
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), m_font);
    return m_glyphs.emplace_back(c, std::move(text)).second;
}

void GlyphCells::paint(QPainter &painter, const QPointF &origin, const QRect &area)
{
    if (m_edges.size() != m_text.size() + 1)
        layOut();
    const QString &text = m_text;
    const QVector<qreal> &edges = m_edges;
    // Only the characters whose cells lie in the area: a second usually repaints one or two digits.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal left = origin.x() + edges[i];
        const qreal right = origin.x() + edges[i + 1];
        // Spaces draw nothing. The 2-pixel margin matches the cell slack, and right() + 1 is the
        // area's exclusive right end.
        if (text[i].isSpace() || right + 2 < area.left() || left - 2 > area.right() + 1)
            continue;
        // On whole pixels: a glyph is then rasterised once, not once for each fraction of a pixel it starts at.
        painter.drawStaticText(QPointF(std::round(left), origin.y()), glyph(text[i]));
    }
}

} // namespace velmar
