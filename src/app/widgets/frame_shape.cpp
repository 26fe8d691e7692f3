#include "app/widgets/frame_shape.h"

#include "app/style/classic_palette.h"

#include <QPainter>

namespace velmar {

FrameShape::FrameShape(QWidget *parent, const char *name, const QRect &geometry) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(geometry);
    // The frame is its outline alone: what stands inside it, or beneath it, shows through and repaints without it.
    setMask(QRegion(rect()) - QRegion(rect().adjusted(1, 1, -1, -1)));
}

void FrameShape::paintEvent(QPaintEvent *)
{
    // The figures inside the frame repaint every second or so; the mask keeps their repaints from reaching the frame.
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velmar
