#pragma once

#include <QPushButton>

namespace velmar {

// A push button that frames its caption with a dotted line in the highlight-text colour while it has the focus, so
// the focus shows on a face of any colour the style draws.
class FocusFrameButton : public QPushButton {
    Q_OBJECT

public:
    FocusFrameButton(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmar
