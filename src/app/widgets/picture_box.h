#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace velmar {

// A picture stretched into its box; scaled once per size, not at every paint. It is decoded when first needed (the
// first paint, or scaled()), so a window goes on the screen before its pictures are decoded.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry);
    // The picture at the box's size, decoded now if it is not yet; null once released, until the next paint.
    const QPixmap &scaled() const;
    const QString &resource() const { return m_resource; }
    // Lets the picture go while its window is hidden, with the shared copy when no other control shows it; it is
    // decoded again at the next paint.
    void release();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale() const;

    QString m_resource;
    mutable QPixmap m_scaled;
    bool m_released = false;
};

} // namespace velmar
