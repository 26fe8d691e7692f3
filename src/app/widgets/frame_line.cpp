/*
 * Sizes itself to the line's bounding box in the parent, lets mouse events through, and paints the
 * line shifted into its own coordinates.
 */
#include "app/widgets/frame_line.h"

#include "app/style/classic_palette.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace velmar {

FrameLine::FrameLine(QWidget *parent, const char *name, const QLine &line) : QWidget(parent), m_line(line)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = std::min(m_line.x1(), m_line.x2());
    const int top = std::min(m_line.y1(), m_line.y2());
    // Plus one so both end pixels fit: a line from x 10 to 20 is 11 wide.
    setGeometry(left, top, std::abs(m_line.dx()) + 1, std::abs(m_line.dy()) + 1);
}

void FrameLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.drawLine(m_line.translated(-pos()));
}

} // namespace velmar
