#pragma once

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace velmar {

// The size text takes in font: each line on one line, or wrapped at word boundaries to wrapWidth when it is above 0
// (a word wider than that still sticks out).
QSizeF textExtent(const QFont &font, const QString &text, qreal wrapWidth = 0);

// The designed font where text fits box (wrapped at word boundaries when wordWrap is set); else the same face at the
// largest smaller pixel size whose text fits, down to kSmallestPixelSize.
QFont fitFontToBox(const QFont &designed, const QString &text, const QSize &box, bool wordWrap);
constexpr int kSmallestPixelSize = 6;

} // namespace velmar
