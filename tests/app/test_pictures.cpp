// The pictures the windows show are embedded at the size of their boxes, and are the painted pictures of resources/
// as the program would decode them at that size: nothing larger is decoded at start, and nothing shown changes.

#include "app/widgets/picture_box.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app/windows/splash_window.h"
#include "app_support.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <vector>

namespace velmar::test {
namespace {

QImage decoded(const QString &path, const QSize &size = {})
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST(Pictures, EachIsEmbeddedAtItsBoxSizeAsThePaintedPictureScaledThere)
{
    FakeProgram fake;
    Program &program = fake.program;
    int boxes = 0;
    const std::vector<QWidget *> windows = {&program.splashWindow(), &program.mainWindow(), &program.aboutWindow()};
    for (QWidget *window : windows) {
        for (QWidget *child : window->findChildren<QWidget *>()) {
            const auto *box = dynamic_cast<PictureBox *>(child);
            if (!box)
                continue;
            ++boxes;
            SCOPED_TRACE(box->objectName().toStdString() + " " + box->resource().toStdString());
            const QImage embedded = decoded(box->resource());
            ASSERT_FALSE(embedded.isNull());
            EXPECT_EQ(embedded.size(), box->size());
            const QString painted = QStringLiteral(VELMAR_RESOURCES "/") + QFileInfo(box->resource()).fileName();
            EXPECT_TRUE(embedded == decoded(painted, box->size())) << "resources/shown/ is older than resources/";
        }
    }
    EXPECT_EQ(boxes, 4); // the splash's, the background, the percent picture and the About window's
}

} // namespace
} // namespace velmar::test
