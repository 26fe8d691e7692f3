#include "app/widgets/clock_label.h"

#include "app/widgets/picture_box.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace velmar {

namespace {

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

void ClockLabel::standOn(const PictureBox &picture)
{
    // Nothing but the picture stands behind the clock: the clock paints its piece of it under the digits itself, so
    // the digit or two repainted each second repaint nothing beneath.
    if (!picture.scaled().isNull() && picture.parentWidget() == parentWidget() &&
        picture.geometry().contains(geometry()))
        setBackdrop(picture.scaled().copy(geometry().translated(-picture.pos())));
}

void ClockLabel::setLine(const ClockLine &line)
{
    const QString timeLine = QString::fromStdString(line.timeLine);
    const QString date = QString::fromStdString(line.date);
    if (timeLine == m_timeLine && date == m_date)
        return;
    const bool sameShape = !m_lines.isEmpty() && date == m_date && m_lines.size() == 2;
    m_timeLine = timeLine;
    m_date = date;
    m_text = QString::fromStdString(line.text);
    // A screen reader reads the two lines, without the blanks that pad them.
    setAccessibleName(timeLine.trimmed() + QLatin1Char(' ') + date);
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
    const auto changed = line.cells.setText(text);
    if (!changed)
        return false;
    if (!line.byCharacter)
        line.layout.setText(text);
    if (!changed->isEmpty())
        update(changed->translated(line.origin).toAlignedRect());
    return true;
}

void ClockLabel::addLine(const QString &text, qreal top, const QFont &font)
{
    Line &line = m_lines.emplaceBack();
    line.origin = QPointF(0, top);
    line.font = font;
    line.height = QFontMetricsF(font).height();
    line.width = lineWidth(font, text);
    line.byCharacter = GlyphCells::drawable(text);
    line.layout = QStaticText(text);
    line.layout.setTextFormat(Qt::PlainText);
    if (!line.byCharacter)
        line.layout.prepare(QTransform(), font);
    line.cells.setFont(font);
    line.cells.setText(text);
}

void ClockLabel::layOut()
{
    m_lines.clear();
    if (m_text.isEmpty())
        return;
    const qreal boxWidth = width();
    const qreal boxHeight = height();

    // The designed size when the whole line fits; else the time and the date each at the largest size, up to the
    // designed one, at which it fits the width, the larger of the two made smaller while both lines are too tall.
    const int designedSize = m_designed.pixelSize() > 0 ? m_designed.pixelSize() : QFontInfo(m_designed).pixelSize();
    const auto sized = [this](int size) {
        QFont font = m_designed;
        font.setPixelSize(size);
        return font;
    };
    const QFont designed = sized(designedSize);
    if (lineWidth(designed, m_text) <= boxWidth && QFontMetricsF(designed).height() <= boxHeight) {
        m_fitted = designed;
        addLine(m_text, 0, m_fitted);
        m_lines[0].cells.prepareDigits();
        return;
    }
    const auto widest = [&](const QString &text) {
        int size = designedSize;
        while (size > kSmallestClockPixelSize && lineWidth(sized(size), text) > boxWidth)
            --size;
        return size;
    };
    int timeSize = widest(m_timeLine);
    int dateSize = widest(m_date);
    while (std::max(timeSize, dateSize) > kSmallestClockPixelSize &&
           QFontMetricsF(sized(timeSize)).height() + QFontMetricsF(sized(dateSize)).height() > boxHeight) {
        if (timeSize >= dateSize)
            --timeSize;
        else
            --dateSize;
    }
    m_fitted = sized(timeSize);
    addLine(m_timeLine, 0, m_fitted);
    addLine(m_date, m_lines[0].height, sized(dateSize));
    // The digits laid out now, with the font: the first time a digit shows later costs no layout in that second.
    m_lines[0].cells.prepareDigits();
}

void ClockLabel::paintLine(QPainter &painter, Line &line, const QRect &area)
{
    if (!area.intersects(QRectF(line.origin, QSizeF(width(), line.height)).toAlignedRect()))
        return;
    painter.setFont(line.font);
    if (!line.byCharacter) {
        painter.drawStaticText(line.origin, line.layout);
        return;
    }
    line.cells.paint(painter, line.origin, area);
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
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = event->rect();
    for (Line &line : m_lines)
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
