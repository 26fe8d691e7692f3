#include "app/widgets/picture_box.h"

#include "app/style/shared_pictures.h"
#include "app/widgets/fitted_label.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace velmar {

namespace {

// How long the whole picture is held after a paint that needed it: the repaints that follow come at once (Qt paints
// each control of a window just shown a second time; a palette change reaches the controls one by one), and each
// would decode it again.
constexpr int kHoldAfterPaintMs = 100;

// Adds to region (in the window's coordinates) the part of widget, within clip, that it repaints without painting over
// it first: all of it (or its shape, when it has a mask), and for a label all it may grow to. A control that paints its
// whole box itself (opaque, or filled with its background colour) needs nothing of what lies beneath; one that holds
// others needs what they need.
void addUncovered(const QWidget &widget, const QRect &clip, QRegion &region)
{
    if (widget.isWindow() || widget.isHidden() || widget.testAttribute(Qt::WA_OpaquePaintEvent) ||
        widget.autoFillBackground())
        return;
    const QPoint corner = widget.mapTo(widget.window(), QPoint());
    const QRect inside = clip & widget.rect().translated(corner);
    bool holdsOthers = false;
    for (const QObject *child : widget.children()) {
        if (const auto *control = qobject_cast<const QWidget *>(child)) {
            holdsOthers = true;
            addUncovered(*control, inside, region);
        }
    }
    if (holdsOthers)
        return;
    const auto *label = qobject_cast<const FittedLabel *>(&widget);
    QRegion shape(label ? label->reach() : widget.rect());
    if (!widget.mask().isEmpty())
        shape &= widget.mask();
    region += shape.translated(corner) & clip;
}

} // namespace

PictureBox::PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry)
    : QWidget(parent), m_resource(resource)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
    m_letGo.setSingleShot(true);
    m_letGo.setInterval(kHoldAfterPaintMs);
    connect(&m_letGo, &QTimer::timeout, this, [this] {
        if (!m_scaled.isNull())
            keepPiecesOnly();
    });
}

const QPixmap &PictureBox::scaled() const
{
    if (!m_released)
        rescale();
    return m_scaled;
}

void PictureBox::release()
{
    m_letGo.stop();
    m_scaled = QPixmap();
    forgetPieces();
    m_released = true;
    forgetUnusedPictures();
}

void PictureBox::rescale() const
{
    if (size().isEmpty() || m_scaled.size() == size())
        return;
    m_scaled = sharedPicture(m_resource, size());
}

QRegion PictureBox::underStandingControls() const
{
    const QWidget *top = window();
    const QPoint corner = mapTo(top, QPoint());
    QRegion region;
    // A later sibling paints over an earlier one: what stands on the box comes after it among its siblings, or after
    // a panel that holds it among the panel's.
    for (const QWidget *level = this; level != top; level = level->parentWidget()) {
        const QObjectList &siblings = level->parentWidget()->children();
        const QRect clip = top->rect();
        for (auto later = std::find(siblings.begin(), siblings.end(), level) + 1; later < siblings.end(); ++later) {
            if (const auto *control = qobject_cast<const QWidget *>(*later))
                addUncovered(*control, clip, region);
        }
    }
    return region.translated(-corner) & rect();
}

void PictureBox::keepPiecesOnly()
{
    forgetPieces();
    m_kept = underStandingControls();
    for (const QRect &area : m_kept)
        m_pieces.append({area, m_scaled.copy(area)});
    m_scaled = QPixmap();
    forgetUnusedPictures();
    emit pictureLetGo();
}

void PictureBox::forgetPieces()
{
    m_pieces.clear();
    m_kept = QRegion();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    // The pieces are of the picture at the old size. A picture held follows the box; one not decoded yet waits until
    // it is needed.
    forgetPieces();
    if (!m_scaled.isNull())
        rescale();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    m_released = false;
    const QRegion &asked = event->region();
    // Most repaints are those of the controls standing on the picture, served by the pieces kept; any other decodes
    // the picture again.
    const bool fromPieces = (asked - m_kept).isEmpty();
    if (!fromPieces)
        rescale();
    {
        QPainter painter(this);
        // Only the parts that changed, piece by piece: the bounding rectangle of two labels far apart would repaint
        // the whole picture between them, and a tall piece makes the raster engine wake its helper threads.
        for (const QRect &part : asked) {
            if (fromPieces) {
                for (const Piece &piece : m_pieces) {
                    const QRect shared = part & piece.area;
                    if (!shared.isEmpty())
                        painter.drawPixmap(shared, piece.pixels, shared.translated(-piece.area.topLeft()));
                }
            } else if (m_scaled.isNull()) {
                painter.fillRect(part, palette().color(QPalette::Window));
            } else {
                painter.drawPixmap(part, m_scaled, part);
            }
        }
    }
    // The window's backing store holds what was painted: once the repaints that come with this one are done, the whole
    // picture is not needed again until a repaint reaches beyond the pieces.
    if (!m_scaled.isNull())
        m_letGo.start();
}

} // namespace velmar
