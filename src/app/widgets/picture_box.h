#pragma once

#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace velmar {

// A picture stretched into its box; decoded at the box's size, never scaled at paint time. It is decoded when first
// needed (the first paint, or scaled()), so a window goes on the screen before its pictures are decoded. Once the
// paints have drawn it, the window's backing store holds the pixels: the box keeps only the pieces of the picture
// under the controls standing on it that repaint without covering what lies beneath (labels, buttons, the slider),
// and lets the rest go. A paint that reaches beyond those pieces (a change of palette, style or screen, a control
// moved) decodes the picture again, paints, and lets it go again.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry);
    // The picture at the box's size, decoded now if it is not held; held until just after the next paints. Null once
    // released, until the next paint.
    const QPixmap &scaled() const;
    const QString &resource() const { return m_resource; }
    // Whether the whole picture is held decoded now (from its decoding until just after the paints that needed it).
    bool holdsPicture() const { return !m_scaled.isNull(); }
    // The part of the box whose picture is kept between paints, in the box's coordinates.
    const QRegion &keptRegion() const { return m_kept; }
    // Lets the picture and its pieces go while its window is hidden, with the shared copy when no other control shows
    // it; it is decoded again at the next paint.
    void release();

signals:
    // The box has let its decoded picture go after the paints, keeping only the pieces: the memory is free to return.
    void pictureLetGo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Piece {
        QRect area; // in the box's coordinates
        QPixmap pixels;
    };

    void rescale() const;
    // The part of the box that the controls standing on it may repaint without painting over it themselves.
    QRegion underStandingControls() const;
    // Keeps the pieces of the decoded picture that later repaints can need, and lets the whole picture go.
    void keepPiecesOnly();
    void forgetPieces();

    QString m_resource;
    mutable QPixmap m_scaled;
    QVector<Piece> m_pieces;
    QRegion m_kept;
    QTimer m_letGo;
    bool m_released = false;
};

} // namespace velmar
