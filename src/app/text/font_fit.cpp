#include "app/text/font_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmar {

QSizeF textExtent(const QFont &font, const QString &text, qreal wrapWidth)
{
    const QFontMetricsF metrics(font);
    if (wrapWidth > 0)
        return metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text).size();
    // The advance, not the ink: a right-aligned label places its text by the advance, trailing spaces included.
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSizeF(width, metrics.height() + (lines.size() - 1) * metrics.lineSpacing());
}

QFont fitFontToBox(const QFont &designed, const QString &text, const QSize &box, bool wordWrap)
{
    // Whole pixels, as an auto-size label rounds its text's size up to take it.
    const auto fits = [&](const QFont &font) {
        const QSizeF extent = textExtent(font, text, wordWrap ? box.width() : 0);
        return std::ceil(extent.width()) <= box.width() && std::ceil(extent.height()) <= box.height();
    };
    if (text.isEmpty() || fits(designed))
        return designed;
    const int designedSize = designed.pixelSize() > 0 ? designed.pixelSize() : QFontInfo(designed).pixelSize();
    if (designedSize <= kSmallestPixelSize)
        return designed;
    QFont font = designed;
    const auto at = [&font](int pixels) -> const QFont & {
        font.setPixelSize(pixels);
        return font;
    };
    // The width goes nearly in proportion to the size: start from that guess, then step to the largest size that fits.
    const QSizeF extent = textExtent(designed, text, wordWrap ? box.width() : 0);
    const qreal ratio =
        std::min(box.width() / std::max(extent.width(), 1.0), box.height() / std::max(extent.height(), 1.0));
    int size = std::clamp(static_cast<int>(designedSize * ratio), kSmallestPixelSize, designedSize - 1);
    while (size + 1 < designedSize && fits(at(size + 1)))
        ++size;
    while (size > kSmallestPixelSize && !fits(at(size)))
        --size;
    return at(size);
}

} // namespace velmar
