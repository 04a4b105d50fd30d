#include "FloatingPanel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>

#include <xcb/xcb.h>

namespace zelvix::FloatingPanel {
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

void prepare(QQuickView& view)
{
    view.setTitle(QStringLiteral("Zelvix"));
    view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    // Shown in front of the user's window without taking the keyboard from it.
    view.setProperty("_q_showWithoutActivating", true);
    view.setColor(Qt::transparent);
}

QQmlEngine* engine()
{
    static QPointer<QQmlEngine> shared;
    if (!shared)
        shared = new QQmlEngine(QCoreApplication::instance());
    return shared;
}

void joinAllWorkspaces(QWindow& window)
{
    // X11 window managers show a sticky window on every workspace. Qt keeps the states
    // it finds on the window when it adds its own ("above") at mapping time.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = internAtom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    if (state != XCB_ATOM_NONE && sticky != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &sticky);
    if (desktop != XCB_ATOM_NONE) {
        const uint32_t allDesktops = 0xFFFFFFFF;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &allDesktops);
    }
    xcb_flush(connection);
}

} // namespace zelvix::FloatingPanel
