#pragma once

#include <QString>
#include <QtGlobal>

namespace velmar {

// Whether a message of Qt's is its note that a font has no OpenType tables for a script ("OpenType support missing
// for ..."): Qt writes one for every installed family it tries as a fallback, for every size the program asks for,
// so that text in a script no installed font covers (Bengali, Tamil) brings a thousand of them at start.
bool isMissingScriptNote(QtMsgType type, const char *category, const QString &message);

// Passes Qt's messages on as before, except its notes of a missing script, which are dropped: they tell a user
// nothing to act on (Qt goes on to a family that has the script where one is installed, as fonts-lohit-deva is for
// Hindi; where none is, the boxes show on the screen itself, and the README names the fonts). Installed before the
// application object, so that it sees the first notes too.
void filterQtMessages();

} // namespace velmar
