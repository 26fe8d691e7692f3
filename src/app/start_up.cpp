/*
 * Decides everything that must be settled before Qt's application object exists, and brings the
 * strip forward when a later start asks. prepareStart runs the steps in order: it reads the
 * command line, then picks the Qt platform from QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY,
 * checking for the plug-in and probing the X display, then sets environment defaults, and finally
 * claims the per-user instance name. A probe connection that opened is left in g_probe until
 * letGoOfDisplayProbe is called after Qt has connected. bringForward runs later, from the event
 * loop.
 */
#include "app/start_up.h"

#include "app/object_names.h"
#include "app/os/single_instance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#ifndef VELMAR_VERSION
// Used only when the build defines no version of its own.
#define VELMAR_VERSION "2.0.0"
#endif

namespace velmar {

namespace {

// Starts the usage line, the version line and every message written to standard error.
constexpr const char *kProgram = "velmar-orbisk";

// An unset variable gives an empty string, so callers only test for emptiness.
std::string environment(const char *name)
{
    return qEnvironmentVariable(name).toStdString();
}

// Begins with a space and ends the line, so it can follow a message's closing period.
std::string tryHelp()
{
    return std::string(" Try '") + kProgram + " --help'.\n";
}

} // namespace

// The outcome starts as run with status 0, and only the four branches below change it. For
// example, "velmar-orbisk extra" gives status 2 and "unexpected argument 'extra'.".
CommandLineOutcome readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Velmar Orbisk: a status strip at the right edge of the screen with the system\n"
                       "drive's space, a clock, the battery state and Shutdown, Log off and Restart.\n"
                       "One strip per user and display (on Windows, per session): starting it again\n"
                       "brings the running strip forward."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    // Since no option named "platform" is added, "-platform xcb" fails parsing as one unknown
    // option, not as a run of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // "-platform" is one option
    parser.addOption(help);
    parser.addOption(version);

    CommandLineOutcome outcome;
    if (!parser.parse(arguments)) {
        outcome = {false, 2, {}, std::string(kProgram) + ": " + parser.errorText().toStdString() + tryHelp()};
    } else if (parser.isSet(help)) {
        // Before the application object exists Qt does not know the program's name; the usage line says it.
        QString text = parser.helpText();
        // Drops Qt's own usage line. With no newline, indexOf gives -1 and mid(0) keeps the whole
        // text.
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        outcome = {false,
                   0,
                   std::string("Usage: ") + kProgram + " [options]\n" + text.toStdString() +
                       "\nThe manual page velmar-orbisk(1) tells where the figures come from.\n",
                   {}};
    } else if (parser.isSet(version)) {
        outcome = {false, 0, std::string(kProgram) + " " + VELMAR_VERSION + "\n", {}};
    } else if (!parser.positionalArguments().isEmpty()) {
        outcome = {false,
                   2,
                   {},
                   std::string(kProgram) + ": unexpected argument '" +
                       parser.positionalArguments().constFirst().toStdString() + "'." + tryHelp()};
    }
    return outcome;
}

// Example: a 100-character value shows its first 40 characters and then "... (100 characters)". An
// 80-character value is shown whole.
std::string cannotOpenDisplay(const std::string &display)
{
    // Each control character as '?', so that the line stays one; a very long value by its start and its length.
    constexpr std::size_t kLongest = 80;
    constexpr std::size_t kShown = 40;
    std::string shown;
    // The cast to unsigned keeps bytes of 0x80 and above, such as UTF-8, as they are. Only C0
    // controls and DEL are replaced.
    for (const char c : display.size() > kLongest ? display.substr(0, kShown) : display)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (display.size() > kLongest)
        shown += "... (" + std::to_string(display.size()) + " characters)";
    return "cannot open display " + shown;
}

#ifdef Q_OS_LINUX
namespace {
xcb_connection_t *g_probe = nullptr; // the connection of the last display that opened, until Qt has its own
} // namespace
#endif

// Releases any earlier probe first, so at most one connection is held. The screen comes from the
// display name: ":0.1" on a server with one root gives screen 1, which is not below 1, so the
// display counts as not opening.
bool xDisplayOpens(const std::string &display)
{
#ifdef Q_OS_LINUX
    letGoOfDisplayProbe();
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display.c_str(), &screen);
    const bool opens = xcb_connection_has_error(connection) == 0 && screen >= 0 &&
                       screen < xcb_setup_roots_length(xcb_get_setup(connection));
    if (opens)
        g_probe = connection; // an X server whose last client leaves resets, and Qt's connection would meet that
    else
        xcb_disconnect(connection);
    return opens;
#else
    (void)display;
    return true;
#endif
}

// With nothing held this only resets the pointer, so calling it twice does nothing more.
void letGoOfDisplayProbe()
{
#ifdef Q_OS_LINUX
    if (g_probe)
        xcb_disconnect(g_probe);
    g_probe = nullptr;
#endif
}

