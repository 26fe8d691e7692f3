#include "app/widgets/fitted_label.h"

#include "app/text/font_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>

namespace velmar {

namespace {

// Whether every ASCII digit of font has the same advance.
bool digitsEquallyWide(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero)
            return false;
    }
    return true;
}

} // namespace

FittedLabel::FittedLabel(QWidget *parent, const QString &text, const QFont &designed, bool autoSize)
    : QLabel(parent), m_designed(designed), m_autoSize(autoSize)
{
    const QFontMetricsF metrics(designed);
    m_widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(m_widestDigit))
            m_widestDigit = QLatin1Char(digit);
    }
    setFont(designed);
    setTextFormat(Qt::PlainText);
    setText(text);
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    // Wrapped or rich text, and a frame or an indent, are the label's own business.
    if (wordWrap() || textFormat() != Qt::PlainText || text().isEmpty() || frameWidth() != 0 || indent() > 0 ||
        margin() != 0) {
        QLabel::paintEvent(event);
        return;
    }
    if (drawsByCharacter(text())) {
        m_cells.setFont(font());
        m_cells.setText(text());
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        m_cells.paint(painter, contentsRect().topLeft(), event->rect());
        return;
    }
    paintWholeLine();
}

void FittedLabel::paintWholeLine()
{
    if (m_layout.text() != text() || m_layoutFont != font()) {
        m_layout.setText(text());
        m_layout.setTextFormat(Qt::PlainText);
        m_layout.prepare(QTransform(), font());
        m_layoutFont = font();
    }
    const QRectF area = contentsRect();
    const QSizeF size = m_layout.size();
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    qreal x = area.left();
    if (horizontal & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (horizontal & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    qreal y = area.top();
    if (alignment() & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    else if (alignment() & Qt::AlignVCenter)
        y = area.top() + (area.height() - size.height()) / 2;

    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawStaticText(QPointF(x, y), m_layout);
}

bool FittedLabel::drawsByCharacter(const QString &text) const
{
    // Wrapped or rich text, a frame or an indent, and any other alignment keep the whole-line layout.
    return !wordWrap() && textFormat() == Qt::PlainText && frameWidth() == 0 && indent() <= 0 && margin() == 0 &&
           layoutDirection() == Qt::LeftToRight && !(alignment() & (Qt::AlignRight | Qt::AlignHCenter)) &&
           !(alignment() & (Qt::AlignBottom | Qt::AlignVCenter)) && GlyphCells::drawable(text);
}

QSize FittedLabel::box() const
{
    return m_autoSize ? m_limit : size();
}

QRect FittedLabel::reach() const
{
    if (!m_autoSize || m_limit.isEmpty())
        return rect();
    // An auto-size label takes its text's size, on one line in a font no larger than the designed one, up to its limit.
    const int line = std::min(m_limit.height(), QFontMetrics(m_designed).height());
    return rect() | QRect(0, 0, m_limit.width(), line);
}

void FittedLabel::setLimit(const QSize &limit)
{
    m_limit = limit;
    refit();
}

void FittedLabel::showText(const QString &text)
{
    if (text == this->text())
        return;
    if (isVisible() && updatesEnabled() && drawsByCharacter(this->text()) && drawsByCharacter(text)) {
        m_cells.setFont(font());
        m_cells.setText(this->text());
        if (const auto cells = m_cells.setText(text)) {
            // Digits changed for digits as wide, and nothing else: every character stays where it was, the shape (and
            // so the font and the size) is the one measured last, and the label's own repaint of its whole box gives
            // way to one of the changed cells.
            setAttribute(Qt::WA_UpdatesDisabled, true);
            setText(text);
            setAttribute(Qt::WA_UpdatesDisabled, false);
            update(cells->translated(contentsRect().topLeft()).toAlignedRect());
            return;
        }
    }
    setText(text);
    // A text of the shape the label was last sized for (digits only changed, and digits measured at the widest) needs
    // no new size: most seconds the figures change only so.
    if (fit() && m_autoSize)
        resizeToText();
}

void FittedLabel::refit()
{
    m_measured.clear();
    m_shapes.clear();
    fit();
    if (m_autoSize)
        resizeToText();
}

void FittedLabel::resizeToText()
{
    // Free and used space go back and forth between a few shapes ("12.3 MB", "12.34 MB") all day. With every digit as
    // wide as the others, each text of a shape takes the same size: it is measured once per shape.
    Shape &shape = measuredShape();
    if (shape.size.isValid()) {
        resize(shape.size);
        return;
    }
    adjustSize();
    if (digitsEquallyWide(font()))
        shape.size = size();
}

bool FittedLabel::fit()
{
    QString measured = text();
    for (QChar &c : measured) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = m_widestDigit;
    }
    if (measured == m_measured)
        return false;
    m_measured = measured;
    // A shape seen before keeps the font it was fitted to; the box, the designed font and the wrapping have not
    // changed since (refit forgets the shapes).
    Shape &shape = measuredShape();
    if (!shape.fitted) {
        const QSize limit = box();
        shape.fitted = limit.isEmpty() ? m_designed : fitFontToBox(m_designed, measured, limit, wordWrap());
    }
    if (*shape.fitted != font())
        setFont(*shape.fitted);
    return true;
}

FittedLabel::Shape &FittedLabel::measuredShape()
{
    const auto known = std::find_if(m_shapes.begin(), m_shapes.end(),
                                    [this](const Shape &shape) { return shape.measured == m_measured; });
    if (known != m_shapes.end())
        return *known;
    // A label whose texts take ever new shapes starts its list again rather than grow it for good.
    if (m_shapes.size() >= kMostShapes)
        m_shapes.clear();
    m_shapes.push_back(Shape{m_measured, std::nullopt, QSize()});
    return m_shapes.back();
}

FittedLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font,
                       const QColor &textColour, bool autoSize)
{
    auto *label = new FittedLabel(parent, text, font, autoSize);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    if (autoSize) {
        label->move(geometry.topLeft()); // its size is its text's
    } else {
        label->setWordWrap(true); // a fixed-size label wraps its text at word boundaries
        label->setGeometry(geometry);
    }
    label->refit();
    return label;
}

} // namespace velmar
