#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace velmar {

// A picture stretched into its box; scaled once per size, not at every paint.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry);
    const QPixmap &scaled() const { return m_scaled; }
    // Lets the picture go while its window is hidden, with the shared copy when no other control shows it; it is
    // decoded again at the next paint.
    void release();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();

    QString m_resource;
    QPixmap m_scaled;
};

} // namespace velmar
