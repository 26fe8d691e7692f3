#pragma once

// Small pieces shared by the windows: layout units, system colours, fonts and the drawn controls.

#include "power/power_display.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <optional>

namespace velmar {

// Twips (15 to a pixel at 96 dots per inch) to pixels.
constexpr int px(int twips)
{
    return twips / 15;
}

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// The roles of the colour scheme that the windows use.
enum class SystemColour { ButtonFace, ButtonText, WindowBackground, WindowText, Highlight, HighlightText, CaptionText };

// The colour a role has in the classic light scheme the windows' pictures were drawn for. The desktop's theme does not
// change it: light text from a dark theme would stand on those light pictures.
QColor systemColour(SystemColour role);

// The whole classic light scheme as a palette, every role set, for the three windows and their controls; the desktop's
// palette still reaches the message boxes.
QPalette classicPalette();

// A 24-bit colour with red in the low byte.
QColor fromBgr(Colour colour);

// A font of the family asked for where installed, else the closest sans-serif, at a size given in points at 96
// dots per inch (the layout is in pixels, so the text must be too).
QFont designFont(const QString &family, double points, bool bold = false);

// The program's icon, loaded once and shared by every window that shows it.
const QIcon &programIcon();

// A picture of the resources decoded at a size, once per picture and size, and shared by every control that shows it:
// windows that are closed and opened again all day add nothing each time.
QPixmap sharedPicture(const QString &resource, const QSize &size);

// Lets go of the shared pictures no control shows any more.
void forgetUnusedPictures();

// The size text takes in font: each line on one line, or wrapped at word boundaries to wrapWidth when it is above 0
// (a word wider than that still sticks out).
QSizeF textExtent(const QFont &font, const QString &text, qreal wrapWidth = 0);

// The designed font where text fits box (wrapped at word boundaries when wordWrap is set); else the same face at the
// largest smaller pixel size whose text fits, down to kSmallestPixelSize.
QFont fitFontToBox(const QFont &designed, const QString &text, const QSize &box, bool wordWrap);
constexpr int kSmallestPixelSize = 6;

// Whether a line of text can be drawn a character at a time with the same result as whole: no character joins its
// neighbours (Arabic), carries a mark (Devanagari vowel signs) or runs right to left.
bool drawableByCharacter(const QString &text);

// Where each character of a line of text starts, as the text layout places it, and last where the line ends.
QVector<qreal> characterEdges(const QFont &font, const QString &text);

// The cells of the characters that differ between two texts of one line drawn from the same edges, when only ASCII
// digits changed, each for a digit of the same advance (every other character then stays where it was); nothing
// when the line's shape changes. Each cell takes a little room on either side for glyphs that reach past their
// advance; its height is the line's.
std::optional<QRectF> changedDigitCells(const QString &before, const QString &after, const QVector<qreal> &edges,
                                        const std::array<qreal, 10> &digitAdvances, qreal lineHeight);

// A character laid out in font, once: cache holds the characters of that one font.
const QStaticText &preparedCharacter(QHash<QChar, QStaticText> &cache, QChar c, const QFont &font);

// The advances of the ASCII digits in a font.
std::array<qreal, 10> digitAdvances(const QFont &font);

// A label whose text always shows whole: in its designed font where the text fits its box, else scaled down just
// enough. A fixed label's box is its own; an auto-size label takes its text's size, up to a limit.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    FittedLabel(QWidget *parent, const QString &text, const QFont &designed, bool autoSize);

    // The most an auto-size label may grow to, from its corner; an empty size sets no limit.
    void setLimit(const QSize &limit);

    // Shows text, plain. The font is measured again only when the text's width may have changed: a text of the same
    // length with its digits where the last one had them is no wider, as digits are measured at the widest digit.
    void showText(const QString &text);

    // Fits the text anew, after the box or the wrapping changed.
    void refit();

    QFont designedFont() const { return m_designed; }

protected:
    // A one-line label draws its text from a layout kept until the text or the font changes: the figures are
    // repainted every second, and most seconds nothing about their text but a digit or two is new.
    void paintEvent(QPaintEvent *event) override;

private:
    QSize box() const;
    // Fits the font to the text's shape; true when the shape was new.
    bool fit();
    // A one-line label set at the top left of its box draws the text a character at a time, each character laid out
    // once: when a figure's digits change, only their cells are repainted.
    bool drawsByCharacter(const QString &text) const;
    void layOutCharacters();
    const QStaticText &character(QChar c);
    // An auto-size label takes its text's size.
    void resizeToText();

    // What is known of a shape of text (digits written as the widest digit): the font it fits the box in, and the size
    // the label took for it in that font (where the font's digits are all as wide).
    struct Shape {
        std::optional<QFont> fitted;
        QSize size;
    };
    static constexpr qsizetype kMostShapes = 16;
    QHash<QString, Shape> m_shapes;
    QHash<QChar, qreal> m_advances;  // in m_charactersFont

    QHash<QChar, QStaticText> m_characters;  // in m_charactersFont
    QFont m_charactersFont;
    QVector<qreal> m_edges;  // of m_edgesText in m_charactersFont
    QString m_edgesText;
    std::array<qreal, 10> m_digitAdvances{};
    qreal m_lineHeight = 0;

    QStaticText m_layout;
    QFont m_layoutFont;

    QFont m_designed;
    QChar m_widestDigit;
    bool m_autoSize;
    QSize m_limit;
    QString m_measured;  // the last text measured, digits written as the widest digit
};

// A label as the windows use it: transparent, top-left text, no focus, the text fitted to its box.
FittedLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                       const QFont &font, const QColor &textColour, bool autoSize);

// A push button that frames its caption with a dotted line in the highlight-text colour while it has the focus, so
// the focus shows on a face of any colour the style draws.
class FocusFrameButton : public QPushButton {
public:
    FocusFrameButton(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture stretched into its box; scaled once per size, not at every paint. It is decoded when first needed (the
// first paint, or scaled()), so a window goes on the screen before its pictures are decoded.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry);
    // The picture at the box's size, decoded now if it is not yet; null once released, until the next paint.
    const QPixmap &scaled() const;
    const QString &resource() const { return m_resource; }
    // Lets the picture go while its window is hidden, with the shared copy when no other control shows it; it is
    // decoded again at the next paint.
    void release();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale() const;

    QString m_resource;
    mutable QPixmap m_scaled;
    bool m_released = false;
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
