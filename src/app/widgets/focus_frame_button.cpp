/*
 * Draws the stock button, then, only while focused, a dotted frame inside it.
 */
#include "app/widgets/focus_frame_button.h"

#include <QPainter>

namespace velmar {

FocusFrameButton::FocusFrameButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void FocusFrameButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The right and bottom are inset one pixel more, because a one-pixel pen outlines a pixel past
    // the rectangle.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

} // namespace velmar
