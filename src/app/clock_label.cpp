#include "app/clock_label.h"

#include "app/controls.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmar {

namespace {

// The two spaces that stand before the time and between the time and the date.
const QString kGap = QStringLiteral("  ");

// The smallest size the font is scaled down to; below it a part may be cut rather than become unreadable.
constexpr int kSmallestClockPixelSize = 8;

qreal lineWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

ClockLabel::ClockLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font,
                       const QColor &colour)
    : QWidget(parent), m_designed(font), m_fitted(font)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

QVector<QRectF> ClockLabel::lineRects() const
{
    QVector<QRectF> rects;
    for (const Line &line : m_lines)
        rects.append(QRectF(line.origin, QSizeF(line.width, line.height)));
    return rects;
}

void ClockLabel::setBackdrop(const QPixmap &backdrop)
{
    m_backdrop = backdrop;
    setAttribute(Qt::WA_OpaquePaintEvent, !m_backdrop.isNull());
    update();
}

void ClockLabel::setReading(const QString &time, const QString &date)
{
    if (time == m_time && date == m_date)
        return;
    const bool sameShape = !m_lines.isEmpty() && date == m_date && m_lines.size() == 2;
    m_time = time;
    m_date = date;
    const QString timeLine = kGap + time;
    m_text = timeLine + kGap + date;
    // A screen reader reads the two lines, without the blanks that pad them.
    setAccessibleName(time + QLatin1Char(' ') + date);
    // Usually only a digit or two of the time changed, each as wide as the one before: the layout holds, and only
    // those characters' cells are repainted.
    if (sameShape && repaintChangedCells(m_lines[0], timeLine))
        return;
    layOut();
    update();
}

bool ClockLabel::repaintChangedCells(Line &line, const QString &text)
{
    // Only a digit for a digit of the same width keeps every other character where it was.
    const auto changed = changedDigitCells(line.text, text, line.cellEdges, m_digitAdvances, m_lineHeight);
    if (!changed)
        return false;
    line.text = text;
    if (!line.byCharacter)
        line.layout.setText(text);
    if (!changed->isEmpty())
        update(changed->translated(line.origin).toAlignedRect());
    return true;
}

void ClockLabel::prepare(Line &line, qreal top, const QFont &font)
{
    line.origin = QPointF(0, top);
    line.font = font;
    line.height = QFontMetricsF(font).height();
    line.width = lineWidth(font, line.text);
    // Drawn a character at a time from the time's prepared characters; a line in another font (the date, smaller or
    // larger than the time) is drawn whole, as it changes once a day.
    line.byCharacter = font == m_fitted && drawableByCharacter(line.text);
    line.layout = QStaticText(line.text);
    line.layout.setTextFormat(Qt::PlainText);
    if (!line.byCharacter)
        line.layout.prepare(QTransform(), font);

    line.cellEdges = characterEdges(font, line.text);
}

void ClockLabel::layOut()
{
    m_lines.clear();
    m_characters.clear();
    if (m_text.isEmpty())
        return;
    const QString timeLine = kGap + m_time;
    const qreal boxWidth = width();
    const qreal boxHeight = height();

    // The designed size when the whole line fits; else the time and the date each at the largest size, up to the
    // designed one, at which it fits the width, the larger of the two made smaller while both lines are too tall.
    QFont font = m_designed;
    const int designedSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(designedSize);
    const bool oneLine = lineWidth(font, m_text) <= boxWidth && QFontMetricsF(font).height() <= boxHeight;
    auto sized = [&font](int size) {
        QFont fitted = font;
        fitted.setPixelSize(size);
        return fitted;
    };
    auto widest = [&](const QString &text) {
        int size = designedSize;
        while (size > kSmallestClockPixelSize && lineWidth(sized(size), text) > boxWidth)
            --size;
        return size;
    };
    int timeSize = oneLine ? designedSize : widest(timeLine);
    int dateSize = oneLine ? designedSize : widest(m_date);
    while (!oneLine && std::max(timeSize, dateSize) > kSmallestClockPixelSize &&
           QFontMetricsF(sized(timeSize)).height() + QFontMetricsF(sized(dateSize)).height() > boxHeight) {
        if (timeSize >= dateSize)
            --timeSize;
        else
            --dateSize;
    }
    m_fitted = sized(timeSize);
    m_lineHeight = QFontMetricsF(m_fitted).height();
    m_digitAdvances = digitAdvances(m_fitted);
    // The digits laid out now, with the font: the first time a digit shows later costs no layout in that second.
    for (char digit = '0'; digit <= '9'; ++digit)
        character(QLatin1Char(digit));

    if (oneLine) {
        m_lines.append(Line{m_text, {}, {}, 0, {}, 0, {}});
        prepare(m_lines[0], 0, m_fitted);
        return;
    }
    m_lines.append(Line{timeLine, {}, {}, 0, {}, 0, {}});
    m_lines.append(Line{m_date, {}, {}, 0, {}, 0, {}});
    prepare(m_lines[0], 0, m_fitted);
    prepare(m_lines[1], m_lineHeight, sized(dateSize));
}

const QStaticText &ClockLabel::character(QChar c)
{
    return preparedCharacter(m_characters, c, m_fitted);
}

void ClockLabel::paintLine(QPainter &painter, const Line &line, const QRect &area)
{
    if (!area.intersects(QRectF(line.origin, QSizeF(width(), line.height)).toAlignedRect()))
        return;
    if (!line.byCharacter) {
        painter.setFont(line.font);
        painter.drawStaticText(line.origin, line.layout);
        painter.setFont(m_fitted);
        return;
    }
    // Only the characters whose cells lie in the area: a second usually repaints one or two digits.
    for (qsizetype i = 0; i < line.text.size(); ++i) {
        const qreal left = line.origin.x() + line.cellEdges[i];
        const qreal right = line.origin.x() + line.cellEdges[i + 1];
        if (line.text[i].isSpace() || right + 2 < area.left() || left - 2 > area.right() + 1)
            continue;
        // On whole pixels: a glyph is then rasterised once, not once for each fraction of a pixel it starts at.
        painter.drawStaticText(QPointF(std::round(left), line.origin.y()), character(line.text[i]));
    }
}

void ClockLabel::paintEvent(QPaintEvent *event)
{
    if (m_lines.isEmpty() && m_backdrop.isNull())
        return;
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        for (const QRect &piece : event->region())
            painter.drawPixmap(piece, m_backdrop, piece);
    }
    painter.setFont(m_fitted);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = event->rect();
    for (const Line &line : m_lines)
        paintLine(painter, line, area);
}

void ClockLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_designed = font();
        layOut();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace velmar
