#pragma once

// The labels of the main window and its panels as rows of a table: where each stands, its design-time text, its face,
// its ink and how it takes its box.

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

namespace velmar {

class FittedLabel;

enum class Face { Regular825, Bold825, Regular975, Bold975, Clock, Percent };
enum class Ink { ButtonText, WindowText, Magenta };
// Fixed labels wrap their text at word boundaries; a single-line one does not; auto-size ones take their text's size.
enum class Sizing { Fixed, SingleLine, AutoSize, HiddenAutoSize };

struct LabelRow {
    const char *objectName;
    QRect box;        // in the parent's pixels; an auto-size label keeps only the corner
    const char *text; // the design-time caption
    Face face = Face::Bold975;
    Ink ink = Ink::ButtonText;
    Sizing sizing = Sizing::Fixed;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

QFont fontFor(Face face);
QColor colourFor(Ink ink);

// The label a row describes, a child of parent.
FittedLabel *makeLabel(QWidget *parent, const LabelRow &row);

} // namespace velmar
