#pragma once

#include <QColor>
#include <QPalette>

namespace velmar {

// The roles of the colour scheme that the windows use.
enum class SystemColour { ButtonFace, ButtonText, WindowBackground, WindowText, Highlight, HighlightText, CaptionText };

// The colour a role has in the classic light scheme the windows' pictures were drawn for. The desktop's theme does not
// change it: light text from a dark theme would stand on those light pictures.
QColor systemColour(SystemColour role);

// The whole classic light scheme as a palette, every role set, for the three windows and their controls; the desktop's
// palette still reaches the message boxes.
QPalette classicPalette();

} // namespace velmar
