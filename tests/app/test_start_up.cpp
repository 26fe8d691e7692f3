// Start-up before Qt: the command line, the choice of display, the search for Qt's platform plug-ins, and which
// window a later start brings forward.

#include "app/object_names.h"
#include "app/start_up.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace velmar;

namespace names = velmar::object_names;

namespace {

// One case for readCommandLine: the arguments that follow the program path, whether the program
// should go on to run, the exit status it should get, and what it should write to standard output
// and standard error. Both texts go through expectText.
struct CommandLineRow {
    const char *name;
    QStringList arguments; // after the program's own name
    bool run;
    int status;
    const char *out; // the whole output, or a piece of it when it starts with '~'
    const char *err;
};

// Every refused command line has status 2 and empty output. The rows also fix precedence: --help
// wins over an earlier --version, an unknown option wins over --help, and Qt's own options such as
// -platform are refused like any other unknown one.
const CommandLineRow kCommandLines[] = {
    {"no-arguments-runs", {}, true, 0, "", ""},
    {"help", {"--help"}, false, 0, "~Usage: velmar-orbisk [options]\n", ""},
    {"help-short", {"-h"}, false, 0, "~  -v, --version  Displays the version and exits.\n", ""},
    {"help-before-version", {"--version", "--help"}, false, 0, "~Usage: velmar-orbisk [options]\n", ""},
    {"version", {"--version"}, false, 0, "velmar-orbisk 2.0.0\n", ""},
    {"version-short", {"-v"}, false, 0, "velmar-orbisk 2.0.0\n", ""},
    {"unknown-option", {"--frob"}, false, 2, "", "velmar-orbisk: Unknown option 'frob'. Try 'velmar-orbisk --help'.\n"},
    {"unknown-short-option", {"-x"}, false, 2, "", "velmar-orbisk: Unknown option 'x'. Try 'velmar-orbisk --help'.\n"},
    {"unknown-wins-over-help", {"--help", "--frob"}, false, 2, "", "~Unknown option 'frob'"},
    {"qt-option-refused", {"-platform", "xcb"}, false, 2, "", "~Unknown option 'platform'"},
    {"stray-argument",
     {"strip"},
     false,
     2,
     "",
     "velmar-orbisk: unexpected argument 'strip'. Try 'velmar-orbisk --help'.\n"},
};

// With a leading '~', the rest of expected only has to appear somewhere in actual. Otherwise the
// whole text must match, so an expected "" demands that nothing was written at all.
void expectText(const std::string &actual, const char *expected, const char *row)
{
    if (expected[0] == '~')
        EXPECT_NE(actual.find(expected + 1), std::string::npos) << row << ": " << actual;
    else
        EXPECT_EQ(actual, expected) << row;
}

TEST(CommandLine, HelpVersionAndNothingElse)
{
    // Each row gets an absolute program path in front, as argv would carry it, so the program's
    // name in the messages cannot come from that path.
    for (const CommandLineRow &r : kCommandLines) {
        const CommandLineOutcome outcome = readCommandLine(QStringList{"/usr/bin/velmar-orbisk"} + r.arguments);
        EXPECT_EQ(outcome.run, r.run) << r.name;
        EXPECT_EQ(outcome.status, r.status) << r.name;
        expectText(outcome.out, r.out, r.name);
        expectText(outcome.err, r.err, r.name);
        // Any error output holds exactly one newline character, so a refusal never spreads over
        // several lines.
        if (!outcome.err.empty()) {
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << r.name << ": one line";
        }
    }
}

TEST(CommandLine, HelpFitsATerminal)
{
    const std::string help = readCommandLine({"velmar-orbisk", "--help"}).out;
    std::size_t start = 0;
    // end is each newline's position and start is the character after the previous one, so end -
    // start is one line's length without its newline. Text after the last newline is never
    // measured.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

// One case for chooseDisplay. The environment holds the user's chosen platform, an X display and a
// Wayland display, in the order the rows give them. waylandPlugin decides what the fake plug-in
// check answers, and an empty platform is expected either with an error or when the user's own
// choice is left to Qt.
struct DisplayRow {
    const char *name;
    DisplayEnvironment environment;
    bool waylandPlugin;
    const char *platform;
    const char *error; // a piece of the one line; empty when the program can start
};

// When both displays are set, X wins, so XWayland is used. A platform the user set comes back as
// an empty platform. Of those choices, the rows refuse only plain "wayland" without a plug-in,
// even with DISPLAY set; "wayland-egl" with a plug-in and "wayland;xcb" without one both pass.
const DisplayRow kDisplays[] = {
    {"x11", {"", ":0", ""}, false, "xcb", ""},
    {"xwayland-before-native-wayland", {"", ":0", "wayland-0"}, true, "xcb", ""},
    {"native-wayland-with-plug-in", {"", "", "wayland-0"}, true, "wayland", ""},
    {"native-wayland-without-plug-in", {"", "", "wayland-0"}, false, "", "no XWayland), and Qt's Wayland platform"},
    {"no-display", {"", "", ""}, true, "", "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
    {"chosen-offscreen-left-alone", {"offscreen", "", ""}, false, "", ""},
    {"chosen-wayland-without-plug-in", {"wayland", ":0", "wayland-0"}, false, "", "QT_QPA_PLATFORM is wayland, but"},
    {"chosen-wayland-egl-with-plug-in", {"wayland-egl", "", "wayland-0"}, true, "", ""},
    {"chosen-wayland-with-fallback", {"wayland;xcb", ":0", "wayland-0"}, false, "", ""},
};

TEST(Display, ChosenBeforeQtStarts)
{
    for (const DisplayRow &r : kDisplays) {
        std::vector<std::string> asked;
        // The fake check records every name it is asked about. It answers yes only for Wayland
        // names, and only when the row has the plug-in, so xcb is never reported as found here.
        const DisplayChoice choice = chooseDisplay(r.environment, [&](const std::string &name) {
            asked.push_back(name);
            return r.waylandPlugin && name.starts_with("wayland");
        });
        EXPECT_EQ(choice.platform, r.platform) << r.name;
        // An empty expected piece means the choice must carry no error at all. Otherwise the piece
        // must appear, and the whole message must stay on one line.
        if (r.error[0] == '\0') {
            EXPECT_EQ(choice.error, "") << r.name;
        } else {
            EXPECT_NE(choice.error.find(r.error), std::string::npos) << r.name << ": " << choice.error;
            EXPECT_EQ(choice.error.find('\n'), std::string::npos) << r.name;
        }
        // Any message that mentions Wayland must also name the package that provides the plug-in.
        if (choice.error.find("Wayland") != std::string::npos) {
            EXPECT_NE(choice.error.find("qt6-wayland"), std::string::npos) << r.name << ": names the package";
        }
        // chooseDisplay may only ask about Wayland plug-ins. A question about any other name fails
        // the row.
        for (const std::string &name : asked)
            EXPECT_TRUE(name.starts_with("wayland")) << r.name << " asked for " << name;
    }
}

// These cases run against the real xDisplayOpens probe, so the error is compared in full instead
// of by a piece.
struct UnreachableRow {
    const char *name;
    DisplayEnvironment environment;
    std::string error; // the whole line; empty when the display is not Qt's to open
};

// A display number no X server of this machine listens on.
std::string freeDisplay()
{
    // Counts up from 179 and returns the first number whose socket file is absent: ":179" if X179
    // is missing, else ":180", and so on. The loop has no upper bound.
    for (int number = 179;; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!QFile::exists(QString::fromStdString(socket)))
            return ":" + std::to_string(number);
    }
}

TEST(Display, UnreachableXDisplaySaidInOneLine)
{
    const std::string free = freeDisplay();
    // The display followed by a screen number of forty zeros. The expected message repeats it
    // verbatim.
    const std::string zeros = free + "." + std::string(40, '0');
    // The expected message keeps only the first 40 'h's, then "..." and the full length in
    // characters: 4000 plus free's length, e.g. 4004 for ":179".
    const std::string longHost = std::string(4000, 'h') + free;
    // A line break in the name comes back as '?', which keeps the message on one line. An
    // offscreen choice never opens the display, so it gets no error, while an X display set next
    // to a Wayland one is still probed.
    const UnreachableRow rows[] = {
        {"nothing-there", {"", free, ""}, "cannot open display " + free},
        {"screen-number-of-forty-zeros", {"", zeros, ""}, "cannot open display " + zeros},
        {"host-of-4000-characters",
         {"", longHost, ""},
         "cannot open display " + std::string(40, 'h') + "... (" + std::to_string(longHost.size()) + " characters)"},
        {"line-break-in-the-name", {"", free + "\nforged", ""}, "cannot open display " + free + "?forged"},
        {"chosen-xcb", {"xcb", free, ""}, "cannot open display " + free},
        {"chosen-offscreen-not-opened", {"offscreen", free, ""}, ""},
        {"xwayland-unreachable", {"", free, "wayland-0"}, "cannot open display " + free},
    };
    for (const UnreachableRow &r : rows) {
        // Every plug-in is reported present, so only the real probe passed third can refuse a
        // display.
        const DisplayChoice choice = chooseDisplay(
            r.environment, [](const std::string &) { return true; }, xDisplayOpens);
        EXPECT_EQ(choice.error, r.error) << r.name;
        // A refused display must leave no platform chosen.
        if (!r.error.empty()) {
            EXPECT_EQ(choice.platform, "") << r.name;
        }
    }
}

// For each variable, and for each state (unset, empty, "0"), preferSteadyStateSettings must write
// "1" only when the variable is unset. Any value the user set, even an empty one, stays as it was.
TEST(Display, SteadyStateSettingsUnlessTheUserChose)
{
    for (const char *name : {"QT_XCB_NO_MITSHM", "QT_NO_GLIB"}) {
        const QByteArray before = qgetenv(name);
        // The set flag is kept apart from the value so that restoring can tell an unset variable
        // from an empty one.
        const bool wasSet = qEnvironmentVariableIsSet(name);
        // The cast gives the braced list one element type, const char *, which a bare nullptr next
        // to string literals would not.
        for (const char *chosen : {static_cast<const char *>(nullptr), "", "0"}) {
            if (chosen)
                qputenv(name, chosen);
            else
                qunsetenv(name);
            preferSteadyStateSettings();
            EXPECT_EQ(qgetenv(name), QByteArray(chosen ? chosen : "1")) << name << " " << (chosen ? chosen : "unset");
        }
        // Puts the variable back as it was before, so later tests see the original environment.
        if (wasSet)
            qputenv(name, before);
        else
            qunsetenv(name);
    }
}

// Two folders of empty files. Only "with" holds libqwayland-generic.so itself; "without" has that
// name only with a .debug suffix, which must not count as the plug-in.
TEST(Display, PlatformPluginFound)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString withWayland = root.filePath("with");
    const QString without = root.filePath("without");
    QDir().mkpath(withWayland);
    QDir().mkpath(without);
    for (const QString &file : {withWayland + "/libqxcb.so", withWayland + "/libqwayland-generic.so",
                                without + "/libqxcb.so", without + "/libqwayland-generic.so.debug"}) {
        QFile f(file);
        // Opening for writing creates the empty file, and each QFile closes when its iteration
        // ends.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder that does not exist is passed over; it neither counts nor stops the search.
    const std::string missing = root.filePath("missing").toStdString();
    // The plug-in is found even when the only folder that has it comes last.
    EXPECT_TRUE(platformPluginIn({missing, without.toStdString(), withWayland.toStdString()}, "wayland"));
    EXPECT_FALSE(platformPluginIn({missing, without.toStdString()}, "wayland"));
    EXPECT_TRUE(platformPluginIn({without.toStdString()}, "xcb"));
    // An empty list of folders finds nothing, even for xcb.
    EXPECT_FALSE(platformPluginIn({}, "xcb"));
}

// Expected order: QT_QPA_PLATFORM_PLUGIN_PATH as given, then each colon-separated QT_PLUGIN_PATH
// entry with /platforms added, and last Qt's own plug-in folder with /platforms.
TEST(Display, PluginFoldersFollowTheEnvironment)
{
    // qgetenv gives a null array for an unset variable, and the isNull checks below use that to
    // unset the variable instead of leaving it empty.
    const QByteArray saved = qgetenv("QT_PLUGIN_PATH");
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", "/opt/a:/opt/b");
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/platforms");
    const std::vector<std::string> folders = platformPluginFolders();
    const std::vector<std::string> expected = {"/opt/platforms", "/opt/a/platforms", "/opt/b/platforms",
                                               QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                                                   "/platforms"};
    EXPECT_EQ(folders, expected);
    qputenv("QT_PLUGIN_PATH", saved);
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", savedPlatform);
    if (saved.isNull())
        qunsetenv("QT_PLUGIN_PATH");
    if (savedPlatform.isNull())
        qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
}

// The window that should be active after bringForward. "showMain" means neither window is shown,
// so the callback must run instead.
struct ForwardRow {
    const char *name;
    bool mainShown;
    bool mainMinimised;
    bool splashShown;
    const char *active; // objectName of the active window afterwards, or "showMain"
};

// With both windows shown, the main window wins over the splash. The splash comes forward only
// while the main window is not shown, and a minimised main window must come back restored.
const ForwardRow kForward[] = {
    {"main-window-before-splash", true, false, true, names::kMainWindow},
    {"splash-while-loading", false, false, true, names::kSplashWindow},
    {"minimised-main-window-restored", true, true, false, names::kMainWindow},
    {"main-window-closed", false, false, false, "showMain"},
};

TEST(BringForward, TheStripOrItsSplash)
{
    for (const ForwardRow &r : kForward) {
        // Another window holds the focus first, as the About window or another program's would.
        auto other = std::make_unique<QWidget>();
        // Each row's windows are destroyed at the end of the row, so no window shown in an earlier
        // row can be brought forward in a later one.
        auto main = std::make_unique<QWidget>();
        auto splash = std::make_unique<QWidget>();
        other->setObjectName(names::kAboutWindow);
        main->setObjectName(names::kMainWindow);
        splash->setObjectName(names::kSplashWindow);
        if (r.splashShown)
            splash->show();
        if (r.mainShown)
            r.mainMinimised ? main->showMinimized() : main->show();
        other->show();
        other->activateWindow();
        // Lets the show and activation requests take effect before the precondition below is
        // checked.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), other.get()) << r.name;

        bool showMainCalled = false;
        // The callback only records that it ran, so in the "showMain" row no window changes.
        bringForward([&] { showMainCalled = true; });
        QApplication::processEvents();
        if (std::string(r.active) == "showMain") {
            EXPECT_TRUE(showMainCalled) << r.name;
            // The callback created nothing, so focus stays with the other window.
            EXPECT_EQ(QApplication::activeWindow(), other.get()) << r.name;
        } else {
            EXPECT_FALSE(showMainCalled) << r.name;
            ASSERT_NE(QApplication::activeWindow(), nullptr) << r.name;
            EXPECT_EQ(QApplication::activeWindow()->objectName(), r.active) << r.name;
            // A restored window must no longer be minimised.
            EXPECT_FALSE(QApplication::activeWindow()->isMinimized()) << r.name;
        }
    }
}

} // namespace
