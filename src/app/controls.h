#pragma once

// Small pieces shared by the windows: layout units, system colours, fonts and the drawn controls.

#include "power/power_display.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace velmar {

// Twips (15 to a pixel at 96 dots per inch) to pixels.
constexpr int px(int twips)
{
    return twips / 15;
}

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// The roles of the user's colour scheme that the windows use.
enum class SystemColour { ButtonFace, ButtonText, WindowBackground, WindowText, Highlight, HighlightText, CaptionText };

// The colour the current palette gives a role of the user's colour scheme.
QColor systemColour(SystemColour role);

// A 24-bit colour with red in the low byte.
QColor fromBgr(Colour colour);

// A font of the family asked for where installed, else the closest sans-serif, at a size given in points at 96
// dots per inch (the layout is in pixels, so the text must be too).
QFont designFont(const QString &family, double points, bool bold = false);

// A label as the windows use it: transparent, top-left text, no focus.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font,
                  const QColor &textColour, bool autoSize);

// A picture stretched into its box; scaled once per size, not at every paint.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry);
    const QPixmap &scaled() const { return m_scaled; }
    // Lets the picture go while its window is hidden; it is decoded again at the next paint.
    void release() { m_scaled = QPixmap(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();

    QString m_resource;
    QPixmap m_scaled;
};

// A one-pixel solid line between two points given in twips.
class LineControl : public QWidget {
public:
    LineControl(QWidget *parent, const char *name, int x1, int y1, int x2, int y2);
    QLine line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;  // in the parent's pixels
};

// A rectangle outline, no fill.
class ShapeControl : public QWidget {
public:
    ShapeControl(QWidget *parent, const char *name, const QRect &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmar
