#pragma once

#include <QLine>
#include <QWidget>

namespace velmar {

// A one-pixel solid line between two points of its parent, in the window-text colour.
class FrameLine : public QWidget {
    Q_OBJECT

public:
    FrameLine(QWidget *parent, const char *name, const QLine &line);
    QLine line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line; // in the parent's pixels
};

} // namespace velmar
