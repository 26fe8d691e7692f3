#pragma once

#include <QRect>
#include <QWidget>

namespace velmar {

// A rectangle outline in the window-text colour, no fill.
class FrameShape : public QWidget {
    Q_OBJECT

public:
    FrameShape(QWidget *parent, const char *name, const QRect &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmar
