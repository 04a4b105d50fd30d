/*
 * Lists the X display's top-level windows with owning pid, class name and ping support, plus the
 * pid behind the active window. Each listing takes the lock, gets the kept connection or a new
 * one, looks up atoms still missing, finds the windows, then reads their properties. Requests are
 * sent in batches before their replies are read, so the wait does not grow with each window. A
 * null result means no display could be reached, while an empty one means no window qualified.
 */
#include "XcbTopLevelWindowSource.h"

#include "XcbDisplay.h"

#include <QSysInfo>

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {
namespace {

using xcb::Reply;

// Only sends the request; the cookie is redeemed later by cardinals() or bytes(). `longs` counts
// 32-bit units, so 256 allows up to 1024 bytes.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t longs)
{
    return xcb_get_property(c, 0, window, property, type, 0, longs);
}

// Waits for the reply and copies its 32-bit values. The length is in bytes, hence the division:
// three windows arrive as 12 bytes and give 3 values. A failed request or an absent property gives
// an empty vector.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The explicit length keeps embedded NULs, which windows() needs to split WM_CLASS.
QByteArray bytes(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

/// The connection and the atoms found on it. An atom nobody has named yet is asked for
/// again at the next listing: a window manager or an application may name it later.
struct XcbTopLevelWindowSource::Connection
{
    explicit Connection(const QByteArray& name) : display(name) {}

    // The order must match `names` in atoms(), and atomCount must stay last because it sizes the
    // arrays.
    enum Atom { clientList, wmPid, activeWindow, wmProtocols, netWmPing, atomCount };

    /// Every atom of the listing, those not yet found asked for together: one round trip.
    std::array<xcb_atom_t, atomCount> atoms()
    {
        static constexpr std::array<const char*, atomCount> names{
            "_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_ACTIVE_WINDOW", "WM_PROTOCOLS", "_NET_WM_PING"};
        xcb_connection_t* c = display.connection();
        std::array<std::optional<xcb_intern_atom_cookie_t>, atomCount> asked;
        for (std::size_t i = 0; i < atomCount; ++i) {
            // The 1 means "only if it exists": a name nobody has used yields XCB_ATOM_NONE instead
            // of being created, and so is asked for again next time.
            if (found[i] == XCB_ATOM_NONE)
                asked[i] = xcb_intern_atom(c, 1, uint16_t(std::strlen(names[i])), names[i]);
        }
        for (std::size_t i = 0; i < atomCount; ++i) {
            if (!asked[i])
                continue;
            Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, *asked[i], nullptr));
            found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return found;
    }

    xcb::Display display;
    // Starts as zeros, which is XCB_ATOM_NONE, so the first listing asks for every atom. It goes
    // away with the connection, so atoms are not carried over to a new one.
    std::array<xcb_atom_t, atomCount> found{};
};

XcbTopLevelWindowSource::XcbTopLevelWindowSource(QByteArray display) : m_display(std::move(display)) {}

// Defined here because the unique_ptr can only destroy Connection where that type is complete.
XcbTopLevelWindowSource::~XcbTopLevelWindowSource() = default;

// Call with m_mutex held, and use the pointer only while holding it: a later call may replace the
// connection.
XcbTopLevelWindowSource::Connection* XcbTopLevelWindowSource::connection()
{
    if (!m_connection || !m_connection->display.isOpen())
        m_connection = std::make_unique<Connection>(m_display);
    if (!m_connection->display.isOpen())
        return nullptr;
    // The errors of the last listing (a window gone between two questions) wait in the
    // event queue of a connection that is kept: drop them.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection->display.connection()))
        std::free(event);
    return m_connection.get();
}

std::optional<platform::TopLevelWindows> XcbTopLevelWindowSource::windows()
{
    // Held for the whole listing, since the connection, its atoms and its pending replies are
    // shared between callers.
    const std::lock_guard lock(m_mutex);
    Connection* connection = this->connection();
    if (!connection)
        return std::nullopt;
    const xcb::Display& display = connection->display;
    xcb_connection_t* c = display.connection();
    const xcb_window_t root = display.root();

    const auto atoms = connection->atoms();
    const xcb_atom_t clientList = atoms[Connection::clientList];
    const xcb_atom_t wmPid = atoms[Connection::wmPid];
    const xcb_atom_t activeWindow = atoms[Connection::activeWindow];
    const xcb_atom_t wmProtocols = atoms[Connection::wmProtocols];
    const xcb_atom_t netWmPing = atoms[Connection::netWmPing];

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
                // Override-redirect windows, such as menus and tooltips, bypass the window manager
                // and are no application's main window. A null reply means the window has gone
                // since the tree was read.
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                    !attributes->override_redirect)
                    windows.push_back(children[i]);
            }
        }
    }

    platform::TopLevelWindows result;
    // If the atom does not exist, no window can state its pid, so the list is empty but still a
    // valid answer.
    if (wmPid == XCB_ATOM_NONE)
        return result;
    // Ask for everything first, then collect the replies: one round trip in all.
    struct Asked
    {
        xcb_get_property_cookie_t pid, windowClass, machine;
        std::optional<xcb_get_property_cookie_t> protocols;
    };
    // Where nobody ever named these atoms, no window takes pings.
    const bool pingsKnown = wmProtocols != XCB_ATOM_NONE && netWmPing != XCB_ATOM_NONE;
    std::vector<Asked> asked;
    for (uint32_t window : windows) {
        Asked a{askProperty(c, window, wmPid, XCB_ATOM_CARDINAL, 1),
                askProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
                askProperty(c, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 256), std::nullopt};
        if (pingsKnown)
            a.protocols = askProperty(c, window, wmProtocols, XCB_ATOM_ATOM, 32);
        asked.push_back(a);
    }
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    QHash<uint32_t, qint32> pidOfWindow;
    for (size_t i = 0; i < windows.size(); ++i) {
        // All replies are collected before any `continue`, so that a skipped window leaves none
        // unclaimed on the kept connection.
        const auto pid = cardinals(c, asked[i].pid);
        const QByteArray windowClass = bytes(c, asked[i].windowClass);
        const QByteArray machine = bytes(c, asked[i].machine);
        const auto protocols =
            asked[i].protocols ? cardinals(c, *asked[i].protocols) : std::vector<uint32_t>{};
        if (pid.empty() || pid.front() <= 1)
            continue;
        // A pid means something only on its own machine. When either host name is unknown the
        // window is kept.
        if (!machine.isEmpty() && !host.isEmpty() && machine.split('\0').first() != host)
            continue;
        // WM_CLASS is "instance\0class\0".
        const QList<QByteArray> parts = windowClass.split('\0');
        // Prefers the class: "term\0Term\0" splits into "term", "Term" and an empty part, giving
        // "Term". With no class part, the instance name is used.
        const QByteArray name = parts.size() > 1 && !parts.at(1).isEmpty() ? parts.at(1) : parts.value(0);
        const bool acceptsPing = std::find(protocols.begin(), protocols.end(), netWmPing) != protocols.end();
        result.owners.append({qint32(pid.front()), QString::fromUtf8(name), windows[i], acceptsPing});
        pidOfWindow.insert(windows[i], qint32(pid.front()));
    }
    if (activeWindow != XCB_ATOM_NONE) {
        const auto active = cardinals(c, askProperty(c, root, activeWindow, XCB_ATOM_WINDOW, 1));
        // Only windows accepted above are in the map, so focus on a skipped window leaves
        // activePid unset.
        if (!active.empty() && pidOfWindow.contains(active.front()))
            result.activePid = pidOfWindow.value(active.front());
    }
    return result;
}

} // namespace zelvix
