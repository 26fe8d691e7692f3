// Writes the Windows icon file resources/icon.ico from the program's icon pictures, for the executable's resources:
// 16, 24, 32 and 48 pixels as 32-bit bitmaps with their transparency mask (the small sizes from the 32-pixel picture,
// which is drawn for small sizes, the 48-pixel one from the 256-pixel picture) and 256 pixels as the PNG itself, as
// Windows takes it. The same pictures always give the same bytes. Built and run by scripts/make-images.sh:
//
//   make_icon <folder with icon.png and icon-256.png> <icon.ico to write>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put16(QByteArray &out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray &out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// An icon image as Windows stores it in a file: a bitmap header with twice the height (colours and mask), the
// colours bottom row first as blue, green, red and alpha, then the mask, one bit per pixel set where nothing shows,
// each row padded to four bytes.
QByteArray bitmapEntry(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskRow = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(2 * size));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // no compression
    put32(out, static_cast<std::uint32_t>(size * size * 4 + maskRow * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            put32(out, row[x]); // 0xAARRGGBB: blue, green, red, alpha in the file's byte order
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned char> bits(static_cast<std::size_t>(maskRow), 0);
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            if (qAlpha(row[x]) == 0)
                bits[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        out.append(reinterpret_cast<const char *>(bits.data()), maskRow);
    }
    return out;
}

QImage scaled(const QImage &picture, int size)
{
    return picture.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon <folder with icon.png and icon-256.png> <icon.ico>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QImage small(folder + QStringLiteral("/icon.png"));
    QFile largeFile(folder + QStringLiteral("/icon-256.png"));
    if (small.isNull() || small.width() != 32 || !largeFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_icon: cannot read a 32-pixel icon.png and icon-256.png in %s\n", argv[1]);
        return 1;
    }
    const QByteArray largePng = largeFile.readAll();
    const QImage large = QImage::fromData(largePng, "PNG");
    if (large.width() != 256 || large.height() != 256) {
        std::fprintf(stderr, "make_icon: icon-256.png is not 256 x 256 pixels\n");
        return 1;
    }

    struct Entry {
        int size;
        QByteArray data;
    };
    const std::vector<Entry> entries = {
        {16, bitmapEntry(scaled(small, 16))},
        {24, bitmapEntry(scaled(small, 24))},
        {32, bitmapEntry(small)},
        {48, bitmapEntry(scaled(large, 48))},
        {256, largePng},
    };

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, static_cast<std::uint16_t>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const Entry &entry : entries) {
        out.append(static_cast<char>(entry.size & 0xff)); // 256 is written 0
        out.append(static_cast<char>(entry.size & 0xff));
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(entry.data.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entry.data.size());
    }
    for (const Entry &entry : entries)
        out.append(entry.data);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("wrote %s (%lld bytes)\n", argv[2], static_cast<long long>(out.size()));
    return 0;
}
