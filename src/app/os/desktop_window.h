#pragma once

class QWidget;

namespace velmar {

// Readies a top-level window to be shown as a desktop widget: on every workspace, without a taskbar or pager entry.
// Called before each show, as the window system forgets a hidden window's states. In os/x11/ or os/win/, as the
// build chooses.
void prepareDesktopWindow(QWidget &window);

} // namespace velmar
