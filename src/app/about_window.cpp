#include "app/about_window.h"

#include "app/controls.h"
#include "app/object_names.h"
#include "app/program.h"

#include <QLabel>
#include <QPushButton>

namespace velmar {

namespace names = object_names;

AboutWindow::AboutWindow(Program &program)
    // An ordinary top-level window, so it has a taskbar button of its own (a dialog without an owner would be made
    // transient for the program's group); a title bar and a close box, no Minimize or Maximize.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_program(program)
{
    setObjectName(QString::fromLatin1(names::kAboutWindow));
    // Closed through its close box, the window is unloaded; the next ABOUT loads it again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Velmar"));
    setWindowIcon(programIcon());
    setFixedSize(px(6855), px(4140));
    // The client area's corner goes to the fixed place, wherever the window manager draws the frame.
    setGeometry(px(5775), px(4140), px(6855), px(4140));
    setAutoFillBackground(true);
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::HighlightText));
    setPalette(palette);

    const QColor text = systemColour(SystemColour::ButtonText);
    const QFont large = designFont(QStringLiteral("MS Sans Serif"), 13.5);
    new PictureBox(this, names::kAboutPicture, QStringLiteral(":/resources/about.png"), twipsRect(0, 960, 4695, 3375));
    makeLabel(this, names::kAboutPresents, QStringLiteral("Velmar Software Presents:"), twipsRect(3120, 360, 3255, 855),
                       large, text, false);
    makeLabel(this, names::kAboutProduct, QStringLiteral("Velmar Orbisk"), twipsRect(3480, 960, 3015, 615), large, text,
                       false);
    makeLabel(this, names::kAboutVersion, QStringLiteral("Version  2.0"), twipsRect(4200, 1440, 1815, 375), large, text,
                       false);
    makeLabel(this, names::kAboutYear, QStringLiteral("2008"), twipsRect(4680, 1920, 975, 375), large, text, false);
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QString::fromLatin1(names::kAboutCloseButton));
    m_closeButton->setGeometry(twipsRect(5160, 3600, 1455, 375));
    m_closeButton->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Not the default button, but Enter presses it while it has the focus, as the space bar does.
    m_closeButton->setAutoDefault(true);
    m_closeButton->setDefault(false);
    m_closeButton->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_closeButton);
    m_closeButton->setFocus();
    connect(m_closeButton, &QPushButton::clicked, this, [this] { m_program.handle([this] { onCloseClicked(); }); });
}

void AboutWindow::onCloseClicked()
{
    hide();
}

} // namespace velmar