DisplayChoice chooseDisplay(const DisplayEnvironment &environment,
                            const std::function<bool(const std::string &)> &pluginInstalled,
                            const std::function<bool(const std::string &)> &displayOpens)
{
    // Unless displayOpens is given, unreachable returns empty and every X display counts as
    // reachable.
    const std::string missingWayland = "Qt's Wayland platform plug-in is not installed (Debian package qt6-wayland)";
    // Qt aborts on an X display it cannot open: said in one line instead.
    const auto unreachable = [&]() -> std::string {
        if (displayOpens && !displayOpens(environment.display))
            return cannotOpenDisplay(environment.display);
        return {};
    };
    if (!environment.qpaPlatform.empty()) {
        // A platform of the user's choosing; only a lone Wayland one is checked, as Qt would abort without it.
        const std::string &chosen = environment.qpaPlatform;
        // Options after ':' are dropped, so "wayland-egl:foo" is checked as "wayland-egl".
        const std::string name = chosen.substr(0, chosen.find(':'));
        // A list with ';' names Qt's fallbacks, which Qt tries in turn, so it is left unchecked.
        if (chosen.find(';') == std::string::npos && name.starts_with("wayland") && !pluginInstalled(name))
            return {{}, "QT_QPA_PLATFORM is " + chosen + ", but " + missingWayland};
        // The platform stays empty here, so QT_QPA_PLATFORM keeps the user's value.
        if (chosen.find(';') == std::string::npos && name == "xcb")
            return {{}, unreachable()};
        return {};
    }
    // On a Wayland session a client cannot place its own window or set its opacity: run through XWayland.
    if (!environment.display.empty()) {
        if (std::string error = unreachable(); !error.empty())
            return {{}, error};
        return {"xcb", {}};
    }
    // Reached only when DISPLAY is empty, so Wayland is the one choice left.
    if (environment.waylandDisplay.empty())
        return {{}, "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    if (!pluginInstalled("wayland"))
        return {{}, "WAYLAND_DISPLAY is set but DISPLAY is not (no XWayland), and " + missingWayland};
    return {"wayland", {}};
}

bool platformPluginIn(const std::vector<std::string> &folders, const std::string &name)
{
    // The prefix also matches variants: "wayland" gives "libqwayland", which covers
    // libqwayland-egl.so.
    const std::string prefix = "libq" + name;
    for (const std::string &folder : folders) {
        std::error_code error;
        // The error_code constructor turns a missing or unreadable folder into an empty range
        // instead of an exception.
        for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(prefix) && file.ends_with(".so"))
                return true;
        }
    }
    return false;
}

// Keeps Qt's search order: the explicit platform path first, then each QT_PLUGIN_PATH entry with
// "/platforms" appended, then the installed plug-ins folder.
std::vector<std::string> platformPluginFolders()
{
    std::vector<std::string> folders;
    if (const std::string own = environment("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty())
        folders.push_back(own);
    for (const QString &path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.push_back(path.toStdString() + "/platforms");
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    return folders;
}

void preferSteadyStateSettings()
{
    for (const char *name : {"QT_XCB_NO_MITSHM", "QT_NO_GLIB"}) {
        // A value the user set, even "0", is kept.
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "1");
    }
}

std::optional<int> prepareStart(int argc, char **argv, SingleInstance &instance)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The command line is read before any display check, so --help and --version work without a
    // display.
    const CommandLineOutcome outcome = readCommandLine(arguments);
    // Both strings are written every time; an empty one writes nothing.
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    if (!outcome.run)
        return outcome.status;

#ifdef Q_OS_LINUX
    const DisplayChoice choice = chooseDisplay(
        {environment("QT_QPA_PLATFORM"), environment("DISPLAY"), environment("WAYLAND_DISPLAY")},
        [](const std::string &name) { return platformPluginIn(platformPluginFolders(), name); }, xDisplayOpens);
    if (!choice.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, choice.error.c_str());
        return 2;
    }
    if (!choice.platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));
    preferSteadyStateSettings();

    const std::string name =
        instanceName(getuid(), environment("QT_QPA_PLATFORM"), environment("DISPLAY"), environment("WAYLAND_DISPLAY"));
    if (!name.empty()) {
        const GuardFolder folder = guardFolder(environment("XDG_RUNTIME_DIR"), geteuid());
        // A missing guard folder is reported but does not stop the start; the program simply runs
        // unguarded.
        if (folder.path.empty()) {
            std::fprintf(stderr, "%s: no folder of this user's alone for the one-strip guard (%s): running unguarded\n",
                         kProgram, folder.problem.c_str());
        } else {
            const SingleInstance::Role role = instance.claim(name, folder.path);
            if (!instance.message().empty())
                std::fprintf(stderr, "%s: %s\n", kProgram, instance.message().c_str());
            // The running program has already been asked to come forward, so this start ends
            // successfully.
            if (role == SingleInstance::Role::AlreadyRunning)
                return 0;
        }
    }
#elif defined(Q_OS_WIN)
    if (instance.claim(sessionInstanceName(environment("QT_QPA_PLATFORM")), {}) ==
        SingleInstance::Role::AlreadyRunning) {
        std::fprintf(stderr, "%s: %s\n", kProgram, instance.message().c_str());
        return 0;
    }
#else
    (void)instance;
#endif
    // An empty optional tells the caller to go on and create the application.
    return std::nullopt;
}

void bringForward(const std::function<void()> &showMain)
{
    QWidget *shown = nullptr;
    // The outer loop runs over names, so a visible main window is chosen over a visible splash
    // wherever each sits in the top-level list.
    for (const char *name : {object_names::kMainWindow, object_names::kSplashWindow}) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!shown && window->objectName() == QLatin1String(name) && window->isVisible())
                shown = window;
        }
    }
    if (!shown) {
        showMain();
        return;
    }
    // Minimised, or unmapped behind Qt's back (a window manager that hides windows to show the desktop, a tool that
    // unmaps them): Qt still counts such a window shown. It is shown anew, so that it is viewable after this.
    const QWindow *handle = shown->windowHandle();
    if (shown->isMinimized() || !handle || !handle->isExposed()) {
        shown->hide();
        // Clears only the minimised bit, so other states such as maximised survive the new show().
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
        shown->show();
    }
    // Raising comes before activating, so the window is on top when it takes focus.
    shown->raise();
    shown->activateWindow();
}

} // namespace velmar
