/*
 * Gives each SystemColour role one fixed colour of the classic light scheme and builds a full
 * QPalette from them. classicPalette takes its window text, button, base, button text and
 * highlight colours from systemColour, so the two agree, and sets the other roles directly.
 */
#include "app/style/classic_palette.h"

namespace velmar {

QColor systemColour(SystemColour role)
{
    switch (role) {
    case SystemColour::ButtonFace:
        return QColor(0xC0, 0xC0, 0xC0);
    case SystemColour::ButtonText:
    case SystemColour::WindowText:
        return QColor(0x00, 0x00, 0x00);
    case SystemColour::WindowBackground:
    case SystemColour::HighlightText:
        return QColor(0xFF, 0xFF, 0xFF);
    case SystemColour::Highlight:
        return QColor(0x00, 0x00, 0x80);
    case SystemColour::CaptionText:
        // The text of an active title bar: white on the dark blue caption.
        return QColor(0xFF, 0xFF, 0xFF);
    }
    // Reached only for a value outside the seven enumerators the switch covers; it falls back to
    // black.
    return QColor(0x00, 0x00, 0x00);
}

QPalette classicPalette()
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor face = systemColour(SystemColour::ButtonFace);
    const QColor shadow(0x80, 0x80, 0x80);
    // The QPalette constructor takes window text, button, light, dark, mid, text, bright text,
    // base and window in that order, so light is white, dark is the grey shadow and the window is
    // the button face.
    QPalette palette(systemColour(SystemColour::WindowText), face, white, shadow, QColor(0xA0, 0xA0, 0xA0), black,
                     white, systemColour(SystemColour::WindowBackground), face);
    palette.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    palette.setColor(QPalette::Shadow, black);
    palette.setColor(QPalette::ButtonText, systemColour(SystemColour::ButtonText));
    palette.setColor(QPalette::AlternateBase, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Highlight, systemColour(SystemColour::Highlight));
    palette.setColor(QPalette::HighlightedText, systemColour(SystemColour::HighlightText));
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
    palette.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, shadow);
    // Disabled text in all three text roles, and a disabled highlight, share the shadow's mid
    // grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, shadow);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, shadow);
    return palette;
}

} // namespace velmar
