#include "app/style/design_fonts.h"

#include <QStringList>

namespace velmar {

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font;
    // Metric-compatible stand-ins first, so texts sized for the designed fonts still fit their boxes.
    QStringList families{family};
    if (family == QLatin1String("MS Sans Serif"))
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("Arial");
    // The clock's designed face is narrow enough for a time with seconds on one line of its box; so is this one.
    if (family == QLatin1String("Trebuchet MS"))
        families << QStringLiteral("Liberation Sans Narrow") << QStringLiteral("DejaVu Sans Condensed");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

} // namespace velmar
