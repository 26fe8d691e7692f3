// Writes resources/shown/: each picture of resources/ that a window shows in a box smaller than the picture, decoded
// at the box's size exactly as the program decodes it (the reader's own smooth scaling), so the program embeds and
// decodes the picture it shows and never the larger one. Run by scripts/make-images.sh after the painter.
// Usage: shown_pictures RESOURCES_FOLDER

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

struct ShownPicture {
    const char *name;
    int width, height; // of the box that shows it, in pixels
};

// The boxes: the splash's picture, the main window's background and percent pictures, the About window's picture.
constexpr ShownPicture kShown[] = {
    {"splash.png", 453, 309},
    {"background.png", 265, 801},
    {"percent.png", 161, 81},
    {"about.png", 313, 225},
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shown_pictures RESOURCES_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("shown"));
    bool ok = true;
    for (const ShownPicture &picture : kShown) {
        QImageReader reader(folder.filePath(QString::fromLatin1(picture.name)), "png");
        reader.setAutoDetectImageFormat(false);
        reader.setScaledSize(QSize(picture.width, picture.height));
        const QImage image = reader.read();
        const QString out = folder.filePath(QStringLiteral("shown/") + QString::fromLatin1(picture.name));
        if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(out, "PNG", 9)) {
            std::fprintf(stderr, "shown_pictures: %s: %s\n", picture.name, qPrintable(reader.errorString()));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
