#include "app/form2.h"

#include "app/controls.h"
#include "app/program.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace velmar {

Form2::Form2(Program &program)
    // An ordinary top-level window, so it has a taskbar button of its own (a dialog without an owner would be made
    // transient for the program's group); a title bar and a close box, no Minimize or Maximize.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_program(program)
{
    setObjectName(QStringLiteral("Form2"));
    // Closed through its close box, the window is unloaded; the next ABOUT loads it again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Velmar"));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icon.png")));
    setFixedSize(px(6855), px(4140));
    // The client area's corner goes to the fixed place, wherever the window manager draws the frame.
    setGeometry(px(5775), px(4140), px(6855), px(4140));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::HighlightText));
    setPalette(palette);

    const QColor text = systemColour(SystemColour::ButtonText);
    const QFont large = designFont(QStringLiteral("MS Sans Serif"), 13.5);
    Image1 = new PictureBox(this, "Image1", QStringLiteral(":/resources/about.jpg"), twipsRect(0, 960, 4695, 3375));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Velmar Software Presents:"), twipsRect(3120, 360, 3255, 855),
                       large, text, false);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Velmar Orbisk"), twipsRect(3480, 960, 3015, 615), large, text,
                       false);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Version  2.0"), twipsRect(4200, 1440, 1815, 375), large, text,
                       false);
    Label4 = makeLabel(this, "Label4", QStringLiteral("2008"), twipsRect(4680, 1920, 975, 375), large, text, false);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(5160, 3600, 1455, 375));
    Command1->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Not the default button, but Enter presses it while it has the focus, as the space bar does.
    Command1->setAutoDefault(true);
    Command1->setDefault(false);
    Command1->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(Command1);
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, [this] { m_program.handle([this] { Command1_Click(); }); });
}

void Form2::Command1_Click()
{
    hide();
}

} // namespace velmar
