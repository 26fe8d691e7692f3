#include "app/style/shared_pictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <map>
#include <tuple>

namespace velmar {

namespace {

// A picture of the resources, decoded at size when one is given. Its format is the one its name says, never guessed
// from the contents: guessing would load every image plug-in Qt has, to ask each whether it knows the file.
QImage readPicture(const QString &resource, const QSize &size)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

// The pictures and the icon the windows share; freed when the application object goes, before the paint system.
struct SharedPictures {
    QIcon icon = iconFrom(QStringLiteral(":/resources/icon.png"));
    std::map<std::tuple<QString, int, int>, QPixmap> pictures;
    std::size_t decoded = 0;

    static QIcon iconFrom(const QString &resource)
    {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(readPicture(resource, {})));
        return icon;
    }
};

SharedPictures *&sharedPicturesInstance()
{
    static SharedPictures *instance = nullptr;
    return instance;
}

SharedPictures &sharedPictures()
{
    SharedPictures *&instance = sharedPicturesInstance();
    if (!instance) {
        instance = new SharedPictures;
        qAddPostRoutine([] {
            delete sharedPicturesInstance();
            sharedPicturesInstance() = nullptr;
        });
    }
    return *instance;
}

// More decoded pictures than the windows show at once: a cache that keeps every size ever asked for would grow with
// each new one.
constexpr std::size_t kMostSharedPictures = 16;

} // namespace

void forgetUnusedPictures()
{
    auto &pictures = sharedPictures().pictures;
    // A picture held by the cache alone is not shared with any control.
    std::erase_if(pictures, [](auto &entry) { return entry.second.isDetached(); });
}

bool pictureShared(const QString &resource, const QSize &size)
{
    return sharedPictures().pictures.contains(std::make_tuple(resource, size.width(), size.height()));
}

std::size_t picturesDecoded()
{
    return sharedPictures().decoded;
}

const QIcon &programIcon()
{
    return sharedPictures().icon;
}

QPixmap sharedPicture(const QString &resource, const QSize &size)
{
    auto &pictures = sharedPictures().pictures;
    const auto key = std::make_tuple(resource, size.width(), size.height());
    if (const auto found = pictures.find(key); found != pictures.end())
        return found->second;
    // Decoded straight at the box's size: the full-size picture is never held, and nothing is scaled at paint time.
    const QImage image = readPicture(resource, size);
    ++sharedPictures().decoded;
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    if (pictures.size() >= kMostSharedPictures)
        pictures.clear();
    pictures.emplace(key, picture);
    return picture;
}

} // namespace velmar
