// The desktop widget on X11: the window manager reads the window's EWMH hints when the window is mapped. Qt has no
// call for these, and when it maps a window it merges its own states into those it finds there, so they are written
// here, on the connection Qt uses, before Qt maps the window.

#include "app/os/desktop_window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velmar {

namespace {

enum Atom { State, Sticky, SkipTaskbar, SkipPager, Desktop, Type, TypeSplash, AtomCount };
constexpr std::array<const char *, AtomCount> kAtomNames = {
    "_NET_WM_STATE",   "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_DESKTOP", "_NET_WM_WINDOW_TYPE",  "_NET_WM_WINDOW_TYPE_SPLASH"};
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;
// _NET_WM_DESKTOP's value for "on all desktops".
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

std::array<xcb_atom_t, AtomCount> internAtoms(xcb_connection_t *connection)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    std::array<xcb_atom_t, AtomCount> atoms{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : kNoAtom;
        std::free(reply);
    }
    return atoms;
}

// The states already on the window, as Qt or an earlier show left them.
std::vector<xcb_atom_t> windowStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(values, values + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
        }
        std::free(reply);
    }
    return states;
}

} // namespace

void prepareDesktopWindow(QWidget &window)
{
    // Only Qt's X11 back end maps windows through X; the headless one answers for X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, AtomCount> atoms = internAtoms(connection);
    if (std::find(atoms.begin(), atoms.end(), kNoAtom) != atoms.end())
        return;

    std::vector<xcb_atom_t> states = windowStates(connection, id, atoms[State]);
    for (const Atom wanted : {Sticky, SkipTaskbar, SkipPager}) {
        if (std::find(states.begin(), states.end(), atoms[wanted]) == states.end())
            states.push_back(atoms[wanted]);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[State], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[Desktop], XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    // A window of this type is no application window: a "show desktop" leaves it shown (window managers hide or
    // minimise only the normal ones), it stacks and takes the focus on a click as a normal one does, and it can be
    // moved, neither closed nor minimised. The window manager reads the type when it takes the window on, so it is
    // written here, before Qt maps it (Qt writes the type only when it creates the window).
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[Type], XCB_ATOM_ATOM, 32, 1, &atoms[TypeSplash]);
    xcb_flush(connection);
}

} // namespace velmar
