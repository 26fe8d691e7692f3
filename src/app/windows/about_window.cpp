#include "app/windows/about_window.h"

#include "app/object_names.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/picture_box.h"
#include "app/windows/layout.h"

#include <QLabel>
#include <QPushButton>

namespace velmar {

namespace names = object_names;
namespace place = layout::about;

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
    setFixedSize(place::kWindow.size());
    // The client area's corner goes to the fixed place, wherever the window manager draws the frame.
    setGeometry(place::kWindow);
    setAutoFillBackground(true);
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::HighlightText));
    setPalette(palette);

    const QColor text = systemColour(SystemColour::ButtonText);
    const QFont large = designFont(kMsSansSerif, 13.5);
    new PictureBox(this, names::kAboutPicture, QStringLiteral(":/resources/about.png"), place::kPicture);
    makeLabel(this, names::kAboutPresents, QStringLiteral("Velmar Software Presents:"), place::kPresents, large, text,
              false);
    makeLabel(this, names::kAboutProduct, QStringLiteral("Velmar Orbisk"), place::kProduct, large, text, false);
    makeLabel(this, names::kAboutVersion, QStringLiteral("Version  2.0"), place::kVersion, large, text, false);
    makeLabel(this, names::kAboutYear, QStringLiteral("2008"), place::kYear, large, text, false);
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QString::fromLatin1(names::kAboutCloseButton));
    m_closeButton->setGeometry(place::kCloseButton);
    m_closeButton->setFont(designFont(kMsSansSerif, 8.25));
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
