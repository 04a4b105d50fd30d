#include "XcbTopLevelWindowSource.h"

#include <QSysInfo>

#include <xcb/xcb.h>

#include <QHash>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zelvix {
namespace {

struct Free
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t longs)
{
    return xcb_get_property(c, 0, window, property, type, 0, longs);
}

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

QByteArray bytes(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

XcbTopLevelWindowSource::XcbTopLevelWindowSource(QByteArray display) : m_display(std::move(display)) {}

std::optional<platform::TopLevelWindows> XcbTopLevelWindowSource::windows()
{
    const QByteArray display = m_display.isEmpty() ? qgetenv("DISPLAY") : m_display;
    if (display.isEmpty())
        return std::nullopt;
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(display.constData(), &screenNumber), xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;

    const xcb_atom_t clientList = internAtom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = internAtom(c, "_NET_WM_PID");
    const xcb_atom_t activeWindow = internAtom(c, "_NET_ACTIVE_WINDOW");

    std::vector<uint32_t> windows;
    if (clientList != XCB_ATOM_NONE)
        windows = cardinals(c, askProperty(c, root, clientList, XCB_ATOM_WINDOW, 4096));
    if (windows.empty()) {
        // No window manager: the mapped children of the root are the top-level windows.
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            const int count = xcb_query_tree_children_length(tree.get());
            std::vector<xcb_get_window_attributes_cookie_t> asked;
            for (int i = 0; i < count; ++i)
                asked.push_back(xcb_get_window_attributes(c, children[i]));
            for (int i = 0; i < count; ++i) {
                Reply<xcb_get_window_attributes_reply_t> attributes(
                    xcb_get_window_attributes_reply(c, asked[size_t(i)], nullptr));
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                    !attributes->override_redirect)
                    windows.push_back(children[i]);
            }
        }
    }

    platform::TopLevelWindows result;
    if (wmPid == XCB_ATOM_NONE)
        return result;
    // Ask for everything first, then collect the replies: one round trip in all.
    struct Asked
    {
        xcb_get_property_cookie_t pid, windowClass, machine;
    };
    std::vector<Asked> asked;
    for (uint32_t window : windows)
        asked.push_back({askProperty(c, window, wmPid, XCB_ATOM_CARDINAL, 1),
                         askProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
                         askProperty(c, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 256)});
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    QHash<uint32_t, qint32> pidOfWindow;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto pid = cardinals(c, asked[i].pid);
        const QByteArray windowClass = bytes(c, asked[i].windowClass);
        const QByteArray machine = bytes(c, asked[i].machine);
        if (pid.empty() || pid.front() <= 1)
            continue;
        if (!machine.isEmpty() && !host.isEmpty() && machine.split('\0').first() != host)
            continue;
        // WM_CLASS is "instance\0class\0".
        const QList<QByteArray> parts = windowClass.split('\0');
        const QByteArray name = parts.size() > 1 && !parts.at(1).isEmpty() ? parts.at(1) : parts.value(0);
        result.owners.append({qint32(pid.front()), QString::fromUtf8(name)});
        pidOfWindow.insert(windows[i], qint32(pid.front()));
    }
    if (activeWindow != XCB_ATOM_NONE) {
        const auto active = cardinals(c, askProperty(c, root, activeWindow, XCB_ATOM_WINDOW, 1));
        if (!active.empty() && pidOfWindow.contains(active.front()))
            result.activePid = pidOfWindow.value(active.front());
    }
    return result;
}

} // namespace zelvix
