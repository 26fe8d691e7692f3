#pragma once

#include "app/text/glyph_cells.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace velmar {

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

    // Where the label may stand, in its own coordinates: its box, and for an auto-size label with a limit the line it
    // may grow to.
    QRect reach() const;

    // How many shapes of text (digits written as the widest digit) the label keeps the fitted font and size of: a few
    // for a figure whose digits come and go, never more than kMostShapes.
    std::size_t shapesKnown() const { return m_shapes.size(); }
    static constexpr std::size_t kMostShapes = 16;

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
    void paintWholeLine();
    // An auto-size label takes its text's size.
    void resizeToText();

    // What is known of a shape of text (digits written as the widest digit): the font it fits the box in, and the size
    // the label took for it in that font (where the font's digits are all as wide).
    struct Shape {
        QString measured; // the text, digits written as the widest digit
        std::optional<QFont> fitted;
        QSize size;
    };
    // A label knows one shape or a few, held for the whole run: a short list costs a few dozen bytes where a hash
    // table costs a kilobyte, and a search of a few entries is as quick.
    std::vector<Shape> m_shapes;
    // The shape of m_measured, added when new.
    Shape &measuredShape();

    GlyphCells m_cells{GlyphCells::Edges::ByAdvance};
    QStaticText m_layout; // the whole line, for text that is not drawn a character at a time
    QFont m_layoutFont;

    QFont m_designed;
    QChar m_widestDigit;
    bool m_autoSize;
    QSize m_limit;
    QString m_measured; // the last text measured, digits written as the widest digit
};

// A label as the windows use it: transparent, top-left text, no focus, the text fitted to its box.
FittedLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font,
                       const QColor &textColour, bool autoSize);

} // namespace velmar
