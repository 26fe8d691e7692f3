#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace velmar {

// What assistive tools (a screen reader, through AT-SPI on Linux) are told of the program's own windows and controls,
// where Qt would call them mere fillers: the strip is a window and the About window a dialog, each named by its title;
// the clock is a label named by what it shows; the strip's labels that never show (the file-system caption and name)
// are left out, as they are from sight. Installed once, before the first window is made; a second call does nothing.
void installAccessibility();

// The interface the program gives an object, or none where Qt's own serves (exposed for the tests).
QAccessibleInterface *accessibleFor(const QString &className, QObject *object);

} // namespace velmar
