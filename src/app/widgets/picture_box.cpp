#include "app/widgets/picture_box.h"

#include "app/style/shared_pictures.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmar {

PictureBox::PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry)
    : QWidget(parent), m_resource(resource)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

const QPixmap &PictureBox::scaled() const
{
    if (!m_released)
        rescale();
    return m_scaled;
}

void PictureBox::release()
{
    m_scaled = QPixmap();
    m_released = true;
    forgetUnusedPictures();
}

void PictureBox::rescale() const
{
    if (size().isEmpty() || m_scaled.size() == size())
        return;
    m_scaled = sharedPicture(m_resource, size());
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    // A picture held follows the box; one not decoded yet waits until it is needed.
    if (!m_scaled.isNull())
        rescale();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    m_released = false;
    rescale();
    QPainter painter(this);
    // Only the parts that changed, piece by piece: the bounding rectangle of two labels far apart would repaint the
    // whole picture between them, and a tall piece makes the raster engine wake its helper threads.
    for (const QRect &piece : event->region()) {
        if (m_scaled.isNull())
            painter.fillRect(piece, palette().color(QPalette::Window));
        else
            painter.drawPixmap(piece, m_scaled, piece);
    }
}

} // namespace velmar
