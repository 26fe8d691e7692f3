#include "app/controls.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

#include <QFontDatabase>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace velmar {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QColor systemColour(SystemColour role)
{
    // The one place where the roles of the classic colour scheme meet the toolkit's palette.
    const QPalette palette = QApplication::palette();
    switch (role) {
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case SystemColour::ButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Active, QPalette::Base);
    case SystemColour::WindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case SystemColour::Highlight:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColour::HighlightText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::CaptionText:
        // The text of an active title bar: light on the dark caption the highlight colour stands for.
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

QColor fromBgr(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font;
    // Metric-compatible stand-ins first, so texts sized for the designed fonts still fit their boxes.
    QStringList families{family};
    if (family == QLatin1String("MS Sans Serif"))
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("Arial");
    // The clock's designed face is narrow enough for a time with seconds on one line of its box; so is this one.
    if (family == QLatin1String("Trebuchet MS"))
        families << QStringLiteral("Liberation Sans Narrow") << QStringLiteral("DejaVu Sans Condensed");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font,
                  const QColor &textColour, bool autoSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    if (autoSize) {
        label->adjustSize();
        label->move(geometry.topLeft());
    } else {
        label->setWordWrap(true);  // a fixed-size label wraps its text at word boundaries
    }
    return label;
}

PictureBox::PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry)
    : QWidget(parent), m_resource(resource)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
    rescale();
}

void PictureBox::rescale()
{
    if (size().isEmpty() || m_scaled.size() == size())
        return;
    // Decoded straight at the box's size: the full-size picture is never held, and nothing is scaled at paint time.
    QImageReader reader(m_resource);
    reader.setScaledSize(size());
    const QImage image = reader.read();
    m_scaled = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    rescale();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (m_scaled.isNull())
        rescale();
    QPainter painter(this);
    // Only the parts that changed, piece by piece: the bounding rectangle of two labels far apart would repaint the
    // whole picture between them, and a tall piece makes the raster engine wake its helper threads.
    for (const QRect &piece : event->region()) {
        if (m_scaled.isNull())
            painter.fillRect(piece, palette().color(QPalette::Window));
        else
            painter.drawPixmap(piece, m_scaled, piece);
    }
}

LineControl::LineControl(QWidget *parent, const char *name, int x1, int y1, int x2, int y2)
    : QWidget(parent), m_line(px(x1), px(y1), px(x2), px(y2))
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = std::min(m_line.x1(), m_line.x2());
    const int top = std::min(m_line.y1(), m_line.y2());
    setGeometry(left, top, std::abs(m_line.dx()) + 1, std::abs(m_line.dy()) + 1);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.drawLine(m_line.translated(-pos()));
}

ShapeControl::ShapeControl(QWidget *parent, const char *name, const QRect &geometry) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(geometry);
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velmar
