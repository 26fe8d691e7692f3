#include "app/widgets/clock_label.h"

#include "app/widgets/picture_box.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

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
        rects.append(QRectF(line.origin, QSizeF(line.width, m_lineHeight)));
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
    setAccessibleName(m_text);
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

void ClockLabel::addLine(const QString &text, qreal top)
{
    Line &line = m_lines.emplaceBack();
    line.origin = QPointF(0, top);
    line.width = lineWidth(m_fitted, text);
    line.byCharacter = GlyphCells::drawable(text);
    line.layout = QStaticText(text);
    line.layout.setTextFormat(Qt::PlainText);
    if (!line.byCharacter)
        line.layout.prepare(QTransform(), m_fitted);
    line.cells.setFont(m_fitted);
    line.cells.setText(text);
}

void ClockLabel::layOut()
{
    m_lines.clear();
    if (m_text.isEmpty())
        return;
    const QString &timeLine = m_timeLine;
    const qreal boxWidth = width();
    const qreal boxHeight = height();

    // The largest size, up to the designed one, at which the line fits whole, or else the time and the date each do.
    QFont font = m_designed;
    const int designedSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    bool oneLine = false;
    for (int size = designedSize; size >= kSmallestClockPixelSize; --size) {
        font.setPixelSize(size);
        const qreal height = QFontMetricsF(font).height();
        if (size == designedSize && lineWidth(font, m_text) <= boxWidth && height <= boxHeight) {
            oneLine = true;
            break;
        }
        if (lineWidth(font, timeLine) <= boxWidth && lineWidth(font, m_date) <= boxWidth && 2 * height <= boxHeight)
            break;
    }
    m_fitted = font;
    m_lineHeight = QFontMetricsF(m_fitted).height();

    if (oneLine) {
        addLine(m_text, 0);
    } else {
        addLine(timeLine, 0);
        addLine(m_date, m_lineHeight);
    }
    // The digits laid out now, with the font: the first time a digit shows later costs no layout in that second.
    m_lines[0].cells.prepareDigits();
}

void ClockLabel::paintLine(QPainter &painter, Line &line, const QRect &area)
{
    if (!area.intersects(QRectF(line.origin, QSizeF(width(), m_lineHeight)).toAlignedRect()))
        return;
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
    painter.setFont(m_fitted);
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
