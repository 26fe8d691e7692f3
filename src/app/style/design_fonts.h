#pragma once

#include <QFont>
#include <QString>

namespace velmar {

// The face most of the windows' texts were designed in.
inline const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// A font of the family asked for where installed, else the closest sans-serif, at a size given in points at 96
// dots per inch (the layout is in pixels, so the text must be too).
QFont designFont(const QString &family, double points, bool bold = false);

} // namespace velmar
