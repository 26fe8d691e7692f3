/*
 * Turns rows of the label table into labels: fontFor and colourFor map a row's face and ink to a
 * font and a colour, and makeLabel builds the label from them, then applies the row's alignment
 * and sizing.
 */
#include "app/windows/label_rows.h"

#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/widgets/fitted_label.h"
#include "app/windows/power_panel.h"

namespace velmar {

QFont fontFor(Face face)
{
    switch (face) {
    case Face::Regular825:
        return designFont(kMsSansSerif, 8.25);
    case Face::Bold825:
        return designFont(kMsSansSerif, 8.25, true);
    case Face::Regular975:
        return designFont(kMsSansSerif, 9.75);
    case Face::Bold975:
        return designFont(kMsSansSerif, 9.75, true);
    case Face::Clock:
        return designFont(QStringLiteral("Trebuchet MS"), 21.75);
    case Face::Percent:
        return designFont(kMsSansSerif, 24);
    }
    // A value outside the listed faces falls back to the regular 8.25 face.
    return designFont(kMsSansSerif, 8.25);
}

QColor colourFor(Ink ink)
{
    switch (ink) {
    case Ink::ButtonText:
        return systemColour(SystemColour::ButtonText);
    case Ink::WindowText:
        return systemColour(SystemColour::WindowText);
    case Ink::Magenta:
        return displayColour(DisplayColour::Magenta);
    }
    return systemColour(SystemColour::ButtonText);
}

FittedLabel *makeLabel(QWidget *parent, const LabelRow &row)
{
    // Both auto-size kinds take their text's size, so only the row's corner counts; Fixed and
    // SingleLine keep the whole box.
    const bool autoSize = row.sizing == Sizing::AutoSize || row.sizing == Sizing::HiddenAutoSize;
    FittedLabel *label = makeLabel(parent, row.objectName, QString::fromUtf8(row.text), row.box, fontFor(row.face),
                                   colourFor(row.ink), autoSize);
    label->setAlignment(row.alignment);
    // Wrapping is turned off only after construction, so the label is refitted to take the change.
    if (row.sizing == Sizing::SingleLine) {
        label->setWordWrap(false);
        label->refit();
    }
    // A hidden auto-size label fills its own background and starts hidden.
    if (row.sizing == Sizing::HiddenAutoSize) {
        label->setAutoFillBackground(true);
        label->hide();
    }
    return label;
}

} // namespace velmar
