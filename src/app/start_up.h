#pragma once

#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmar {

class SingleInstance;

// What the command line asks for: go on and run, or print and end at once with a status.
struct CommandLineOutcome {
    bool run = true;
    int status = 0;
    std::string out; // for standard output: the help or the version
    std::string err; // for standard error: what was wrong with the command line
};

// Reads -h/--help and -v/--version; any other option or argument is an error with status 2.
CommandLineOutcome readCommandLine(const QStringList &arguments);

// The environment's say on the display: QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
struct DisplayEnvironment {
    std::string qpaPlatform;
    std::string display;
    std::string waylandDisplay;
};

// The platform start-up sets (empty: leave QT_QPA_PLATFORM as it is), or the one line to end with status 2.
struct DisplayChoice {
    std::string platform;
    std::string error;
};

// Chooses the display before Qt starts, so that a missing or unreachable one is said in one line instead of aborting
// inside Qt. pluginInstalled tells whether Qt's platform plug-in of that name (e.g. "wayland") is installed;
// displayOpens, when given, whether the X display of that name can be opened (asked only when Qt is to use X).
DisplayChoice chooseDisplay(const DisplayEnvironment &environment,
                            const std::function<bool(const std::string &)> &pluginInstalled,
                            const std::function<bool(const std::string &)> &displayOpens = {});

// "cannot open display <display>", the display as given but on one line and, when very long, shortened.
std::string cannotOpenDisplay(const std::string &display);

// Whether the X display of that name (DISPLAY's form) accepts a connection and has the screen it names: one
// connection. One that opens is kept until letGoOfDisplayProbe(), to be called once Qt has connected: an X server
// whose last client leaves resets (a bare server, the program its first client), and would refuse Qt meanwhile.
bool xDisplayOpens(const std::string &display);
void letGoOfDisplayProbe();

// Whether one of the folders holds a Qt platform plug-in for the name ("wayland": libqwayland-generic.so and kin).
bool platformPluginIn(const std::vector<std::string> &folders, const std::string &name);

// The folders Qt searches for platform plug-ins, as far as they are known before the application object exists.
std::vector<std::string> platformPluginFolders();

// Two choices of Qt's for a program that wakes once a second all day, each left to the user where the environment
// already says (QT_XCB_NO_MITSHM, QT_NO_GLIB):
// - the window's pictures go to the X server through the socket rather than through shared memory: the strip
//   repaints a digit or two each second, and through shared memory each of those updates costs a round trip to the
//   X server before Qt may draw into the image again, while the few kilobytes of a digit need no answer;
// - Qt's own event loop rather than GLib's: less to do at each wake-up (no GLib sources to prepare and check, one
//   wake-up write however many events are posted). Nothing in the program needs GLib's loop.
void preferSteadyStateSettings();

// All that is decided before Qt starts: the command line, the display, and whether this user's program already
// runs on that display (it is then asked to come forward). Returns the status to end with, or nothing to go on.
std::optional<int> prepareStart(int argc, char **argv, SingleInstance &instance);

// Brings the strip forward for a later start: the main window when it is shown, else the splash when it is shown,
// else showMain (the main window was closed while the program went on).
void bringForward(const std::function<void()> &showMain);

} // namespace velmar
